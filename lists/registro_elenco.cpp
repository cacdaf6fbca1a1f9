/*
 * Keeps a journal of the changes made to a contact list since its base file was read or saved, and
 * rebuilds the list from such a journal. RegistroElenco observes the model, which tells it of each
 * change just before making it: pronto() opens a journal if needed, then one record is appended.
 * Readings and replays run with inPausa set, so that they are not recorded as changes. Back from
 * disk, interpreta() turns the records into modifications and applica() replays them over the base
 * file. nuovaBase() drops the journal and all that was known of the former base, so callers set
 * the new file's identity after it.
 */
#include "lists/registro_elenco.h"

#include "lists/ordine_contatti.h"
#include "platform/servizio/errore.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <vector>

namespace {

// These numbers are what the journal's records hold. interpreta() casts some of them straight to
// ModificaElenco::Tipo, so the two enumerations must agree on them.
enum Tipo : quint8 {
    Intestazione = 1,
    Aggiunte = 2,
    Rimossa = 3,
    Svuotato = 4,
    Nome = 5,
    Tutte = 6,
    Rimosse = 7
};

using Giornale::Pacco;
using Giornale::Spacchetta;

} // namespace

namespace GiornaleElenco {

// Accepts a journal whole or not at all: the heading must be the first record and the only one of
// its type, and one unknown type or one record that does not unpack exactly gives nullopt. The
// order of the fields read here must be the order in which intestazione(), rinominato() and
// scriviRighe() pack them.
std::optional<ElencoDaRipristinare>
interpreta(const QString& giornale, const Giornale::Lettura& lettura, const Giornali& giornali) {
    if (lettura.esito != Giornale::Lettura::Esito::Valido ||
        lettura.genere != Giornale::Genere::Elenco || lettura.record.isEmpty() ||
        lettura.record.first().tipo != Intestazione)
        return std::nullopt;
    ElencoDaRipristinare voce;
    voce.giornale = giornale;
    voce.fineValida = lettura.fineValida;
    for (const Giornale::Record& r : lettura.record) {
        Spacchetta s(r.dati);
        switch (r.tipo) {
        case Intestazione: {
            if (&r != &lettura.record.first())
                return std::nullopt;
            voce.fileBase = giornali.assoluto(s.testo());
            const quint8 l = s.byte();
            // Checked before the cast, so that voce.lettura never holds a number past the last way
            // of reading.
            if (l > quint8(LetturaBase::Filtrata))
                return std::nullopt;
            voce.lettura = LetturaBase(l);
            voce.nomeFile = giornali.assoluto(s.testo());
            voce.titolo = s.testo();
            voce.codifica = s.codifica();
            break;
        }
        case Nome:
            voce.nomeFile = giornali.assoluto(s.testo());
            voce.titolo = s.testo();
            break;
        case Aggiunte:
        case Tutte:
        case Rimosse: {
            ModificaElenco m{ModificaElenco::Tipo(r.tipo), {}};
            const quint32 n = s.numero();
            // The count comes from the file: testing integro() at each turn stops the loop once
            // the data fails, however large n is.
            for (quint32 i = 0; i < n && s.integro(); ++i)
                m.righe << s.testo();
            voce.modifiche << std::move(m);
            break;
        }
        case Rimossa:
            voce.modifiche << ModificaElenco{ModificaElenco::Tipo::Rimossa, {s.testo()}};
            break;
        case Svuotato:
            voce.modifiche << ModificaElenco{ModificaElenco::Tipo::Svuotato, {}};
            break;
        default:
            return std::nullopt;
        }
        if (!s.valido())
            return std::nullopt;
    }
    return voce;
}

// Goes through the model's ordinary methods, so its observers are told of each step; ripristina()
// sets inPausa first, to keep the replay out of the journal.
void applica(const QList<ModificaElenco>& modifiche, ModelloContatti& elenco) {
    for (const ModificaElenco& m : modifiche) {
        switch (m.tipo) {
        case ModificaElenco::Tipo::Aggiunte: {
            // Of lines equal without regard to case, the first one.
            RigheContatti nuove(m.righe);
            std::vector<quint32> posizioni;
            // With "Anna" in the list and "anna", "Bob", "BOB" in the record, "anna" is dropped
            // here, positions 1 and 2 remain, and primaPerGruppo() keeps 1, "Bob".
            for (qsizetype i = 0; i < nuove.size(); ++i)
                if (!elenco.contiene(nuove[i]))
                    posizioni.push_back(static_cast<quint32>(i));
            nuove.scegli(OrdineContatti::primaPerGruppo(nuove, std::move(posizioni)));
            elenco.aggiungiMolte(std::move(nuove));
            break;
        }
        case ModificaElenco::Tipo::Rimossa:
            // Looks for exactly this text, case included; one no longer in the base file is passed
            // over.
            if (const qsizetype riga = elenco.rigaIdentica(m.righe.first()); riga >= 0)
                elenco.rimuovi(riga);
            break;
        case ModificaElenco::Tipo::Svuotato:
            elenco.svuota();
            break;
        case ModificaElenco::Tipo::Rimosse:
            elenco.rimuoviMolte(RigheContatti(m.righe));
            break;
        case ModificaElenco::Tipo::Tutte:
            // Lines equal without regard to case included, as a plain reading holds them.
            elenco.svuota();
            elenco.aggiungiMolte(RigheContatti(m.righe));
            break;
        }
    }
}

} // namespace GiornaleElenco

RegistroElenco::RegistroElenco(Giornali* giornali, ModelloContatti& elenco,
                               std::function<Stato()> stato)
    : giornali(giornali), elenco(elenco), stato(std::move(stato)) {
    // The model keeps this bare pointer until the destructor takes it back, so the model must
    // outlive this object.
    elenco.osserva(this);
}

RegistroElenco::~RegistroElenco() {
    elenco.smettiDiOsservare(this);
}

// The old journal is deleted, since its changes make sense only over the old base. With guasto
// cleared too, the next change starts a journal without a copy of all the lines.
void RegistroElenco::nuovaBase(const QString& file, LetturaBase modo) {
    if (scrittura)
        scrittura->rimuovi();
    scrittura.reset();
    fileBase = file;
    lettura = modo;
    identita = {};
    impronta.reset();
    guasto = false;
}

FileElenchi::Lettura RegistroElenco::leggiBase(const QString& percorso, LetturaBase modo,
                                               std::optional<FileElenco> letto) {
    nuovaBase(percorso, modo);
    const QScopedValueRollback pausa(inPausa, true);
    // Taken before the reading: a change made meanwhile is found at the next look.
    identita = IdentitaFile::di(percorso);
    return leggi(percorso, modo, std::move(letto));
}

// Reads into a separate model first: if the reading throws, the list, its journal and its base are
// still as they were.
FileElenchi::Lettura RegistroElenco::ricarica() {
    const QString file = fileBase;
    const LetturaBase modo = lettura;
    ModelloContatti letta;
    const IdentitaFile nuova = IdentitaFile::di(file);
    const FileElenchi::Lettura esito =
        modo == LetturaBase::Filtrata
            ? FileElenchi::letturaFiltrataDaFile(file, letta)
            : FileElenchi::Lettura{{}, FileElenchi::letturaSempliceDaFile(file, letta)};
    nuovaBase(file, modo);
    identita = nuova;
    const QScopedValueRollback pausa(inPausa, true);
    elenco.svuota();
    elenco.aggiungiOrdinate(letta.righe());
    return esito;
}

bool RegistroElenco::fileCambiato() const {
    return !fileBase.isEmpty() && IdentitaFile::di(fileBase) != identita;
}

// Reads into a model of its own and leaves identita alone, so fileCambiato() goes on answering
// true until a new base is set.
std::optional<RigheContatti> RegistroElenco::righeCambiate(const QString& percorso) const {
    if (percorso != fileBase || !fileCambiato() || fileSparito())
        return std::nullopt;
    ModelloContatti letta;
    if (lettura == LetturaBase::Filtrata)
        FileElenchi::letturaFiltrataDaFile(percorso, letta);
    else
        FileElenchi::letturaSempliceDaFile(percorso, letta);
    return letta.righe();
}

// Before the first change no impronta has been taken, and the list itself is still the base.
ImprontaElenco RegistroElenco::base() const {
    return impronta ? *impronta : ImprontaElenco(elenco.righe());
}

// The lines must already be in the list's order. The base and the journal stay as they are, and no
// record is written.
void RegistroElenco::sostituisci(RigheContatti righe) {
    const QScopedValueRollback pausa(inPausa, true);
    elenco.svuota();
    elenco.aggiungiOrdinate(std::move(righe));
}

// Adds to the list without emptying it, and a plain reading returns the count of the whole list,
// so the list must be empty beforehand. Lines read ahead serve only a plain reading; a filtered
// one reads the file again.
FileElenchi::Lettura RegistroElenco::leggi(const QString& percorso, LetturaBase modo,
                                           std::optional<FileElenco> letto) {
    if (modo == LetturaBase::Filtrata)
        return FileElenchi::letturaFiltrataDaFile(percorso, elenco);
    if (letto) {
        // Read ahead already in the list's order: nothing to check or sort again.
        elenco.aggiungiOrdinate(std::move(letto->righe));
        return {{elenco.conta(), 0}, letto->codifica};
    }
    const Codifica codifica = FileElenchi::letturaSempliceDaFile(percorso, elenco);
    return {{elenco.conta(), 0}, codifica};
}

void RegistroElenco::salvato(const QString& percorso, const IdentitaFile& scritto) {
    nuovaBase(percorso, LetturaBase::Semplice);
    identita = scritto;
}

// For a list whose lines are the base's again: the file, its identity and the impronta stay, and
// only the journal goes. The next change starts one with the heading alone, which is enough only
// if the list does equal the base.
void RegistroElenco::tornatoAllaBase() {
    if (scrittura)
        scrittura->rimuovi();
    scrittura.reset();
    guasto = false;
}

void RegistroElenco::chiudi() {
    nuovaBase({}, LetturaBase::Nessuna);
}

void RegistroElenco::rinominato() {
    // With no open journal there is nothing to amend: the heading of the next one asks stato() for
    // the name.
    if (!scrittura || !scrittura->aperta())
        return;
    const Stato s = stato();
    scrivi(Nome, Pacco().testo(giornali->relativo(s.nomeFile)).testo(s.titolo));
}

QString RegistroElenco::ripristina(const ElencoDaRipristinare& voce) {
    QString errore;
    IdentitaFile letto;
    std::optional<ImprontaElenco> allaBase;
    {
        const QScopedValueRollback pausa(inPausa, true);
        if (!voce.fileBase.isEmpty()) {
            try {
                letto = IdentitaFile::di(voce.fileBase);
                leggi(voce.fileBase, voce.lettura);
            } catch (const ErroreVelmora& e) {
                // A base file that can't be read does not stop the recovery: the changes are still
                // applied, and the message goes back to the caller.
                errore = e.messaggio();
            }
        }
        // The file as read now is the base of the changes that follow, the journal's too.
        allaBase.emplace(elenco.righe());
        GiornaleElenco::applica(voce.modifiche, elenco);
    }
    // Only now, as it clears the identity and the impronta gathered above; and before riprendi(),
    // since it would delete the journal taken up again.
    nuovaBase(voce.fileBase, voce.lettura);
    identita = letto;
    impronta = std::move(allaBase);
    if (giornali)
        scrittura = giornali->riprendi(voce.giornale, voce.fineValida);
    // If the journal can't be continued, guasto makes the next change start a new one with every
    // line.
    guasto = !scrittura;
    return errore;
}

// The lines as they are just before the first change after the base are the base's.
void RegistroElenco::primaDiCambiare() {
    // Taken once for each base: later changes find it set, until nuovaBase() clears it.
    if (!inPausa && !impronta)
        impronta.emplace(elenco.righe());
}

// The journal, made at the first change after the base with what the list is. One that
// failed, or whose file was deleted under it, is made anew at the next change, starting
// with every line the list holds then, since some of its changes never reached it.
bool RegistroElenco::pronto() {
    primaDiCambiare();
    if (inPausa || !giornali)
        return false;
    if (scrittura && scrittura->aperta() && !scrittura->sparita())
        return !guasto;
    // A first journal needs only its heading, the list being still what the base file gives. After
    // a failure the lines are written too, as they are before the change now announced, whose own
    // record follows them.
    const bool daCapo = scrittura || guasto;
    std::unique_ptr<ScritturaGiornale> vecchia = std::exchange(
        scrittura, giornali->crea(QStringLiteral("elenco"), Giornale::Genere::Elenco));
    guasto = !scrittura;
    if (!guasto) {
        intestazione();
        if (daCapo)
            scriviRighe(Tutte, elenco.righe());
    }
    // The journal there was stays until a whole one takes its place: it still gives back
    // the changes up to its failure.
    if (guasto) {
        if (scrittura)
            scrittura->rimuovi();
        scrittura = std::move(vecchia);
        return false;
    }
    if (vecchia)
        vecchia->rimuovi();
    return true;
}

void RegistroElenco::intestazione() {
    const Stato s = stato();
    scrivi(Intestazione, Pacco()
                             .testo(giornali->relativo(fileBase))
                             .byte(quint8(lettura))
                             .testo(giornali->relativo(s.nomeFile))
                             .testo(s.titolo)
                             .codifica(s.codifica));
}

// Needs a journal in scrittura. A failure is only noted in guasto, which pronto() looks at after
// writing the heading and the lines.
void RegistroElenco::scrivi(quint8 tipo, const Pacco& pacco) {
    if (!scrittura->aggiungi(tipo, pacco.dati()))
        guasto = true;
}

void RegistroElenco::aggiunte(const RigheContatti& righe) {
    if (pronto())
        scriviRighe(Aggiunte, righe);
}

void RegistroElenco::rimosse(const RigheContatti& righe) {
    if (pronto())
        scriviRighe(Rimosse, righe);
}

void RegistroElenco::scriviRighe(quint8 tipo, const RigheContatti& righe) {
    Pacco pacco;
    pacco.numero(static_cast<quint32>(righe.size()));
    for (const RigaContatto riga : righe)
        pacco.testo(riga.toString());
    scrivi(tipo, pacco);
}

void RegistroElenco::rimossa(QStringView riga) {
    if (pronto())
        scrivi(Rimossa, Pacco().testo(riga));
}

void RegistroElenco::svuotato() {
    if (pronto())
        scrivi(Svuotato, Pacco());
}

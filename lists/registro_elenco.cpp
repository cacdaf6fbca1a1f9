#include "lists/registro_elenco.h"

#include "lists/ordine_contatti.h"
#include "platform/errore.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <vector>

namespace {

enum Tipo : quint8 { Intestazione = 1, Aggiunte = 2, Rimossa = 3, Svuotato = 4, Nome = 5 };

using Giornale::Pacco;
using Giornale::Spacchetta;

// The row of exactly this text, or -1.
qsizetype rigaIdentica(const ModelloContatti& elenco, const QString& testo) {
    const RigheContatti& righe = elenco.righe();
    const auto it =
        std::lower_bound(righe.begin(), righe.end(), testo, [](QStringView riga, QStringView t) {
            return OrdineContatti::confronta(riga, t) < 0;
        });
    return it != righe.end() && *it == testo ? it - righe.begin() : -1;
}

} // namespace

namespace GiornaleElenco {

std::optional<ElencoDaRipristinare> interpreta(const QString& giornale,
                                               const Giornale::Lettura& lettura) {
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
            voce.fileBase = s.testo();
            const quint8 l = s.byte();
            if (l > quint8(LetturaBase::Filtrata))
                return std::nullopt;
            voce.lettura = LetturaBase(l);
            voce.nomeFile = s.testo();
            voce.titolo = s.testo();
            voce.codifica = s.codifica();
            break;
        }
        case Nome:
            voce.nomeFile = s.testo();
            voce.titolo = s.testo();
            break;
        case Aggiunte: {
            ModificaElenco m{ModificaElenco::Tipo::Aggiunte, {}};
            const quint32 n = s.numero();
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

void applica(const QList<ModificaElenco>& modifiche, ModelloContatti& elenco) {
    for (const ModificaElenco& m : modifiche) {
        switch (m.tipo) {
        case ModificaElenco::Tipo::Aggiunte: {
            // Of lines equal without regard to case, the first one.
            RigheContatti nuove(m.righe);
            std::vector<quint32> posizioni;
            for (qsizetype i = 0; i < nuove.size(); ++i)
                if (!elenco.contiene(nuove[i]))
                    posizioni.push_back(static_cast<quint32>(i));
            nuove.scegli(OrdineContatti::primaPerGruppo(nuove, std::move(posizioni)));
            elenco.aggiungiMolte(std::move(nuove));
            break;
        }
        case ModificaElenco::Tipo::Rimossa:
            if (const qsizetype riga = rigaIdentica(elenco, m.righe.first()); riga >= 0)
                elenco.rimuovi(riga);
            break;
        case ModificaElenco::Tipo::Svuotato:
            elenco.svuota();
            break;
        }
    }
}

} // namespace GiornaleElenco

RegistroElenco::RegistroElenco(Giornali* giornali, ModelloContatti& elenco,
                               std::function<Stato()> stato)
    : giornali(giornali), elenco(elenco), stato(std::move(stato)) {
    elenco.osserva(this);
}

RegistroElenco::~RegistroElenco() {
    elenco.osserva(nullptr);
}

void RegistroElenco::nuovaBase(const QString& file, LetturaBase modo) {
    if (scrittura)
        scrittura->rimuovi();
    scrittura.reset();
    fileBase = file;
    lettura = modo;
    guasto = false;
}

FileElenchi::Lettura RegistroElenco::leggiBase(const QString& percorso, LetturaBase modo,
                                               std::optional<FileElenco> letto) {
    nuovaBase(percorso, modo);
    const QScopedValueRollback pausa(inPausa, true);
    return leggi(percorso, modo, std::move(letto));
}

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

void RegistroElenco::salvato(const QString& percorso) {
    nuovaBase(percorso, LetturaBase::Semplice);
}

void RegistroElenco::chiudi() {
    nuovaBase({}, LetturaBase::Nessuna);
}

void RegistroElenco::rinominato() {
    if (!scrittura || !scrittura->aperta())
        return;
    const Stato s = stato();
    scrivi(Nome, Pacco().testo(s.nomeFile).testo(s.titolo));
}

QString RegistroElenco::ripristina(const ElencoDaRipristinare& voce) {
    QString errore;
    {
        const QScopedValueRollback pausa(inPausa, true);
        if (!voce.fileBase.isEmpty()) {
            try {
                leggi(voce.fileBase, voce.lettura);
            } catch (const ErroreVelmora& e) {
                errore = e.messaggio();
            }
        }
        GiornaleElenco::applica(voce.modifiche, elenco);
    }
    nuovaBase(voce.fileBase, voce.lettura);
    if (giornali)
        scrittura = giornali->riprendi(voce.giornale, voce.fineValida);
    guasto = !scrittura;
    return errore;
}

// The journal, made at the first change after the base with what the list is.
bool RegistroElenco::pronto() {
    if (inPausa || !giornali || guasto)
        return false;
    // A journal closed by the clean end of the run is not followed by one without the
    // changes it held.
    if (scrittura)
        return scrittura->aperta();
    scrittura = giornali->crea(QStringLiteral("elenco"), Giornale::Genere::Elenco);
    if (!scrittura) {
        guasto = true;
        return false;
    }
    const Stato s = stato();
    scrivi(Intestazione, Pacco()
                             .testo(fileBase)
                             .byte(quint8(lettura))
                             .testo(s.nomeFile)
                             .testo(s.titolo)
                             .codifica(s.codifica));
    return !guasto;
}

void RegistroElenco::scrivi(quint8 tipo, const Pacco& pacco) {
    if (!scrittura->aggiungi(tipo, pacco.dati()))
        guasto = true;
}

void RegistroElenco::aggiunte(const RigheContatti& righe) {
    if (!pronto())
        return;
    Pacco pacco;
    pacco.numero(static_cast<quint32>(righe.size()));
    for (const QStringView riga : righe)
        pacco.testo(riga);
    scrivi(Aggiunte, pacco);
}

void RegistroElenco::rimossa(QStringView riga) {
    if (pronto())
        scrivi(Rimossa, Pacco().testo(riga));
}

void RegistroElenco::svuotato() {
    if (pronto())
        scrivi(Svuotato, Pacco());
}

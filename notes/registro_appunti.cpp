/*
 * Keeps a journal of the unsaved changes to a note and rebuilds the text from it. A journal holds
 * a header, the whole text, then changes or further whole texts, which interpreta() replays in
 * order. nuovaBase() or riprendi() must come before changes are told; after nuovaBase() no journal
 * is created until the first change.
 */
#include "notes/registro_appunti.h"

namespace {

// These numbers are stored in the journals, so changing one makes existing journals unreadable.
enum Tipo : quint8 { Intestazione = 1, Testo = 2, Modifica = 3 };

using Giornale::Pacco;
using Giornale::Spacchetta;

} // namespace

namespace GiornaleAppunti {

std::optional<AppuntoDaRipristinare>
interpreta(const QString& giornale, const Giornale::Lettura& lettura, const Giornali& giornali) {
    if (lettura.esito != Giornale::Lettura::Esito::Valido ||
        lettura.genere != Giornale::Genere::Appunti || lettura.record.isEmpty() ||
        lettura.record.first().tipo != Intestazione)
        return std::nullopt;
    AppuntoDaRipristinare appunto;
    appunto.giornale = giornale;
    appunto.fineValida = lettura.fineValida;
    for (const Giornale::Record& r : lettura.record) {
        Spacchetta s(r.dati);
        switch (r.tipo) {
        case Intestazione:
            // Compared by address: only the first record may be a header.
            if (&r != &lettura.record.first())
                return std::nullopt;
            appunto.percorso = giornali.assoluto(s.testo());
            appunto.codifica = s.codifica();
            break;
        case Testo:
            appunto.testo = s.testo();
            break;
        case Modifica: {
            const quint32 posizione = s.numero();
            const quint32 rimossi = s.numero();
            const QString aggiunti = s.testo();
            // The first test keeps the subtraction in the second from going below zero. With 10
            // characters, position 8 and 3 removed are refused, as only 2 remain.
            if (posizione > appunto.testo.size() || rimossi > appunto.testo.size() - posizione)
                return std::nullopt;
            appunto.testo.replace(posizione, rimossi, aggiunti);
            break;
        }
        default:
            return std::nullopt;
        }
        // Tested after the record was applied, which does no harm because the whole result is
        // dropped.
        if (!s.valido())
            return std::nullopt;
    }
    return appunto;
}

} // namespace GiornaleAppunti

void RegistroAppunti::nuovaBase(const QString& nuovo, Codifica codificaNuova,
                                const QString& testo) {
    chiudi();
    percorso = nuovo;
    codifica = codificaNuova;
    base = testo;
    guasto = false;
}

void RegistroAppunti::chiudi() {
    if (scrittura)
        scrittura->rimuovi();
    scrittura.reset();
}

void RegistroAppunti::riprendi(const AppuntoDaRipristinare& appunto) {
    // Must come before the journal is taken up again, since it calls chiudi(), which removes the
    // one in hand.
    nuovaBase(appunto.percorso, appunto.codifica, appunto.testo);
    if (giornali)
        scrittura = giornali->riprendi(appunto.giornale, appunto.fineValida);
    // With this set, the next change starts a new journal from the current text.
    guasto = !scrittura;
}

// Whether the change about to be told is to be written: not when nothing is recorded, nor
// when the journal has just been made anew with the whole text, the change in it. One that
// failed, or whose file was deleted under it, is made anew so at the next change.
bool RegistroAppunti::pronto() {
    if (!giornali)
        return false;
    if (scrittura && scrittura->aperta() && !scrittura->sparita())
        return !guasto;
    // A first journal gets the text before the change, then the change. With base "ab" and "c"
    // typed, that is "ab" and an insertion at 2. One made anew gets the current "abc", and telling
    // the change again would replay as "abcc".
    const bool daCapo = scrittura || guasto;
    std::unique_ptr<ScritturaGiornale> vecchia = std::exchange(
        scrittura, giornali->crea(QStringLiteral("appunti"), Giornale::Genere::Appunti));
    guasto = !scrittura;
    if (!guasto) {
        scrivi(Intestazione, Pacco().testo(giornali->relativo(percorso)).codifica(codifica));
        scrivi(Testo, Pacco().testo(daCapo ? testoAttuale() : base));
    }
    // The journal there was stays until a whole one takes its place.
    if (guasto) {
        if (scrittura)
            scrittura->rimuovi();
        scrittura = std::move(vecchia);
        return false;
    }
    if (vecchia)
        vecchia->rimuovi();
    // No longer needed: while this journal is held, a replacement starts from the current text.
    base.clear();
    return !daCapo;
}

void RegistroAppunti::scrivi(quint8 tipo, const Pacco& pacco) {
    // After one failure nothing more is appended, since a change replayed without the one before
    // it would land in the wrong text.
    if (!guasto && !scrittura->aggiungi(tipo, pacco.dati()))
        guasto = true;
}

// The position refers to the text as the earlier records leave it, so changes must be told in the
// order they happen.
void RegistroAppunti::modifica(qsizetype posizione, qsizetype rimossi, const QString& aggiunti) {
    if (pronto())
        scrivi(Modifica, Pacco()
                             .numero(static_cast<quint32>(posizione))
                             .numero(static_cast<quint32>(rimossi))
                             .testo(aggiunti));
}

void RegistroAppunti::testo(const QString& tutto) {
    if (pronto())
        scrivi(Testo, Pacco().testo(tutto));
}

/*
 * Carries out the commands that create, fill, search, save and close list windows. Those that
 * visit every window work on the one in front and then step to the next, so the stepping calls
 * must stay matched to the number of windows. Opening makes the window before reading into it, and
 * closes it again when the reading fails. The open files, the default lists and the text sought
 * are kept in the frame's shared state, where other windows see them too.
 */
#include "frame/comandi_elenchi.h"

#include "cornice/cornice.h"
#include "frame/finestre_elenchi.h"
#include "frame/passi_impostazioni.h"
#include "lists/elenco_aperto.h"
#include "lists/formati_esterni.h"
#include "lists/frm_elenchi.h"
#include "lists/letture_anticipate.h"
#include "lists/modello_contatti.h"
#include "lists/ricerca.h"
#include "platform/file/file_profilo.h"
#include "platform/servizio/guardia.h"
#include "platform/servizio/messaggi.h"

#include <QFileInfo>
#include <QScopeGuard>

ComandiElenchi::ComandiElenchi(Cornice& cornice, FinestreElenchi& finestre,
                               LettureAnticipate& anticipate)
    : cornice(cornice), finestre(finestre), anticipate(anticipate) {}

void ComandiElenchi::nuovoElenco() {
    auto* finestra = finestre.crea();
    // Raised before the title is built, so the first list is "NuovoElenco1.lst". Nothing here
    // lowers it when a window closes, so a number does not come back.
    ++cornice.stato().NuoviElenchi;
    finestra->elenco->impostaTitolo(
        QStringLiteral("NuovoElenco%1.lst").arg(cornice.stato().NuoviElenchi));
}

void ComandiElenchi::apriElenchi() {
    const QStringList scelti =
        cornice.sceltaDlgApri(QStringLiteral("Apri Elenco"), QStringLiteral("Elenchi"),
                              FormatiEsterni::filtri(), QStringLiteral("lst"));
    // Empty after a cancel, and then nothing happens. One refused file does not stop those after
    // it.
    for (const QString& percorso : scelti)
        apriElenco(percorso);
}

// One chosen file: refused when already open or without a valid contact. A file that
// cannot be read leaves no window behind. A vCard or CSV file from another program becomes
// a new list of its contacts.
void ComandiElenchi::apriElenco(const QString& percorso) {
    // Comes before the test of the format, so it holds for files to import as well. The comparison
    // is by file, so a link to an open list is refused too.
    if (cornice.stato().slAperti.contiene(percorso)) {
        Messaggi::attenzione(
            cornice.servizio,
            QStringLiteral("Il file \"%1\" è già aperto nell'applicazione.").arg(percorso));
        return;
    }
    if (FormatiEsterni::formatoDelFile(percorso) != FormatoFile::Elenco) {
        importaElenco(percorso);
        return;
    }
    TfrmElenchi* finestra = finestre.crea();
    // Not modified, so it closes without a question.
    auto scarta = qScopeGuard([finestra] { finestra->close(); });
    // False means that no valid contact was found. The guard closes the window on this return and
    // also when the reading throws; only a successful opening reaches dismiss().
    if (!finestra->elenco->apriFile(percorso, LetturaBase::Filtrata)) {
        avvisaNessunContatto();
        return;
    }
    scarta.dismiss();
}

void ComandiElenchi::avvisaNessunContatto() {
    Messaggi::informazione(
        cornice.servizio,
        QStringLiteral("Nessun contatto valido presente nell'elenco: operazione annullata."));
}

// The contacts of another program's file, in a new list named after it, modified: the
// file itself is never saved over unless the user chooses it.
void ComandiElenchi::importaElenco(const QString& percorso) {
    // Read before the window is made, so that an exception here leaves no empty window.
    Importazione importazione = FormatiEsterni::leggi(percorso);
    TfrmElenchi* finestra = finestre.crea();
    const FormatiEsterni::Lettura lettura = finestra->elenco->importa(
        std::move(importazione), QFileInfo(percorso).completeBaseName() + QStringLiteral(".lst"));
    // The contacts are counted as they enter the list, so the window must exist before it is known
    // that none was accepted; it is closed by hand after the notice.
    if (lettura.conteggi.aggiunte == 0) {
        avvisaNessunContatto();
        finestra->close();
        return;
    }
    // The contacts left out come from two stages, the reading of the file and the adding to the
    // list: 10 added, 2 left by the first and 3 by the second are told as 10 read and 5 left out.
    QString testo = QStringLiteral("Dal file \"%1\": %2 contatti letti, %3 lasciati fuori.")
                        .arg(QFileInfo(percorso).fileName())
                        .arg(lettura.conteggi.aggiunte)
                        .arg(lettura.lasciate + lettura.conteggi.escluse);
    if (lettura.ridotte > 0)
        testo += QStringLiteral(" %1 contatti superavano la dimensione massima consentita e sono "
                                "stati ridotti a 120 caratteri.")
                     .arg(lettura.ridotte);
    Messaggi::informazione(cornice.servizio, testo);
}

void ComandiElenchi::salvaElenchi() {
    // Counted once, before any saving. Each pass steps on whether or not the window needed saving,
    // and the outcome of a save does not stop the round.
    const qsizetype quante = finestre.inOrdine().size();
    for (qsizetype i = 0; i < quante; ++i) {
        TfrmElenchi* finestra = finestre.davanti();
        if (finestra->elenco->modificato())
            finestra->FSalvaClick();
        finestre.indietro();
    }
}

void ComandiElenchi::trovaNegliElenchi() {
    // Empty outside the command, whichever way it ends.
    const auto alla = qScopeGuard([this] { cornice.stato().TestoTrovaTutti.clear(); });
    // A cancelled box becomes an empty text, so both end the command at the test below.
    cornice.stato().TestoTrovaTutti =
        cornice.servizio
            .inputBox(QStringLiteral("Trova in più elenchi"), QStringLiteral("Testo:"), {})
            .value_or(QString());
    if (cornice.stato().TestoTrovaTutti.isEmpty())
        return;
    // Lowered once for all the lists, as the search expects it; the notice at the end shows this
    // lowered form.
    cornice.stato().TestoTrovaTutti = Ricerca::minuscolo(cornice.stato().TestoTrovaTutti);
    const qsizetype quante = finestre.inOrdine().size();
    qsizetype senzaRisultato = 0;
    qsizetype ultimoRisultato = 0;
    finestre.avanti();
    // The round starts one step ahead and so ends with the window that was in front. `restanti` is
    // how many windows are still to be searched after the current one. A hit does not end the
    // loop: every list is searched, and a later hit replaces an earlier one in `ultimoRisultato`.
    for (qsizetype restanti = quante - 1; restanti >= 0; --restanti) {
        if (finestre.davanti()->elenco->trovaDaCapo(cornice.stato().TestoTrovaTutti))
            ultimoRisultato = restanti;
        else
            ++senzaRisultato;
        finestre.avanti();
    }
    // Also true with no windows, 0 being equal to 0. The single step back undoes the extra step
    // made before the loop.
    if (senzaRisultato == quante) {
        finestre.indietro();
        Messaggi::avviso(cornice.servizio,
                         QStringLiteral("Ricerca completata. L'elemento \"%1\" non è "
                                        "presente negli elenchi correnti.")
                             .arg(cornice.stato().TestoTrovaTutti));
    } else {
        // Goes back to the last window with a hit. With three windows, a last hit in the second
        // leaves `ultimoRisultato` at 1, hence two steps back: one to the third window, one to the
        // second. A hit in the third leaves 0, hence one step.
        for (qsizetype i = 0; i <= ultimoRisultato; ++i)
            finestre.indietro();
    }
}

void ComandiElenchi::scegliPredefiniti() {
    cornice.stato().slPredefiniti.clear();
    QStringList percorsi;
    for (qsizetype i = 0; i < finestre.inOrdine().size(); ++i) {
        TfrmElenchi* finestra = finestre.davanti();
        // A default list is recalled by its path, so a list without a file is offered for saving
        // first. If it still has none afterwards, it is left out and the others are kept.
        if (finestra->elenco->nomeFile().isEmpty())
            finestra->FSalvaConNomeClick();
        if (!finestra->elenco->nomeFile().isEmpty())
            percorsi << finestra->elenco->nomeFile();
        finestre.indietro();
    }
    FileProfilo impostazioni(cornice.cartella.fileImpostazioni(), &cornice.versioni);
    PassiImpostazioni::registraPredefiniti(impostazioni, cornice.stato(), percorsi);
}

void ComandiElenchi::richiamaPredefiniti() {
    if (cornice.stato().slPredefiniti.isEmpty()) {
        Messaggi::informazioneSenzaIcona(
            cornice.servizio, QStringLiteral("Nessuna scelta di elenchi predefiniti effettuata in "
                                             "precedenza: operazione annullata."));
        if (finestre.inOrdine().isEmpty())
            finestre.mostraConteggio();
        return;
    }
    // Asked through the frame's item, which does nothing while it is disabled; the paths are
    // therefore cleared here as well.
    cornice.invoca(Cornice::Voce::FChiudiTutti);
    cornice.stato().slAperti.clear();
    for (const QString& percorso : std::as_const(cornice.stato().slPredefiniti)) {
        // A missing file is passed over without a notice. Its path stays among the defaults, so it
        // is tried again at the next recall.
        if (!QFileInfo::exists(percorso))
            continue;
        TfrmElenchi* finestra = finestre.crea();
        // A list that cannot be read is told and leaves nothing behind; the others open.
        if (!riuscito(cornice.servizio, [&] {
                // Takes the reading begun in advance for this path. The result is not looked at:
                // unlike in apriElenco(), a list without valid contacts keeps its window, and only
                // a failure closes it.
                finestra->elenco->apriFile(percorso, LetturaBase::Semplice,
                                           anticipate.prendi(percorso));
            }))
            finestra->close();
    }
    // Readings that no window took, such as that of a file passed over above, are not kept for a
    // later recall.
    anticipate.scarta();
    finestre.indietro();
}

void ComandiElenchi::chiudiElenchi() {
    // A copy, since closing a window can change the list that `finestre` keeps. It is walked from
    // the last to the first.
    const QList<TfrmElenchi*> daChiudere = finestre.inOrdine();
    for (qsizetype i = daChiudere.size() - 1; i >= 0; --i)
        daChiudere[i]->close();
    cornice.stato().slAperti.clear();
}

/*
 * Wires each list window's signals to one front-to-back order, `ordine`, from which the menus,
 * title and status bar take the window in front. An activation, whether it comes from the
 * workspace or from portaDavanti, ends in attivata, which moves the window to the front and then
 * sends out the signals. A closing window goes through chiusa, which drops it from the order and
 * brings the next one forward. The shared slAperti follows through fileCambiato and chiusa.
 */
#include "frame/finestre_elenchi.h"

#include "cornice/cornice.h"
#include "lists/conteggio.h"
#include "lists/elenco_aperto.h"
#include "lists/frm_elenchi.h"
#include "lists/modello_contatti.h"
#include "platform/servizio/guardia.h"

#include <QMdiArea>

FinestreElenchi::FinestreElenchi(Cornice& cornice, QMdiArea& area, QObject* genitore)
    : QObject(genitore), cornice(cornice), area(area) {
    area.setActivationOrder(QMdiArea::ActivationHistoryOrder);
    connect(&area, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow* s) { proteggi(this->cornice.servizio, [&] { attivata(s); }); });
}

TfrmElenchi* FinestreElenchi::crea() {
    auto* finestra = new TfrmElenchi(cornice);
    finestra->setWindowIcon(area.window()->windowIcon());
    ElencoAperto* elenco = finestra->elenco;
    connect(elenco, &ElencoAperto::conteggioCambiato, this, [this, finestra] {
        // A change in a window behind is not shown now: attivata shows its count when it comes to
        // the front.
        if (finestra == davanti())
            mostraConteggio();
    });
    connect(elenco, &ElencoAperto::fileCambiato, this, &FinestreElenchi::fileCambiato);
    connect(finestra, &TfrmElenchi::chiusaOra, this, [this, finestra] { chiusa(finestra); });
    area.addSubWindow(finestra);
    // Maximised or restored while the frame is hidden, a child leaves the title to the frame.
    connect(finestra, &QMdiSubWindow::windowStateChanged, this, &FinestreElenchi::titoloDaRivedere);
    connect(finestra, &QWidget::windowTitleChanged, this, &FinestreElenchi::titoloDaRivedere);
    ultima = finestra;
    finestra->show();
    portaDavanti(finestra);
    return finestra;
}

void FinestreElenchi::portaDavanti(TfrmElenchi* finestra) {
    area.setActiveSubWindow(finestra);
    // While the frame is hidden QMdiArea activates nothing; the steps run all the same.
    if (area.activeSubWindow() != finestra)
        attivata(finestra);
}

void FinestreElenchi::attivata(QMdiSubWindow* sottofinestra) {
    auto* finestra = qobject_cast<TfrmElenchi*>(sottofinestra);
    // The workspace also reports null, when no window is active: the order then stays as it was. A
    // closed list must not re-enter the order that chiusa took it from.
    if (!finestra || finestra->elenco->chiuso())
        return;
    // Before the signals, whose receivers ask davanti().
    ordine.inPrimoPiano(finestra);
    Q_EMIT davantiCambiata();
    finestra->FormActivate();
    mostraConteggio();
    Q_EMIT titoloDaRivedere();
}

void FinestreElenchi::chiusa(TfrmElenchi* finestra) {
    if (const QString& file = finestra->elenco->nomeFile(); !file.isEmpty())
        cornice.stato().slAperti.rimuovi(file);
    // Asked before the removal, after which davanti() names another window.
    const bool eraDavanti = davanti() == finestra;
    ordine.rimuovi(finestra);
    Q_EMIT davantiCambiata();
    // With no window left no activation follows, so the status text is renewed here. A window
    // closed from behind leaves the front one and its count as they are.
    if (ordine.elenco().isEmpty())
        mostraConteggio();
    else if (eraDavanti)
        portaDavanti(davanti());
}

void FinestreElenchi::avanti() {
    if (ordine.elenco().size() > 1)
        portaDavanti(ordine.successiva());
}

void FinestreElenchi::indietro() {
    if (ordine.elenco().size() > 1)
        portaDavanti(ordine.precedente());
}

void FinestreElenchi::mostraConteggio() {
    const TfrmElenchi* finestra = davanti();
    Q_EMIT statoDaMostrare(finestra ? testoConteggio(finestra->elenco->contatti->conta())
                                    : QStringLiteral("Nessun elenco"));
}

// slAperti holds one entry for each window with a file.
void FinestreElenchi::fileCambiato(const QString& prima, const QString& dopo) {
    // From "a" to "b" one entry goes and one comes; a new list's first name, from empty, only
    // adds.
    if (!prima.isEmpty())
        cornice.stato().slAperti.rimuovi(prima);
    if (!dopo.isEmpty())
        cornice.stato().slAperti << dopo;
}

void FinestreElenchi::aggiornaIncolla() {
    for (TfrmElenchi* finestra : ordine.elenco())
        finestra->aggiornaVoci();
}

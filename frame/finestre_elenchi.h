#pragma once

#include "frame/ordine_finestre.h"

#include <QObject>

class Cornice;
class QMdiArea;
class QMdiSubWindow;
class TfrmElenchi;

// The list windows in the frame's workspace: made, brought to the front and stepped through
// in the frame's child order, and followed as they change: the count of the one in front for
// the status bar, the open files in slAperti, each window's "Incolla" after the program's
// clipboard.
class FinestreElenchi : public QObject {
    Q_OBJECT
public:
    FinestreElenchi(Cornice& cornice, QMdiArea& area, QObject* genitore);

    // Front to back, the active one first.
    const QList<TfrmElenchi*>& inOrdine() const { return ordine.elenco(); }
    TfrmElenchi* davanti() const { return ordine.davanti(); }
    TfrmElenchi* ultimaCreata() const { return ultima; }

    // A list window, shown and active.
    TfrmElenchi* crea();
    void portaDavanti(TfrmElenchi* finestra);
    // The next-window and previous-window steps.
    void avanti();
    void indietro();
    // The count of the list in front for the status bar, or "Nessun elenco".
    void mostraConteggio();
    void aggiornaIncolla();

Q_SIGNALS:
    // Another window is in front, or none: the frame's menus and title follow.
    void davantiCambiata();
    // A window was maximised, restored or renamed: the frame's title may show it.
    void titoloDaRivedere();
    void statoDaMostrare(const QString& testo);

private:
    void attivata(QMdiSubWindow* sottofinestra);
    void chiusa(TfrmElenchi* finestra);
    void fileCambiato(const QString& prima, const QString& dopo);

    Cornice& cornice;
    QMdiArea& area;
    OrdineFinestre<TfrmElenchi> ordine;
    TfrmElenchi* ultima = nullptr;
};

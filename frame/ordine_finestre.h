#pragma once

#include <QList>

// The front-to-back order of the list windows: the active one in front, a window
// created or chosen comes to the front.
template <class Finestra> class OrdineFinestre {
public:
    const QList<Finestra*>& elenco() const { return finestre; }
    Finestra* davanti() const { return finestre.isEmpty() ? nullptr : finestre.first(); }

    void inPrimoPiano(Finestra* f) {
        finestre.removeOne(f);
        finestre.prepend(f);
    }
    void rimuovi(Finestra* f) { finestre.removeOne(f); }

    // Next-window step: the second comes to the front, the former front goes to the back.
    Finestra* successiva() {
        if (finestre.size() > 1)
            finestre.append(finestre.takeFirst());
        return davanti();
    }
    // Previous-window step: the window at the back comes to the front.
    Finestra* precedente() {
        if (finestre.size() > 1)
            finestre.prepend(finestre.takeLast());
        return davanti();
    }

private:
    QList<Finestra*> finestre;
};

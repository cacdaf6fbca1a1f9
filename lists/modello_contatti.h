#pragma once

#include "lists/righe_contatti.h"

#include <QAbstractListModel>

#include <vector>

// The lines of one contact list, always in the list's order (see OrdineContatti).
// It answers "is an equal line already here" by binary search, never by a scan.
class ModelloContatti : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Told of every change of the lines just before it is made: the recovery journal, the
    // history that takes changes back.
    class Osservatore {
    public:
        virtual void aggiunte(const RigheContatti& righe) = 0;
        virtual void rimossa(QStringView riga) = 0;
        virtual void rimosse(const RigheContatti& righe) = 0;
        virtual void svuotato() = 0;

    protected:
        ~Osservatore() = default;
    };
    void osserva(Osservatore* nuovo) { osservatori.push_back(nuovo); }
    void smettiDiOsservare(Osservatore* vecchio) { std::erase(osservatori, vecchio); }

    int rowCount(const QModelIndex& genitore = {}) const override;
    // Asked twice for every row each time the list view lays out its rows: answered
    // without the base class's calls of rowCount and columnCount.
    QModelIndex index(int riga, int colonna = 0, const QModelIndex& genitore = {}) const override;
    // A line as the list shows it: whole up to `caratteriMostrati`, and beyond that its
    // start and an ellipsis. Copying, searching and saving use righe(), always whole.
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;

    // More than any screen shows in one row; drawing a line of millions of characters
    // whole would take seconds for every paint of its row.
    static constexpr qsizetype caratteriMostrati = 2000;

    const RigheContatti& righe() const { return testi; }
    qsizetype conta() const { return testi.size(); }

    // Row of the first line equal to `testo` without regard to case, or -1.
    qsizetype rigaUguale(RigaContatto testo) const;
    bool contiene(RigaContatto testo) const { return rigaUguale(testo) >= 0; }

    // Adds one line at its place; returns its row.
    qsizetype aggiungi(RigaContatto testo);
    qsizetype aggiungi(const QString& testo) { return aggiungi(RigaContatto(testo)); }
    // Puts lines in the list's order.
    static void ordina(RigheContatti& righe);
    // Adds many lines at once, each at its place: one pass over the list, not one per line.
    void aggiungiMolte(RigheContatti nuove);
    // The same for lines already in the list's order and equal to none in it.
    void aggiungiOrdinate(RigheContatti nuove);
    void rimuovi(qsizetype riga);
    // Removes one line of exactly each text of `righe` (as many as it repeats it), in one
    // pass over the list; a text not there is passed over.
    void rimuoviMolte(const RigheContatti& righe);
    void svuota();
    // The row of a line of exactly this text, or -1.
    qsizetype rigaIdentica(RigaContatto testo) const;

private:
    template <class Avviso> void avvisa(Avviso avviso) {
        for (Osservatore* o : osservatori)
            avviso(*o);
    }

    RigheContatti testi;
    std::vector<Osservatore*> osservatori;
};

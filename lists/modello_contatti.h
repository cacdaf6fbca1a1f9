#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <span>

// The lines of one contact list, always in the list's order (see OrdineContatti).
// It answers "is an equal line already here" by binary search, never by a scan.
class ModelloContatti : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Told of every change of the lines just before it is made: the recovery journal.
    class Osservatore {
    public:
        virtual void aggiunte(std::span<const QString> righe) = 0;
        virtual void rimossa(const QString& riga) = 0;
        virtual void svuotato() = 0;

    protected:
        ~Osservatore() = default;
    };
    void osserva(Osservatore* nuovo) { osservatore = nuovo; }

    int rowCount(const QModelIndex& genitore = {}) const override;
    // A line as the list shows it: whole up to `caratteriMostrati`, and beyond that its
    // start and an ellipsis. Copying, searching and saving use righe(), always whole.
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;

    // More than any screen shows in one row; drawing a line of millions of characters
    // whole would take seconds for every paint of its row.
    static constexpr qsizetype caratteriMostrati = 2000;

    const QStringList& righe() const { return testi; }
    qsizetype conta() const { return testi.size(); }

    // Row of the first line equal to `testo` without regard to case, or -1.
    qsizetype rigaUguale(const QString& testo) const;
    bool contiene(const QString& testo) const { return rigaUguale(testo) >= 0; }

    // Adds one line at its place; returns its row.
    qsizetype aggiungi(const QString& testo);
    // Adds many lines at once, each at its place: one pass over the list, not one per line.
    void aggiungiMolte(QStringList nuove);
    // The same for lines already in the list's order and equal to none in it.
    void aggiungiOrdinate(QStringList nuove);

    // The room a list of n lines keeps. A QList moves its lines in place for an insertion
    // at the top only while it is less than a third full; below that it copies them all.
    static qsizetype capacitaDesiderata(qsizetype n) { return n * 4 + 64; }
    // n empty texts to fill, with that room on both sides of them, so that neither an
    // insertion at the top nor one further down has to move the list to new memory.
    static QStringList listaConSpazio(qsizetype n);
    void rimuovi(qsizetype riga);
    void svuota();

private:
    // Room to spare, so that single insertions move the lines in place instead of copying
    // the whole list; untouched room costs no memory.
    void lasciaSpazio();

    QStringList testi;
    Osservatore* osservatore = nullptr;
};

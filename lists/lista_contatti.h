#pragma once

#include <QAccessible>
#include <QListView>

#include <algorithm>

// The list box of a list window. Every row has the same size, so where a row lies is
// arithmetic: QListView itself keeps the place of every row in memory and works them all
// out again at every change of the rows, which on a million contacts takes tens of
// milliseconds for each line added or removed, and the first time, with memory still to
// be given to it, far more. Still a QListView to the code and to a screen reader, which
// sees the same list and the same focused and selected rows. One column, no hidden rows,
// one row under another, each as wide as the view or as its text, scrolled a row at a
// time.
class ListaContatti : public QListView {
    Q_OBJECT
public:
    using QListView::QListView;

    QRect visualRect(const QModelIndex& indice) const override;
    void scrollTo(const QModelIndex& indice, ScrollHint modo = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& punto) const override;
    void doItemsLayout() override;

protected:
    QModelIndex moveCursor(CursorAction azione, Qt::KeyboardModifiers tasti) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    void setSelection(const QRect& rettangolo,
                      QItemSelectionModel::SelectionFlags comandi) override;
    QRegion visualRegionForSelection(const QItemSelection& selezione) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* evento) override;
    void currentChanged(const QModelIndex& attuale, const QModelIndex& precedente) override;
    void selectionChanged(const QItemSelection& scelte, const QItemSelection& tolte) override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    QSize viewportSizeHint() const override;

private:
    int righe() const;
    // The size of a row: that of the last, as QListView takes it for rows all alike; worked
    // out again at every layout, which QListView asks for when the rows or the font change.
    QSize dimensioneRiga() const;
    int altezzaRiga() const { return std::max(1, dimensioneRiga().height()); }
    // Rows wholly in the view, at least one.
    int righeVisibili() const;
    int primaRiga() const;
    QModelIndex indice(int riga) const;
    // Tells a screen reader what became of a row: focused, selected, no longer selected.
    void annuncia(int riga, QAccessible::Event cosa);

    mutable QSize dimensione;
};

/*
 * Draws, scrolls and hit-tests a one-column list by multiplying and dividing by a single row
 * height. The vertical scroll bar counts rows and the horizontal one pixels, so a row's place
 * follows from the bar's value and its own number. A layout forgets the cached row size, and the
 * geometry update it brings measures again and sets both ranges; visualRect, indexAt, scrollTo and
 * moveCursor run a pending layout first. Where an override calls its base, that is
 * QAbstractItemView's, passing over QListView's own.
 */
#include "lists/lista_contatti.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

int ListaContatti::righe() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QModelIndex ListaContatti::indice(int riga) const {
    return model()->index(riga, modelColumn(), rootIndex());
}

QSize ListaContatti::dimensioneRiga() const {
    if (!dimensione.isValid()) {
        const int n = righe();
        if (n == 0) {
            // Width 0 still makes a valid size, so an empty list keeps this until the next layout
            // instead of measuring at every call.
            dimensione = QSize(0, fontMetrics().height());
        } else {
            QStyleOptionViewItem opzione;
            initViewItemOption(&opzione);
            const QModelIndex ultima = indice(n - 1);
            dimensione = itemDelegateForIndex(ultima)->sizeHint(opzione, ultima);
        }
    }
    return dimensione;
}

// Rounds down: a view 105 pixels high with rows of 20 counts 5, and the part of a sixth row at the
// bottom is left out.
int ListaContatti::righeVisibili() const {
    return std::max(1, viewport()->height() / altezzaRiga());
}

int ListaContatti::primaRiga() const {
    return verticalScrollBar()->value();
}

void ListaContatti::doItemsLayout() {
    // Has to come before the base call, which leads to updateGeometries: with the old size still
    // cached, the ranges would be set from it.
    dimensione = QSize();
    QAbstractItemView::doItemsLayout();
}

QRect ListaContatti::visualRect(const QModelIndex& i) const {
    if (!i.isValid() || i.parent() != rootIndex() || i.column() != modelColumn())
        return {};
    // As QListView does: a layout asked for and not yet done is done first.
    const_cast<ListaContatti*>(this)->executeDelayedItemsLayout();
    const int altezza = altezzaRiga();
    return {-horizontalOffset(), (i.row() - primaRiga()) * altezza,
            std::max(dimensioneRiga().width(), viewport()->width()), altezza};
}

QModelIndex ListaContatti::indexAt(const QPoint& punto) const {
    const_cast<ListaContatti*>(this)->executeDelayedItemsLayout();
    const int x = punto.x() + horizontalOffset();
    // Division rounds towards zero, so a point 5 pixels above the view would pass for the first
    // row if y were not tested here.
    if (punto.y() < 0 || x < 0 || x >= std::max(dimensioneRiga().width(), viewport()->width()))
        return {};
    const int riga = primaRiga() + punto.y() / altezzaRiga();
    return riga < righe() ? indice(riga) : QModelIndex();
}

void ListaContatti::scrollTo(const QModelIndex& i, ScrollHint modo) {
    if (!i.isValid() || i.parent() != rootIndex() || i.column() != modelColumn())
        return;
    executeDelayedItemsLayout();
    const int riga = i.row();
    const int prima = primaRiga();
    const int visibili = righeVisibili();
    int nuova = prima;
    switch (modo) {
    case EnsureVisible:
        // A row already in view moves nothing. With rows 10 to 14 in view, row 17 gives 17 - 5 + 1
        // = 13, so it comes in as the last.
        if (riga < prima)
            nuova = riga;
        else if (riga >= prima + visibili)
            nuova = riga - visibili + 1;
        break;
    case PositionAtTop:
        nuova = riga;
        break;
    case PositionAtBottom:
        nuova = riga - visibili + 1;
        break;
    case PositionAtCenter:
        nuova = riga - visibili / 2;
        break;
    }
    verticalScrollBar()->setValue(nuova);
    // A row starts at the left edge: a view scrolled to the right goes back to it.
    horizontalScrollBar()->setValue(0);
}

QModelIndex ListaContatti::moveCursor(CursorAction azione, Qt::KeyboardModifiers) {
    executeDelayedItemsLayout();
    const int n = righe();
    if (n == 0)
        return {};
    const QModelIndex attuale = currentIndex();
    if (!attuale.isValid())
        return indice(0);
    const int riga = attuale.row();
    // A page: the rows in view but one, so that one row stays in view across the step.
    const int pagina = std::max(1, righeVisibili() - 1);
    switch (azione) {
    case MoveUp:
    case MovePrevious:
        return indice(std::max(0, riga - 1));
    case MoveDown:
    case MoveNext:
        return indice(std::min(n - 1, riga + 1));
    case MovePageUp:
        return indice(std::max(0, riga - pagina));
    case MovePageDown:
        return indice(std::min(n - 1, riga + pagina));
    case MoveHome:
        return indice(0);
    case MoveEnd:
        return indice(n - 1);
    case MoveLeft:
    case MoveRight:
        break;
    }
    return attuale;
}

int ListaContatti::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int ListaContatti::verticalOffset() const {
    return primaRiga() * altezzaRiga();
}

void ListaContatti::setSelection(const QRect& rettangolo,
                                 QItemSelectionModel::SelectionFlags comandi) {
    if (!selectionModel())
        return;
    const QRect r = rettangolo.normalized();
    const int altezza = altezzaRiga();
    const int n = righe();
    const auto rigaA = [&](int y) { return primaRiga() + (y < 0 ? -1 : y / altezza); };
    const int da = std::max(0, rigaA(r.top()));
    const int a = std::min(n - 1, rigaA(r.bottom()));
    // Without rows `a` is -1 and nothing is chosen; the empty selection still goes to the
    // selection model, so that flags asking to clear take effect.
    QItemSelection scelte;
    if (da <= a)
        scelte.select(indice(da), indice(a));
    selectionModel()->select(scelte, comandi);
}

QRegion ListaContatti::visualRegionForSelection(const QItemSelection& selezione) const {
    const int prima = primaRiga();
    // One row past those wholly in view, for the one cut off at the bottom edge.
    const int ultima = prima + righeVisibili();
    QRegion regione;
    for (const QItemSelectionRange& intervallo : selezione) {
        if (!intervallo.isValid() || intervallo.parent() != rootIndex() ||
            intervallo.left() > modelColumn() || intervallo.right() < modelColumn())
            continue;
        const int da = std::max(intervallo.top(), prima);
        const int a = std::min(intervallo.bottom(), ultima);
        // The rows between lie without gaps, so two rectangles joined cover the range however long
        // it is.
        if (da <= a)
            regione += visualRect(indice(da)).united(visualRect(indice(a)));
    }
    return regione;
}

void ListaContatti::updateGeometries() {
    const QSize riga = dimensioneRiga();
    const int visibili = righeVisibili();
    QScrollBar* verticale = verticalScrollBar();
    verticale->setSingleStep(1);
    verticale->setPageStep(visibili);
    // 100 rows with 5 in view give 0 to 95: at the end of the range the last row is wholly in
    // view.
    verticale->setRange(0, std::max(0, righe() - visibili));
    QScrollBar* orizzontale = horizontalScrollBar();
    orizzontale->setSingleStep(altezzaRiga());
    orizzontale->setPageStep(viewport()->width());
    orizzontale->setRange(0, std::max(0, riga.width() - viewport()->width()));
    QAbstractItemView::updateGeometries();
}

void ListaContatti::scrollContentsBy(int dx, int dy) {
    // dy counts rows and dx pixels, as the bars do: moving from row 10 to 12 gives dy = -2, which
    // with rows of 20 pixels is a shift of 40 upwards.
    viewport()->scroll(dx, dy * altezzaRiga());
}

void ListaContatti::paintEvent(QPaintEvent* evento) {
    const int n = righe();
    if (n == 0)
        return;
    QPainter pittore(viewport());
    QStyleOptionViewItem opzione;
    initViewItemOption(&opzione);
    const QStyle::State stato = opzione.state;
    const QModelIndex attuale = currentIndex();
    const bool fuoco = (hasFocus() || viewport()->hasFocus()) && attuale.isValid();
    const QItemSelectionModel* scelte = selectionModel();
    const int altezza = altezzaRiga();
    const QRect area = evento->rect();
    // Just the rows the area touches: with row 10 at the top and rows of 20 pixels, an area from y
    // 30 to 69 paints rows 11 to 13.
    const int da = primaRiga() + std::max(0, area.top() / altezza);
    const int a = std::min(n - 1, primaRiga() + std::max(0, area.bottom()) / altezza);
    for (int riga = da; riga <= a; ++riga) {
        const QModelIndex i = indice(riga);
        opzione.rect = visualRect(i);
        // One option serves all the rows, so the state starts afresh here; otherwise the selected
        // and focused marks would pass on to the rows after.
        opzione.state = stato;
        if (scelte && scelte->isSelected(i))
            opzione.state |= QStyle::State_Selected;
        if (stato & QStyle::State_Enabled)
            opzione.palette.setCurrentColorGroup(QPalette::Normal);
        if (fuoco && i == attuale)
            opzione.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(i)->paint(&pittore, opzione, i);
    }
}

void ListaContatti::annuncia(int riga, QAccessible::Event cosa) {
    QAccessibleEvent notizia(this, cosa);
    notizia.setChild(riga);
    QAccessible::updateAccessibility(&notizia);
}

void ListaContatti::currentChanged(const QModelIndex& attuale, const QModelIndex& precedente) {
    if (QAccessible::isActive() && attuale.isValid() && hasFocus())
        annuncia(attuale.row(), QAccessible::Focus);
    QAbstractItemView::currentChanged(attuale, precedente);
}

void ListaContatti::selectionChanged(const QItemSelection& scelte, const QItemSelection& tolte) {
    if (QAccessible::isActive()) {
        // A change of many rows is told by the top row of its first range alone.
        if (!scelte.isEmpty())
            annuncia(scelte.first().top(), QAccessible::SelectionAdd);
        if (!tolte.isEmpty())
            annuncia(tolte.first().top(), QAccessible::SelectionRemove);
    }
    QAbstractItemView::selectionChanged(scelte, tolte);
}

QSize ListaContatti::viewportSizeHint() const {
    return {dimensioneRiga().width(), righe() * altezzaRiga()};
}

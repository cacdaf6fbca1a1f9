#pragma once

#include <QStyledItemDelegate>

// The file dialogs' size and date columns in the program's Italian formats (512 byte,
// 1,5 KB; 16/06/2006 9.05), whatever the machine's locale. A delegate, not a proxy model:
// the dialog reads the chosen files from its view's selection, whose order a proxy changes.
class ColonneFileItaliane : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* opzione, const QModelIndex& indice) const override;
};

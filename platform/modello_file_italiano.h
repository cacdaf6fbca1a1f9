#pragma once

#include <QIdentityProxyModel>

// The file dialogs' list in the program's Italian formats: sizes in byte and KB, dates
// as dd/MM/yyyy H.mm, whatever the machine's locale.
class ModelloFileItaliano : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
};

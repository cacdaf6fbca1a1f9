#include "lists/modello_contatti.h"

#include "lists/ordine_contatti.h"

#include <algorithm>

int ModelloContatti::rowCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : static_cast<int>(testi.size());
}

QVariant ModelloContatti::data(const QModelIndex& indice, int ruolo) const {
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (ruolo == Qt::DisplayRole)
        return testi.at(indice.row());
    return {};
}

qsizetype ModelloContatti::rigaUguale(const QString& testo) const {
    const auto it = std::lower_bound(testi.cbegin(), testi.cend(), testo,
                                     [](const QString& riga, const QString& t) {
                                         return OrdineContatti::confrontaSenzaMaiuscole(riga, t) < 0;
                                     });
    if (it == testi.cend() || !OrdineContatti::uguali(*it, testo))
        return -1;
    return it - testi.cbegin();
}

qsizetype ModelloContatti::aggiungi(const QString& testo) {
    const auto it = std::upper_bound(testi.cbegin(), testi.cend(), testo,
                                     [](const QString& t, const QString& riga) {
                                         return OrdineContatti::confronta(t, riga) < 0;
                                     });
    const qsizetype riga = it - testi.cbegin();
    beginInsertRows({}, static_cast<int>(riga), static_cast<int>(riga));
    testi.insert(riga, testo);
    endInsertRows();
    return riga;
}

void ModelloContatti::rimuovi(qsizetype riga) {
    beginRemoveRows({}, static_cast<int>(riga), static_cast<int>(riga));
    testi.removeAt(riga);
    endRemoveRows();
}

void ModelloContatti::svuota() {
    beginResetModel();
    testi.clear();
    endResetModel();
}

#include "lists/modello_contatti.h"

#include "lists/ordine_contatti.h"

#include <algorithm>
#include <numeric>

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
    const auto it = std::lower_bound(
        testi.cbegin(), testi.cend(), testo, [](const QString& riga, const QString& t) {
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
    lasciaSpazio();
    testi.insert(riga, testo);
    endInsertRows();
    return riga;
}

void ModelloContatti::aggiungiMolte(QStringList nuove) {
    // A few lines go to their places one by one; many are merged in one pass.
    if (nuove.size() <= 16) {
        for (const QString& riga : std::as_const(nuove))
            aggiungi(riga);
        return;
    }
    const auto prima = [](const QString& a, const QString& b) {
        return OrdineContatti::confronta(a, b) < 0;
    };
    if (!std::is_sorted(nuove.cbegin(), nuove.cend(), prima)) {
        std::vector<qsizetype> posizioni(static_cast<std::size_t>(nuove.size()));
        std::iota(posizioni.begin(), posizioni.end(), 0);
        OrdineContatti::ordinaPosizioni(
            posizioni, [&](qsizetype p) { return QStringView(nuove[p]); }, false);
        QStringList ordinate;
        ordinate.reserve(nuove.size());
        for (const qsizetype p : posizioni)
            ordinate << nuove[p];
        nuove = std::move(ordinate);
    }
    aggiungiOrdinate(std::move(nuove));
}

void ModelloContatti::aggiungiOrdinate(QStringList nuove) {
    const auto prima = [](const QString& a, const QString& b) {
        return OrdineContatti::confronta(a, b) < 0;
    };
    beginResetModel();
    if (testi.isEmpty()) {
        testi = std::move(nuove);
    } else {
        QStringList unite;
        unite.reserve(testi.size() + nuove.size());
        std::merge(testi.cbegin(), testi.cend(), nuove.cbegin(), nuove.cend(),
                   std::back_inserter(unite), prima);
        testi = std::move(unite);
    }
    lasciaSpazio();
    endResetModel();
}

QStringList ModelloContatti::listaConSpazio(qsizetype n) {
    QStringList lista;
    lista.reserve(capacitaDesiderata(n));
    // The second insertion at the top moves the first to the middle of the room; the
    // texts then grow from there.
    lista.append(QString());
    lista.prepend(QString());
    lista.resize(n + 1);
    lista.removeFirst();
    return lista;
}

void ModelloContatti::lasciaSpazio() {
    if (testi.capacity() < ModelloContatti::capacitaDesiderata(testi.size()) / 2)
        testi.reserve(ModelloContatti::capacitaDesiderata(testi.size()));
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

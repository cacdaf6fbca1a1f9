#include "lists/modello_contatti.h"

#include "lists/ordine_contatti.h"
#include "platform/codifica_testo.h"

#include <algorithm>
#include <numeric>

int ModelloContatti::rowCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : static_cast<int>(testi.size());
}

QVariant ModelloContatti::data(const QModelIndex& indice, int ruolo) const {
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (ruolo != Qt::DisplayRole)
        return {};
    const QString& testo = testi.at(indice.row());
    if (testo.size() <= caratteriMostrati)
        return testo;
    return CodificaTesto::primi(testo, caratteriMostrati).toString() + QChar(0x2026);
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
    if (osservatore)
        osservatore->aggiunte({&testo, 1});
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

namespace {

// The place, in the sorted lines dati[0, fine), after every line that does not come after
// `riga`: looked for from the end in growing steps, since the next new line's place is
// near the last one's.
qsizetype postoDallaFine(const QString* dati, qsizetype fine, const QString& riga) {
    const auto prima = [](const QString& a, const QString& b) {
        return OrdineContatti::confronta(a, b) < 0;
    };
    qsizetype alto = fine;
    for (qsizetype passo = 1; alto > 0; passo *= 2) {
        const qsizetype prova = std::max<qsizetype>(alto - passo, 0);
        if (!prima(riga, dati[prova]))
            return std::upper_bound(dati + prova + 1, dati + alto, riga, prima) - dati;
        alto = prova;
    }
    return 0;
}

} // namespace

void ModelloContatti::aggiungiOrdinate(QStringList nuove) {
    if (osservatore)
        osservatore->aggiunte({nuove.constData(), static_cast<std::size_t>(nuove.size())});
    beginResetModel();
    if (testi.isEmpty()) {
        testi = std::move(nuove);
    } else {
        // Merged in place from the end: each line of the list is moved once, never copied,
        // and only the lines around the new ones are compared.
        qsizetype vecchie = testi.size();
        testi.resize(vecchie + nuove.size());
        QString* const dati = testi.data();
        qsizetype libero = testi.size();
        for (qsizetype k = nuove.size(); k-- > 0;) {
            const qsizetype posto = postoDallaFine(dati, vecchie, nuove[k]);
            std::move_backward(dati + posto, dati + vecchie, dati + libero);
            libero -= vecchie - posto;
            vecchie = posto;
            dati[--libero] = std::move(nuove[k]);
        }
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
    if (osservatore)
        osservatore->rimossa(testi.at(riga));
    beginRemoveRows({}, static_cast<int>(riga), static_cast<int>(riga));
    testi.removeAt(riga);
    endRemoveRows();
}

void ModelloContatti::svuota() {
    if (osservatore)
        osservatore->svuotato();
    beginResetModel();
    testi.clear();
    endResetModel();
}

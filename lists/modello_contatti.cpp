/*
 * Keeps the lines sorted and shows them as a one-column model, finding places by binary search.
 * The searches rest on the order of `prima`, or on the one without regard to case, so lines must
 * not enter the list out of order. A change first tells the observers, while the list still holds
 * its old lines, then alters the texts between the model's begin and end calls.
 */
#include "lists/modello_contatti.h"

#include "lists/ordine_contatti.h"
#include "platform/file/codifica_testo.h"
#include "platform/file/pagine_grandi.h"

#include <algorithm>
#include <numeric>

namespace {

bool prima(RigaContatto a, RigaContatto b) {
    return OrdineContatti::confronta(a, b) < 0;
}

} // namespace

int ModelloContatti::rowCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : static_cast<int>(testi.size());
}

QModelIndex ModelloContatti::index(int riga, int colonna, const QModelIndex& genitore) const {
    if (riga < 0 || riga >= testi.size() || colonna != 0 || genitore.isValid())
        return {};
    return createIndex(riga, colonna);
}

QVariant ModelloContatti::data(const QModelIndex& indice, int ruolo) const {
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (ruolo != Qt::DisplayRole)
        return {};
    const RigaContatto testo = testi[indice.row()];
    if (testo.size() <= caratteriMostrati)
        return testo.toString();
    return testo.primi(caratteriMostrati).toString() + QChar(0x2026);
}

qsizetype ModelloContatti::rigaUguale(RigaContatto testo) const {
    const auto it =
        std::lower_bound(testi.begin(), testi.end(), testo, [](RigaContatto riga, RigaContatto t) {
            return OrdineContatti::confrontaSenzaMaiuscole(riga, t) < 0;
        });
    // The search stops at the first line not less than the text, which may be a different one, or
    // the end.
    if (it == testi.end() || !OrdineContatti::uguali(*it, testo))
        return -1;
    return it - testi.begin();
}

qsizetype ModelloContatti::aggiungi(RigaContatto testo) {
    // Goes after any lines identical to it. The row is found before the observers are told, so
    // they must leave the list as it is.
    const qsizetype riga =
        std::upper_bound(testi.begin(), testi.end(), testo, prima) - testi.begin();
    if (!osservatori.empty()) {
        const RigheContatti una(QStringList{testo.toString()});
        avvisa([&](Osservatore& o) { o.aggiunte(una); });
    }
    beginInsertRows({}, static_cast<int>(riga), static_cast<int>(riga));
    testi.inserisci(riga, testo);
    endInsertRows();
    return riga;
}

void ModelloContatti::aggiungiMolte(RigheContatti nuove) {
    // A few lines go to their places one by one; many are merged in one pass.
    if (nuove.size() <= 16) {
        // Each line gets its own notice and row insertion, so views keep their selection, which a
        // model reset clears.
        for (const RigaContatto riga : nuove)
            aggiungi(riga);
        return;
    }
    ordina(nuove);
    aggiungiOrdinate(std::move(nuove));
}

void ModelloContatti::ordina(RigheContatti& righe) {
    if (std::is_sorted(righe.begin(), righe.end(), prima))
        return;
    std::vector<quint32> tutte;
    riservaInPagineGrandi(tutte, static_cast<std::size_t>(righe.size()),
                          static_cast<std::size_t>(righe.size()));
    tutte.resize(static_cast<std::size_t>(righe.size()));
    std::iota(tutte.begin(), tutte.end(), 0U);
    // Row numbers are sorted, not texts: lines c, a, b give 1, 2, 0, and the list is then rebuilt
    // in that order.
    righe.scegli(OrdineContatti::ordinate(righe, std::move(tutte)));
}

// Takes lines already in the order of `prima` and does not check it. The notice goes out before
// the move, which hands the lines over to the list.
void ModelloContatti::aggiungiOrdinate(RigheContatti nuove) {
    avvisa([&](Osservatore& o) { o.aggiunte(nuove); });
    beginResetModel();
    if (testi.isEmpty())
        testi = std::move(nuove);
    else
        testi.fondi(nuove, prima);
    endResetModel();
}

void ModelloContatti::rimuovi(qsizetype riga) {
    if (!osservatori.empty()) {
        const QString testo = testi.at(riga).toString();
        avvisa([&](Osservatore& o) { o.rimossa(testo); });
    }
    beginRemoveRows({}, static_cast<int>(riga), static_cast<int>(riga));
    testi.rimuovi(riga);
    endRemoveRows();
}

void ModelloContatti::svuota() {
    avvisa([](Osservatore& o) { o.svuotato(); });
    beginResetModel();
    testi.svuota();
    endResetModel();
}

qsizetype ModelloContatti::rigaIdentica(RigaContatto testo) const {
    // The lower bound gives the first of several identical lines, from which rimuoviMolte can walk
    // on.
    const qsizetype riga =
        std::lower_bound(testi.begin(), testi.end(), testo, prima) - testi.begin();
    return riga < testi.size() && testi[riga] == testo ? riga : -1;
}

void ModelloContatti::rimuoviMolte(const RigheContatti& righe) {
    if (righe.size() == 1) {
        if (const qsizetype riga = rigaIdentica(righe[0]); riga >= 0)
            rimuovi(riga);
        return;
    }
    // Rows are marked first and removed at the end, so row numbers hold through the loop. From a,
    // b, b, c, taking away b twice marks rows 1 and 2 and leaves 0 and 3.
    std::vector<bool> via(static_cast<std::size_t>(testi.size()), false);
    RigheContatti tolte;
    for (const RigaContatto testo : righe) {
        // Lines of one text stand together: the first of them not taken yet.
        qsizetype riga = rigaIdentica(testo);
        while (riga >= 0 && riga < testi.size() && testi[riga] == testo &&
               via[static_cast<std::size_t>(riga)])
            ++riga;
        if (riga < 0 || riga == testi.size() || testi[riga] != testo)
            continue;
        via[static_cast<std::size_t>(riga)] = true;
        // Holds what was really found, so the observers hear of no line that was not in the list.
        tolte.aggiungi(testo);
    }
    if (tolte.isEmpty())
        return;
    avvisa([&](Osservatore& o) { o.rimosse(tolte); });
    std::vector<quint32> restano;
    restano.reserve(via.size());
    for (std::size_t i = 0; i < via.size(); ++i)
        if (!via[i])
            restano.push_back(static_cast<quint32>(i));
    beginResetModel();
    testi.scegli(std::move(restano));
    endResetModel();
}

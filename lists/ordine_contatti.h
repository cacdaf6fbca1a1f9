#pragma once

#include <QString>

#include <algorithm>
#include <vector>

// Equality and order of contact lines. Equal: the same text without regard to letter
// case. Order: ascending without regard to case, accented letters beside their base
// letter, ties broken so that the order is total.
namespace OrdineContatti {

bool uguali(QStringView a, QStringView b);
// Without regard to case: 0 exactly when uguali(a, b).
int confrontaSenzaMaiuscole(QStringView a, QStringView b);
// The total order of a list: 0 only for identical texts.
int confronta(QStringView a, QStringView b);

// Sorts the positions 0..n-1 by the texts that `testo(i)` gives, stably: by the list's
// order, or only without regard to case. Fast on a million lines.
template <class Testo>
void ordinaPosizioni(std::vector<qsizetype>& posizioni, Testo testo, bool senzaMaiuscole);

// The primary sort key of one UTF-16 unit: its base letter, case folded.
char16_t chiavePrimaria(char16_t c);

// The first four characters' sort keys packed in one number: comparing two of them
// orders the texts as far as those characters tell.
quint64 prefisso(QStringView testo);

} // namespace OrdineContatti

template <class Testo>
void OrdineContatti::ordinaPosizioni(std::vector<qsizetype>& posizioni, Testo testo,
                                     bool senzaMaiuscole) {
    struct Voce {
        quint64 prefisso;
        qsizetype posizione;
    };
    std::vector<Voce> voci;
    voci.reserve(posizioni.size());
    for (const qsizetype p : posizioni)
        voci.push_back({prefisso(testo(p)), p});
    std::stable_sort(voci.begin(), voci.end(), [&](const Voce& a, const Voce& b) {
        if (a.prefisso != b.prefisso)
            return a.prefisso < b.prefisso;
        const QStringView ta = testo(a.posizione), tb = testo(b.posizione);
        return (senzaMaiuscole ? confrontaSenzaMaiuscole(ta, tb) : confronta(ta, tb)) < 0;
    });
    for (std::size_t i = 0; i < voci.size(); ++i)
        posizioni[i] = voci[i].posizione;
}

#pragma once

#include <QString>

#include <algorithm>
#include <array>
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

// The sort keys of the first characters of a set of texts, packed in three numbers:
// comparing them orders the texts as far as those characters tell. The keys that occur
// are numbered in their order, in 8 bits when no more than 255 differ (24 characters),
// in 16 otherwise (12 characters); 0 stands for the end of a text.
class Prefissi {
public:
    using Chiave = std::array<quint64, 3>;
    // Every text that di() will be asked for is shown here first, then numera() is called.
    void segna(QStringView testo);
    void numera();
    Chiave di(QStringView testo) const;

private:
    static constexpr qsizetype caratteriSegnati = 24;
    std::vector<quint16> rango = std::vector<quint16>(0x10000);
    int bitPerCarattere = 8;
};

} // namespace OrdineContatti

template <class Testo>
void OrdineContatti::ordinaPosizioni(std::vector<qsizetype>& posizioni, Testo testo,
                                     bool senzaMaiuscole) {
    Prefissi prefissi;
    for (const qsizetype p : posizioni)
        prefissi.segna(testo(p));
    prefissi.numera();
    struct Voce {
        Prefissi::Chiave prefisso;
        qsizetype posizione;
    };
    std::vector<Voce> voci;
    voci.reserve(posizioni.size());
    for (const qsizetype p : posizioni)
        voci.push_back({prefissi.di(testo(p)), p});
    std::stable_sort(voci.begin(), voci.end(), [&](const Voce& a, const Voce& b) {
        if (a.prefisso != b.prefisso)
            return a.prefisso < b.prefisso;
        const QStringView ta = testo(a.posizione), tb = testo(b.posizione);
        return (senzaMaiuscole ? confrontaSenzaMaiuscole(ta, tb) : confronta(ta, tb)) < 0;
    });
    for (std::size_t i = 0; i < voci.size(); ++i)
        posizioni[i] = voci[i].posizione;
}

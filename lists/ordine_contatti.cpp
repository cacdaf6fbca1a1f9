#include "lists/ordine_contatti.h"

#include "lists/in_due.h"
#include "lists/righe_contatti.h"
#include "platform/file/pagine_grandi.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

namespace {

bool surrogato(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

char16_t piegato(char16_t c) {
    return QChar(c).toCaseFolded().unicode();
}

char16_t base(char16_t c) {
    const QString scomposto = QChar(c).decomposition();
    if (QChar(c).decompositionTag() != QChar::Canonical || scomposto.isEmpty())
        return c;
    return base(scomposto.front().unicode());
}

// The primary sort key of each UTF-16 unit: its base letter, case folded. Built once,
// so that sorting a million lines never asks the Unicode tables.
const std::array<char16_t, 0x10000>& chiavi() {
    static const auto tabella = [] {
        auto t = std::make_unique<std::array<char16_t, 0x10000>>();
        for (std::size_t c = 0; c < t->size(); ++c) {
            const auto u = static_cast<char16_t>(c);
            (*t)[c] = surrogato(u) ? u : piegato(base(piegato(u)));
        }
        return t;
    }();
    return *tabella;
}

// Each UTF-16 unit case folded, built once. A character outside the first plane, written
// as a surrogate pair, is left to Qt, which folds it whole.
const std::array<char16_t, 0x10000>& piegati() {
    static const auto tabella = [] {
        auto t = std::make_unique<std::array<char16_t, 0x10000>>();
        for (std::size_t c = 0; c < t->size(); ++c) {
            const auto u = static_cast<char16_t>(c);
            (*t)[c] = surrogato(u) ? u : piegato(u);
        }
        return t;
    }();
    return *tabella;
}

// The same answer as QStringView::compare without regard to case, by the table. A and B
// are QLatin1StringView or QStringView, as the lines are held.
template <class A, class B> int confrontaPiegati(A a, B b) {
    const auto& f = piegati();
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = unitaDi(a[i]);
        const char16_t y = unitaDi(b[i]);
        if (x == y)
            continue;
        if (surrogato(x) || surrogato(y))
            return a.compare(b, Qt::CaseInsensitive);
        if (f[x] != f[y])
            return f[x] < f[y] ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

template <class A, class B> int confrontaPrimario(A a, B b) {
    const auto& k = chiavi();
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ka = k[unitaDi(a[i])];
        const char16_t kb = k[unitaDi(b[i])];
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The list's order of two texts whose first `da` characters have the same primary keys.
template <class A, class B> int confrontaDa(A a, B b, qsizetype da) {
    if (const int r =
            confrontaPrimario(a.sliced(std::min(da, a.size())), b.sliced(std::min(da, b.size()))))
        return r;
    if (const int r = confrontaPiegati(a, b))
        return r;
    return a.compare(b, Qt::CaseSensitive);
}

// f(a, b) with each line as it is held.
template <class F> decltype(auto) insiemeA(RigaContatto a, RigaContatto b, F f) {
    return a.visita([&](auto x) { return b.visita([&](auto y) { return f(x, y); }); });
}

// Case folding keeps a character's length in UTF-16 units.
template <class A, class B> bool ugualiSenzaMaiuscole(A a, B b) {
    return a.size() == b.size() && confrontaPiegati(a, b) == 0;
}

// The sort keys of the first characters of a set of texts, packed in two numbers:
// comparing them orders the texts as far as those characters tell. The keys that occur
// are numbered in their order from 1, 0 standing for the end of a text, and each number
// holds as many characters as their count allows, as the digits of a number written in
// that base: a list of names and numbers, some forty keys, packs twelve characters in
// each, where whole bits would give it ten.
class Prefissi {
public:
    using Chiave = std::array<quint64, 2>;
    // The keys that occur among the first characters of the lines at `posizioni`, looked
    // at in two halves at once, are numbered. Every text that di() will be asked for must
    // be among them. When the lines are most of the list's, the whole buffer is looked at
    // in one sweep instead, with no branch at each line's end: more keys at most, from
    // past the characters packed or from lines gone, never fewer.
    template <class Testi>
    void numera(const Testi& righe, qsizetype quante, const std::vector<quint32>& posizioni) {
        using Testo = std::decay_t<decltype(righe[0])>;
        std::array<Visti, 2> visti;
        if constexpr (!inUnByte<Testo>)
            for (Visti& v : visti)
                v.chiaviViste.resize(0x10000);
        if (static_cast<qsizetype>(posizioni.size()) * 2 >= quante) {
            const Testo tutto = righe.tutto();
            OrdineContatti::dividiInDue(
                static_cast<std::size_t>(tutto.size()), [&](std::size_t da, std::size_t a) {
                    visti[da == 0 ? 0 : 1].segna(
                        tutto.sliced(static_cast<qsizetype>(da), static_cast<qsizetype>(a - da)));
                });
        } else {
            OrdineContatti::dividiInDue(posizioni.size(), [&](std::size_t da, std::size_t a) {
                Visti& v = visti[da == 0 ? 0 : 1];
                for (std::size_t i = da; i < a; ++i) {
                    const Testo testo = righe[posizioni[i]];
                    v.segna(testo.first(std::min(testo.size(), caratteriSegnati)));
                }
            });
        }
        const auto& k = chiavi();
        for (const Visti& v : visti) {
            for (std::size_t c = 0; c < v.byte.size(); ++c)
                if (v.byte[c])
                    rango[k[c]] = 1;
            for (std::size_t c = 0; c < v.chiaviViste.size(); ++c)
                if (v.chiaviViste[c])
                    rango[c] = 1;
        }
        // Upper and lower case share a key, so fewer than 65536 keys differ: with 0 kept
        // for the end of a text the base is at most 65536, and a number holds three.
        quint16 numero = 0;
        for (quint16& r : rango)
            if (r)
                r = ++numero;
        const quint64 base = numero + 1U;
        quint64 valore = 1;
        perNumero = 0;
        while (perNumero < caratteriSegnati / 2 &&
               valore <= std::numeric_limits<quint64>::max() / base) {
            valore *= base;
            ++perNumero;
        }
        quint64 potenza = 1;
        for (int i = perNumero - 1; i >= 0; --i) {
            potenze[static_cast<std::size_t>(i)] = potenza;
            potenza *= base;
        }
        basePerCarattere = base;
        for (std::size_t c = 0; c < rangoDi.size(); ++c)
            rangoDi[c] = rango[k[c]];
    }
    // How many characters di() packs: no more than numera() looks at.
    qsizetype caratteri() const { return 2 * perNumero; }
    // Whether the texts of a key ended within the characters it packs: its second number's
    // last digit is the end of a text.
    bool finita(quint64 secondo) const { return secondo % basePerCarattere == 0; }
    template <class Testo> Chiave di(Testo testo) const {
        const auto& k = chiavi();
        const qsizetype n = testo.size();
        const auto numero = [&](qsizetype i) -> quint64 {
            if (i >= n)
                return 0;
            if constexpr (inUnByte<Testo>)
                return rangoDi[static_cast<unsigned char>(testo.latin1()[i])];
            else
                return rango[k[unitaDi(testo[i])]];
        };
        // Each digit times its own power, so that no character waits for the one before.
        quint64 primo = 0, secondo = 0;
        for (int i = 0; i < perNumero; ++i) {
            primo += numero(i) * potenze[static_cast<std::size_t>(i)];
            secondo += numero(perNumero + i) * potenze[static_cast<std::size_t>(i)];
        }
        return {primo, secondo};
    }

private:
    template <class Testo>
    static constexpr bool inUnByte = std::is_same_v<Testo, QLatin1StringView>;

    // What one thread saw: the bytes of texts held in one byte a character, one look in a
    // small table each; the keys of the others.
    struct Visti {
        std::array<quint8, 256> byte{};
        std::vector<quint8> chiaviViste;
        template <class Testo> void segna(Testo testo) {
            if constexpr (inUnByte<Testo>) {
                for (const auto c : testo)
                    byte[static_cast<unsigned char>(c)] = 1;
            } else {
                const auto& k = chiavi();
                for (const auto c : testo)
                    chiaviViste[k[unitaDi(c)]] = 1;
            }
        }
    };

    // The most that di() packs: sixteen characters in a number, when at most fifteen
    // keys differ.
    static constexpr qsizetype caratteriSegnati = 32;
    std::vector<quint16> rango = std::vector<quint16>(0x10000);
    // The number of each byte, for texts held in one byte a character.
    std::array<quint16, 256> rangoDi{};
    quint64 basePerCarattere = 2;
    int perNumero = 0;
    // The weight of each character of a number, the first the heaviest.
    std::array<quint64, caratteriSegnati / 2> potenze{};
};

// One line to sort: its first keys, so that most comparisons never read the text from
// its place. Whether it equals the line before it without regard to case is found where
// the two were just compared, while their texts are at hand.
// Twenty bytes: on five million lines the sort takes 100 MB.
#pragma pack(push, 4)
struct Voce {
    quint64 prefisso[2];
    quint32 posizione : 31;
    quint32 ugualeAllaPrecedente : 1;
};
#pragma pack(pop)
static_assert(sizeof(Voce) == 20);

// Past the keys the texts are read: kept out of line, so that the common case stays a
// few inlined comparisons.
template <class Testo>
[[gnu::noinline]] bool dopoIPrefissi(Testo a, Testo b, qsizetype da, quint32 pa, quint32 pb);
template <class Testi> void ordinaDelTutto(std::span<Voce> voci, qsizetype da, const Testi& righe);
template <class Testi>
void ordinaDopo(std::span<Voce> voci, qsizetype profondita, const Testi& righe);

} // namespace

namespace OrdineContatti {

bool uguali(RigaContatto a, RigaContatto b) {
    return insiemeA(a, b, [](auto x, auto y) { return ugualiSenzaMaiuscole(x, y); });
}

int confrontaSenzaMaiuscole(RigaContatto a, RigaContatto b) {
    return insiemeA(a, b, [](auto x, auto y) {
        if (const int r = confrontaPrimario(x, y))
            return r;
        return confrontaPiegati(x, y);
    });
}

char16_t chiavePrimaria(char16_t c) {
    return chiavi()[c];
}

int confronta(RigaContatto a, RigaContatto b) {
    return insiemeA(a, b, [](auto x, auto y) { return confrontaDa(x, y, 0); });
}

} // namespace OrdineContatti

namespace {

// The list's order of two lines whose first `da` characters have the same keys, then
// their positions.
template <class Testo> bool dopoIPrefissi(Testo a, Testo b, qsizetype da, quint32 pa, quint32 pb) {
    if (const int r = confrontaDa(a, b, da))
        return r < 0;
    return pa < pb;
}

// Past this many characters lines equal so far are compared whole.
constexpr qsizetype profonditaMassima = 64;

template <class Testi> void ordinaDelTutto(std::span<Voce> voci, qsizetype da, const Testi& righe) {
    // Most groups of a list are of one line.
    if (voci.size() < 2)
        return;
    std::sort(voci.begin(), voci.end(), [&](const Voce& a, const Voce& b) {
        return dopoIPrefissi(righe[a.posizione], righe[b.posizione], da, a.posizione, b.posizione);
    });
    for (std::size_t k = 1; k < voci.size(); ++k)
        voci[k].ugualeAllaPrecedente =
            ugualiSenzaMaiuscole(righe[voci[k - 1].posizione], righe[voci[k].posizione]);
}

// Sorts lines whose first `profondita` characters have the same keys by the keys of the
// next eight, then each group still equal by the eight after, and so on: each line's text
// is read once for each eight characters, never once for each comparison.
template <class Testi>
void ordinaDopo(std::span<Voce> voci, qsizetype profondita, const Testi& righe) {
    if (voci.size() < 2)
        return;
    // A few lines are fewer comparisons than keys to take.
    if (voci.size() <= 4 || profondita >= profonditaMassima) {
        ordinaDelTutto(voci, profondita, righe);
        return;
    }
    struct Passo {
        std::array<quint64, 2> chiave;
        Voce voce;
    };
    std::vector<Passo> passi(voci.size());
    for (std::size_t i = 0; i < voci.size(); ++i) {
        const auto testo = righe[voci[i].posizione];
        Passo& p = passi[i];
        p.voce = voci[i];
        for (qsizetype c = 0; c < 8; ++c) {
            const qsizetype k = profondita + c;
            p.chiave[c / 4] =
                (p.chiave[c / 4] << 16) |
                (k < testo.size() ? OrdineContatti::chiavePrimaria(unitaDi(testo[k])) : 0);
        }
    }
    std::sort(passi.begin(), passi.end(),
              [](const Passo& a, const Passo& b) { return a.chiave < b.chiave; });
    for (std::size_t i = 0; i < passi.size(); ++i)
        voci[i] = passi[i].voce;
    for (std::size_t da = 0; da < passi.size();) {
        std::size_t a = da + 1;
        while (a < passi.size() && passi[a].chiave == passi[da].chiave)
            ++a;
        const auto gruppo = voci.subspan(da, a - da);
        // A last key of 0: the texts ended within these eight characters.
        if ((passi[da].chiave[1] & 0xFFFF) == 0)
            ordinaDelTutto(gruppo, profondita + 8, righe);
        else
            ordinaDopo(gruppo, profondita + 8, righe);
        da = a;
    }
}

} // namespace

namespace {

template <class Testi, class Visita>
void perOrdineIn(const Testi& righe, qsizetype quante, std::vector<quint32> posizioni,
                 Visita visita) {
    Prefissi prefissi;
    prefissi.numera(righe, quante, posizioni);
    if (quante > 0x7FFFFFFF)
        throw std::bad_alloc();
    const std::size_t n = posizioni.size();
    // Left uninitialised: the keys write every entry.
    const auto memoria = std::make_unique_for_overwrite<Voce[]>(n);
    chiediPagineGrandi(memoria.get(), n * sizeof(Voce), n * sizeof(Voce));
    const std::span<Voce> voci(memoria.get(), n);
    const auto chiavi = [&](std::size_t da, std::size_t a) {
        for (std::size_t i = da; i < a; ++i) {
            const auto testo = righe[posizioni[i]];
            const auto p = prefissi.di(testo);
            voci[i] = {{p[0], p[1]}, posizioni[i], 0};
        }
    };
    OrdineContatti::dividiInDue(n, chiavi);
    posizioni = {};
    // The lines are split by their keys into two parts, all of the first coming before
    // all of the second, and the parts are sorted at once: by the packed keys, then group
    // by group. No merge and no copy.
    const auto primaPerChiave = [](const Voce& x, const Voce& y) {
        return x.prefisso[0] != y.prefisso[0] ? x.prefisso[0] < y.prefisso[0]
                                              : x.prefisso[1] < y.prefisso[1];
    };
    const auto stessoPrefisso = [](const Voce& a, const Voce& b) {
        return a.prefisso[0] == b.prefisso[0] && a.prefisso[1] == b.prefisso[1];
    };
    std::size_t taglio = n / 2;
    if (n >= OrdineContatti::sogliaInDue) {
        std::nth_element(voci.begin(), voci.begin() + static_cast<std::ptrdiff_t>(taglio),
                         voci.end(), primaPerChiave);
        // Lines with the key of the cut all go to the first part.
        const Voce perno = voci[taglio];
        taglio = static_cast<std::size_t>(
            std::partition(voci.begin() + static_cast<std::ptrdiff_t>(taglio), voci.end(),
                           [&](const Voce& v) { return stessoPrefisso(v, perno); }) -
            voci.begin());
    }
    const auto ordinaParte = [&](std::span<Voce> parte) {
        std::sort(parte.begin(), parte.end(), primaPerChiave);
        for (std::size_t g = 0; g < parte.size();) {
            std::size_t fine = g + 1;
            while (fine < parte.size() && stessoPrefisso(parte[fine], parte[g]))
                ++fine;
            const auto gruppo = parte.subspan(g, fine - g);
            if (prefissi.finita(parte[g].prefisso[1]))
                ordinaDelTutto(gruppo, prefissi.caratteri(), righe);
            else
                ordinaDopo(gruppo, prefissi.caratteri(), righe);
            g = fine;
        }
    };
    if (n >= OrdineContatti::sogliaInDue)
        OrdineContatti::insieme([&] { ordinaParte(voci.first(taglio)); },
                                [&] { ordinaParte(voci.subspan(taglio)); });
    else
        ordinaParte(voci);
    // Lines equal without regard to case have the same keys all along, so they always
    // end up in one group that was sorted whole.
    for (const Voce& v : voci)
        visita(v.posizione, v.ugualeAllaPrecedente == 0);
}

// Visits the lines of `posizioni` in the list's order: visita(p, nuovoGruppo), nuovoGruppo
// false when the line equals the one before it without regard to case.
template <class Visita>
void perOrdine(const RigheContatti& righe, std::vector<quint32> posizioni, Visita visita) {
    righe.visita(
        [&](const auto& testi) { perOrdineIn(testi, righe.size(), std::move(posizioni), visita); });
}

} // namespace

namespace OrdineContatti {

std::vector<quint32> ordinate(const RigheContatti& righe, std::vector<quint32> posizioni) {
    std::vector<quint32> tutte;
    riservaInPagineGrandi(tutte, posizioni.size(), posizioni.size());
    perOrdine(righe, std::move(posizioni), [&](quint32 p, bool) { tutte.push_back(p); });
    return tutte;
}

std::vector<quint32> primaPerGruppo(const RigheContatti& righe, std::vector<quint32> posizioni) {
    std::vector<quint32> prime;
    // Room for all at once: growing would hold the old room and the new together.
    riservaInPagineGrandi(prime, posizioni.size(), posizioni.size());
    perOrdine(righe, std::move(posizioni), [&](quint32 p, bool nuovoGruppo) {
        if (nuovoGruppo)
            prime.push_back(p);
        else if (p < prime.back())
            prime.back() = p;
    });
    return prime;
}

} // namespace OrdineContatti

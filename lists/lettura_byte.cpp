#include "lists/lettura_byte.h"

#include "lists/in_due.h"
#include "lists/modello_contatti.h"
#include "lists/ordine_contatti.h"
#include "lists/regole_contatti.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

// For each Windows-1252 byte: its character, its case folding, and the rank of its
// primary sort key, so that comparing bytes orders lines exactly as comparing the
// decoded texts does.
struct Tabelle {
    std::array<char16_t, 256> carattere{};
    std::array<char16_t, 256> piegato{};
    std::array<quint8, 256> rango{};
};

const Tabelle& tabelle() {
    static const Tabelle t = [] {
        Tabelle t;
        QByteArray tutti(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            tutti[b] = static_cast<char>(b);
        const QString caratteri = CodificaTesto::daWindows1252(tutti);
        std::set<char16_t> primari;
        for (int b = 1; b < 256; ++b)
            primari.insert(OrdineContatti::chiavePrimaria(caratteri[b].unicode()));
        for (int b = 0; b < 256; ++b) {
            const char16_t c = caratteri[b].unicode();
            t.carattere[b] = c;
            t.piegato[b] = QChar(c).toCaseFolded().unicode();
            // Rank 0 is left for "no character", so shorter texts come first.
            t.rango[b] =
                b == 0 ? 0
                       : static_cast<quint8>(
                             1 + std::distance(primari.begin(),
                                               primari.find(OrdineContatti::chiavePrimaria(c))));
        }
        return t;
    }();
    return t;
}

// One line of the file, as it will be stored. The first twenty-four sort keys and a hash of
// the case-folded text are taken in one pass in file order, so that sorting and
// grouping seldom read the text again from its scattered places.
struct Riga {
    quint64 prefisso[3];
    quint64 impronta;
    const unsigned char* testo;
    quint32 lunghezza;
    quint32 posizione; // in the file
};

template <class Tabella> int confrontaCon(const Riga& a, const Riga& b, const Tabella& tabella) {
    const quint32 n = std::min(a.lunghezza, b.lunghezza);
    for (quint32 i = 0; i < n; ++i) {
        const auto x = tabella[a.testo[i]], y = tabella[b.testo[i]];
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.lunghezza == b.lunghezza ? 0 : (a.lunghezza < b.lunghezza ? -1 : 1);
}

// Beyond the twenty-four keys both lines are read: kept out of line, so that the common
// case of differing keys stays a few inlined comparisons.
[[gnu::noinline]] int confrontaTesti(const Riga& a, const Riga& b, const Tabelle& t) {
    if (const int r = confrontaCon(a, b, t.rango))
        return r;
    return confrontaCon(a, b, t.piegato);
}

inline int confrontaSenzaMaiuscole(const Riga& a, const Riga& b, const Tabelle& t) {
    for (int i = 0; i < 3; ++i)
        if (a.prefisso[i] != b.prefisso[i])
            return a.prefisso[i] < b.prefisso[i] ? -1 : 1;
    return confrontaTesti(a, b, t);
}

bool ugualiSenzaMaiuscole(const Riga& a, const Riga& b, const Tabelle& t) {
    return a.impronta == b.impronta && a.lunghezza == b.lunghezza &&
           confrontaSenzaMaiuscole(a, b, t) == 0;
}

} // namespace

namespace FileElenchi {

Conteggi letturaWindows1252(QByteArrayView byte, ModelloContatti& vuoto, bool filtrata) {
    const Tabelle& t = tabelle();
    std::vector<Riga> righe;
    righe.reserve(static_cast<std::size_t>(byte.count('\n') + 1));
    quint32 lette = 0;
    perOgniRiga(byte, [&](QByteArrayView riga) {
        const quint32 posizione = lette++;
        if (filtrata && riga.isEmpty())
            return;
        const auto* testo = reinterpret_cast<const unsigned char*>(riga.data());
        // The line as it will be stored: its first 120 characters when filtered.
        const auto lunghezza = static_cast<quint32>(
            filtrata ? std::min<qsizetype>(riga.size(), RegoleContatti::lunghezzaMassima)
                     : riga.size());
        Riga r{{0, 0, 0}, 0xcbf29ce484222325ULL, testo, lunghezza, posizione};
        for (quint32 i = 0; i < 24; ++i)
            r.prefisso[i / 8] = (r.prefisso[i / 8] << 8) | (i < lunghezza ? t.rango[testo[i]] : 0);
        for (quint32 i = 0; i < lunghezza; ++i)
            r.impronta = (r.impronta ^ t.piegato[testo[i]]) * 0x100000001b3ULL;
        righe.push_back(r);
    });
    const auto prima = [&t](const Riga& a, const Riga& b) {
        if (const int r = confrontaSenzaMaiuscole(a, b, t))
            return r < 0;
        if (const int r = confrontaCon(a, b, t.carattere))
            return r < 0;
        return a.posizione < b.posizione;
    };
    // A large file is sorted in two halves at once, then merged.
    OrdineContatti::dividiInDue(righe.size(), [&](std::size_t da, std::size_t a) {
        std::sort(righe.begin() + static_cast<std::ptrdiff_t>(da),
                  righe.begin() + static_cast<std::ptrdiff_t>(a), prima);
    });
    std::inplace_merge(righe.begin(), righe.begin() + static_cast<std::ptrdiff_t>(righe.size() / 2),
                       righe.end(), prima);
    // Lines equal without regard to case stand side by side: the first of the file stays.
    std::vector<const Riga*> tenute;
    tenute.reserve(righe.size());
    for (std::size_t k = 0; k < righe.size();) {
        std::size_t prima = k, fine = k + 1;
        while (filtrata && fine < righe.size() && ugualiSenzaMaiuscole(righe[k], righe[fine], t)) {
            if (righe[fine].posizione < righe[prima].posizione)
                prima = fine;
            ++fine;
        }
        tenute.push_back(&righe[prima]);
        k = fine;
    }
    // Windows-1252 has one character per byte: each line's place in the text is known
    // before decoding, and the two halves are decoded at once.
    std::vector<qsizetype> lunghezze(tenute.size());
    for (std::size_t i = 0; i < tenute.size(); ++i)
        lunghezze[i] = tenute[i]->lunghezza;
    RigheContatti nuove = RigheContatti::daScrivere(lunghezze);
    lunghezze = {};
    const auto& carattere = t.carattere;
    const auto decodifica = [&](std::size_t da, std::size_t a) {
        for (std::size_t i = da; i < a; ++i) {
            QChar* dove = nuove.scrivibile(static_cast<qsizetype>(i));
            for (quint32 k = 0; k < tenute[i]->lunghezza; ++k)
                dove[k] = QChar(carattere[tenute[i]->testo[k]]);
        }
    };
    OrdineContatti::dividiInDue(tenute.size(), decodifica);
    const Conteggi conteggi{nuove.size(), lette - nuove.size()};
    vuoto.aggiungiOrdinate(std::move(nuove));
    return conteggi;
}

} // namespace FileElenchi

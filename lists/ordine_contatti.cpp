#include "lists/ordine_contatti.h"

#include <array>
#include <memory>

namespace {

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
            (*t)[c] = (u >= 0xD800 && u <= 0xDFFF) ? u : piegato(base(piegato(u)));
        }
        return t;
    }();
    return *tabella;
}

int confrontaPrimario(QStringView a, QStringView b) {
    const auto& k = chiavi();
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ka = k[a[i].unicode()];
        const char16_t kb = k[b[i].unicode()];
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

namespace OrdineContatti {

bool uguali(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int confrontaSenzaMaiuscole(QStringView a, QStringView b) {
    if (const int r = confrontaPrimario(a, b))
        return r;
    return a.compare(b, Qt::CaseInsensitive);
}

char16_t chiavePrimaria(char16_t c) {
    return chiavi()[c];
}

void Prefissi::segna(QStringView testo) {
    const auto& k = chiavi();
    for (const QChar c : testo.first(std::min(testo.size(), caratteriSegnati)))
        rango[k[c.unicode()]] = 1;
}

void Prefissi::numera() {
    // Upper and lower case share a key, so fewer than 65536 keys differ: with 0 kept
    // for the end of a text the numbers fit in 16 bits.
    quint16 numero = 0;
    for (quint16& r : rango)
        if (r)
            r = ++numero;
    bitPerCarattere = numero <= 255 ? 8 : 16;
}

Prefissi::Chiave Prefissi::di(QStringView testo) const {
    const auto& k = chiavi();
    const int perNumero = 64 / bitPerCarattere;
    Chiave chiave{};
    for (int i = 0; i < 3 * perNumero; ++i) {
        const quint64 r = i < testo.size() ? rango[k[testo[i].unicode()]] : 0;
        chiave[i / perNumero] = (chiave[i / perNumero] << bitPerCarattere) | r;
    }
    return chiave;
}

int confronta(QStringView a, QStringView b) {
    if (const int r = confrontaSenzaMaiuscole(a, b))
        return r;
    return a.compare(b, Qt::CaseSensitive);
}

} // namespace OrdineContatti

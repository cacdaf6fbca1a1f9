#include "lists/ricerca.h"

#include "platform/servizio/formati_italiani.h"

#include <array>
#include <memory>
#include <vector>

namespace {

// Lower case of every UTF-16 unit, built once, so that a search through a million lines
// allocates nothing.
const std::array<char16_t, 0x10000>& minuscole() {
    static const auto tabella = [] {
        auto t = std::make_unique<std::array<char16_t, 0x10000>>();
        for (std::size_t c = 0; c < t->size(); ++c) {
            const auto u = static_cast<char16_t>(c);
            (*t)[c] = (u >= 0xD800 && u <= 0xDFFF) ? u : QChar(u).toLower().unicode();
        }
        return t;
    }();
    return *tabella;
}

template <class Testo>
bool contiene(Testo riga, QStringView cercato, const std::array<char16_t, 0x10000>& m) {
    const qsizetype ultima = riga.size() - cercato.size();
    const char16_t primo = cercato[0].unicode();
    for (qsizetype i = 0; i <= ultima; ++i) {
        if (m[unitaDi(riga[i])] != primo)
            continue;
        qsizetype j = 1;
        while (j < cercato.size() && m[unitaDi(riga[i + j])] == cercato[j].unicode())
            ++j;
        if (j == cercato.size())
            return true;
    }
    return false;
}

// Past this length a line is searched in linear time: the plain scan above, fastest on
// contact-sized lines, could take the line's length times the text's on a hostile one.
constexpr qsizetype rigaLunga = 1 << 16;

// For each prefix of the text, the length of its longest proper border (Knuth, Morris,
// Pratt).
std::vector<qsizetype> bordi(QStringView cercato) {
    std::vector<qsizetype> b(std::size_t(cercato.size()), 0);
    for (qsizetype i = 1, k = 0; i < cercato.size(); ++i) {
        while (k > 0 && cercato[i] != cercato[k])
            k = b[std::size_t(k - 1)];
        if (cercato[i] == cercato[k])
            ++k;
        b[std::size_t(i)] = k;
    }
    return b;
}

template <class Testo>
bool contieneLineare(Testo riga, QStringView cercato, const std::vector<qsizetype>& b,
                     const std::array<char16_t, 0x10000>& m) {
    qsizetype j = 0;
    for (const auto c : riga) {
        const char16_t u = m[unitaDi(c)];
        while (j > 0 && u != cercato[j].unicode())
            j = b[std::size_t(j - 1)];
        if (u == cercato[j].unicode() && ++j == cercato.size())
            return true;
    }
    return false;
}

} // namespace

namespace Ricerca {

QString minuscolo(const QString& testo) {
    return FormatiItaliani::minuscolo(testo);
}

qsizetype trova(const RigheContatti& righe, const QString& cercatoMinuscolo, qsizetype da) {
    if (cercatoMinuscolo.isEmpty())
        return da < righe.size() ? std::max<qsizetype>(da, 0) : -1;
    const auto& m = minuscole();
    std::vector<qsizetype> b;
    return righe.visita([&](const auto& testi) -> qsizetype {
        for (qsizetype r = std::max<qsizetype>(da, 0); r < righe.size(); ++r) {
            righe.anticipa(r + RigheContatti::anticipo);
            const auto riga = testi[r];
            if (riga.size() < rigaLunga) {
                if (contiene(riga, cercatoMinuscolo, m))
                    return r;
                continue;
            }
            if (b.empty())
                b = bordi(cercatoMinuscolo);
            if (contieneLineare(riga, cercatoMinuscolo, b, m))
                return r;
        }
        return -1;
    });
}

} // namespace Ricerca

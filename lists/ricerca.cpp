#include "lists/ricerca.h"

#include "lists/otto_byte.h"
#include "platform/servizio/formati_italiani.h"

#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <type_traits>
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

// In one byte a character the first character of the text is looked for eight bytes at a
// time, among the bytes whose lower case it is: two for a letter, one for most others.
class Iniziali {
public:
    Iniziali(char16_t primo, const std::array<char16_t, 0x10000>& m) {
        for (int b = 0; b < 0x100; ++b)
            if (m[static_cast<std::size_t>(b)] == primo) {
                if (quanti == static_cast<int>(byte.size()))
                    ogniByte = true;
                else
                    byte[static_cast<std::size_t>(quanti++)] = static_cast<unsigned char>(b);
            }
    }
    // The bytes at p that may start the text, marked as byteUguali() marks them.
    quint64 in(const char* p) const {
        if (ogniByte)
            return OttoByte::ripetuto(0x80);
        quint64 otto;
        std::memcpy(&otto, p, 8);
        quint64 segni = 0;
        for (int k = 0; k < quanti; ++k)
            segni |= OttoByte::byteUguali(otto, byte[static_cast<std::size_t>(k)]);
        return segni;
    }

private:
    std::array<unsigned char, 4> byte{};
    int quanti = 0;
    // More bytes than it keeps: every byte is a candidate.
    bool ogniByte = false;
};

bool contiene(QLatin1StringView riga, QStringView cercato, const std::array<char16_t, 0x10000>& m,
              const Iniziali& iniziali) {
    const char* const p = riga.latin1();
    const qsizetype ultima = riga.size() - cercato.size();
    for (qsizetype i = 0; i <= ultima; ++i) {
        if (riga.size() - i >= 8) {
            const quint64 segni = iniziali.in(p + i);
            if (segni == 0) {
                i += 7;
                continue;
            }
            i += std::countr_zero(segni) / 8;
            if (i > ultima)
                return false;
        } else if (m[static_cast<unsigned char>(p[i])] != cercato[0].unicode()) {
            continue;
        }
        qsizetype j = 1;
        while (j < cercato.size() &&
               m[static_cast<unsigned char>(p[i + j])] == cercato[j].unicode())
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
    const Iniziali iniziali(cercatoMinuscolo[0].unicode(), m);
    return righe.visita([&](const auto& testi) -> qsizetype {
        for (qsizetype r = std::max<qsizetype>(da, 0); r < righe.size(); ++r) {
            righe.anticipa(r + RigheContatti::anticipo);
            const auto riga = testi[r];
            if (riga.size() < rigaLunga) {
                bool trovato = false;
                if constexpr (std::is_same_v<decltype(riga), const QLatin1StringView>)
                    trovato = contiene(riga, cercatoMinuscolo, m, iniziali);
                else
                    trovato = contiene(riga, cercatoMinuscolo, m);
                if (trovato)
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

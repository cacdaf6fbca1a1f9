#include "lists/ricerca.h"

#include "platform/formati_italiani.h"

#include <array>
#include <memory>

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

bool contiene(QStringView riga, QStringView cercato, const std::array<char16_t, 0x10000>& m) {
    const qsizetype ultima = riga.size() - cercato.size();
    const char16_t primo = cercato[0].unicode();
    for (qsizetype i = 0; i <= ultima; ++i) {
        if (m[riga[i].unicode()] != primo)
            continue;
        qsizetype j = 1;
        while (j < cercato.size() && m[riga[i + j].unicode()] == cercato[j].unicode())
            ++j;
        if (j == cercato.size())
            return true;
    }
    return false;
}

} // namespace

namespace Ricerca {

QString minuscolo(const QString& testo) {
    return FormatiItaliani::minuscolo(testo);
}

qsizetype trova(const QStringList& righe, const QString& cercatoMinuscolo, qsizetype da) {
    if (cercatoMinuscolo.isEmpty())
        return da < righe.size() ? std::max<qsizetype>(da, 0) : -1;
    const auto& m = minuscole();
    for (qsizetype r = std::max<qsizetype>(da, 0); r < righe.size(); ++r)
        if (contiene(righe[r], cercatoMinuscolo, m))
            return r;
    return -1;
}

} // namespace Ricerca

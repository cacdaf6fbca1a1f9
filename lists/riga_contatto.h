#pragma once

#include "platform/file/codifica_testo.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <algorithm>

// The UTF-16 unit of a character of either form of a line.
constexpr char16_t unitaDi(char c) {
    return static_cast<unsigned char>(c);
}
constexpr char16_t unitaDi(QLatin1Char c) {
    return c.unicode();
}
constexpr char16_t unitaDi(QChar c) {
    return c.unicode();
}

// The text of one line of a list, as the list holds it: one byte a character (Latin-1)
// when every letter of the list fits in one, as in most Italian lists, UTF-16 otherwise.
// A view, valid until the next change of the lines it comes from.
class RigaContatto {
public:
    constexpr RigaContatto() = default;
    constexpr RigaContatto(QLatin1StringView testo) // NOLINT: a view of a text is a line
        : dati(testo.latin1()), lunghezza(testo.size()), stretta(true) {}
    constexpr RigaContatto(QStringView testo) // NOLINT: as above
        : dati(testo.utf16()), lunghezza(testo.size()), stretta(false) {}
    RigaContatto(const QString& testo) // NOLINT: as above
        : RigaContatto(QStringView(testo)) {}
    template <std::size_t n>
    constexpr RigaContatto(const char16_t (&testo)[n]) // NOLINT: as above
        : RigaContatto(QStringView(testo)) {}

    constexpr qsizetype size() const { return lunghezza; }
    constexpr bool isEmpty() const { return lunghezza == 0; }
    constexpr bool isLatin1() const { return stretta; }

    // f(QLatin1StringView) or f(QStringView), as the text is held.
    template <class F> constexpr decltype(auto) visita(F&& f) const {
        if (stretta)
            return f(QLatin1StringView(static_cast<const char*>(dati), lunghezza));
        return f(QStringView(static_cast<const char16_t*>(dati), lunghezza));
    }

    QString toString() const {
        return visita([](auto t) { return t.toString(); });
    }
    // The first n characters, one fewer where the cut would split a surrogate pair.
    RigaContatto primi(qsizetype n) const {
        if (stretta)
            return QLatin1StringView(static_cast<const char*>(dati), std::min(n, lunghezza));
        return CodificaTesto::primi(QStringView(static_cast<const char16_t*>(dati), lunghezza), n);
    }
    // Whether every character fits in one byte.
    bool inUnByte() const {
        return stretta || std::all_of(static_cast<const char16_t*>(dati),
                                      static_cast<const char16_t*>(dati) + lunghezza,
                                      [](char16_t c) { return c < 0x100; });
    }

    friend bool operator==(RigaContatto a, RigaContatto b) {
        if (a.size() != b.size())
            return false;
        return a.visita([&](auto x) { return b.visita([&](auto y) { return x == y; }); });
    }

private:
    const void* dati = nullptr;
    qsizetype lunghezza = 0;
    bool stretta = true;
};

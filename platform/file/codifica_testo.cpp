#include "platform/file/codifica_testo.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Bytes 0x80..0x9F of Windows-1252. The five bytes the code page leaves undefined
// map to the C1 control of the same value, so every byte has a character.
constexpr std::array<char16_t, 32> altiWindows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte for a character, or -1 when Windows-1252 cannot hold it.
int byteWindows1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (std::size_t i = 0; i < altiWindows1252.size(); ++i)
        if (altiWindows1252[i] == c)
            return static_cast<int>(0x80 + i);
    return -1;
}

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF) holding at
// least one multi-byte sequence.
bool utf8ConNonAscii(QByteArrayView byte) {
    const auto* p = reinterpret_cast<const unsigned char*>(byte.data());
    const auto* const fine = p + byte.size();
    bool nonAscii = false;
    while (p < fine) {
        // Eight ASCII bytes at a time, as most of a text is.
        if (fine - p >= 8) {
            quint64 otto;
            std::memcpy(&otto, p, 8);
            if ((otto & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        nonAscii = true;
        int seguito = 0;
        unsigned char minimo = 0x80, massimo = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            seguito = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            seguito = 2;
            if (c == 0xE0)
                minimo = 0xA0;
            else if (c == 0xED)
                massimo = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            seguito = 3;
            if (c == 0xF0)
                minimo = 0x90;
            else if (c == 0xF4)
                massimo = 0x8F;
        } else {
            return false;
        }
        if (fine - p <= seguito)
            return false;
        if (p[1] < minimo || p[1] > massimo)
            return false;
        for (int k = 2; k <= seguito; ++k)
            if ((p[k] & 0xC0) != 0x80)
                return false;
        p += seguito + 1;
    }
    return nonAscii;
}

} // namespace

namespace CodificaTesto {

QStringView primi(QStringView testo, qsizetype n) {
    if (n > 0 && testo.size() > n && testo[n - 1].isHighSurrogate() && testo[n].isLowSurrogate())
        return testo.first(n - 1);
    return testo.left(n);
}

char16_t carattereWindows1252(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? altiWindows1252[byte - 0x80] : byte;
}

QString daWindows1252(QByteArrayView byte) {
    // Outside 0x80..0x9F Windows-1252 is Latin-1, which Qt converts fastest.
    QString testo = QString::fromLatin1(byte);
    for (QChar& c : testo)
        if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
            c = QChar(carattereWindows1252(static_cast<unsigned char>(c.unicode())));
    return testo;
}

QByteArrayView marca(Codifica codifica) {
    return codifica == Codifica::Utf8ConMarca ? QByteArrayView("\xEF\xBB\xBF") : QByteArrayView();
}

QByteArrayView senzaMarca(QByteArrayView byte, Codifica codifica) {
    return byte.sliced(marca(codifica).size());
}

Codifica conMarcaSeServe(QStringView inizio, Codifica codifica) {
    return codifica == Codifica::Utf8 && inizio.startsWith(QChar(0xFEFF)) ? Codifica::Utf8ConMarca
                                                                          : codifica;
}

Codifica rileva(QByteArrayView byte) {
    // The mark is itself valid UTF-8, so only a file valid as a whole has one.
    if (!utf8ConNonAscii(byte))
        return Codifica::Windows1252;
    return byte.startsWith(marca(Codifica::Utf8ConMarca)) ? Codifica::Utf8ConMarca : Codifica::Utf8;
}

QString decodificaCome(QByteArrayView byte, Codifica codifica) {
    if (codifica == Codifica::Windows1252)
        return daWindows1252(byte);
    // The mark is taken off by the caller; a U+FEFF left is a character of the text.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(byte);
}

TestoDecodificato decodifica(QByteArrayView byte) {
    const Codifica codifica = rileva(byte);
    return {decodificaCome(senzaMarca(byte, codifica), codifica), codifica};
}

namespace {

char* inWindows1252(QStringView testo, char* destinazione) {
    const char16_t* const unita = testo.utf16();
    const qsizetype n = testo.size();
    // Contact lists are mostly ASCII: a plain copy first, which the compiler turns into
    // wide moves, and the character table only for a text that needs it.
    char16_t tutte = 0;
    for (qsizetype i = 0; i < n; ++i) {
        destinazione[i] = static_cast<char>(unita[i]);
        tutte |= unita[i];
    }
    if (tutte >= 0x80)
        for (qsizetype i = 0; i < n; ++i) {
            const int b = byteWindows1252(unita[i]);
            if (b < 0)
                return nullptr;
            destinazione[i] = static_cast<char>(b);
        }
    return destinazione + n;
}

} // namespace

char* codificaIn(QLatin1StringView testo, Codifica codifica, char* destinazione) {
    const auto* const byte = reinterpret_cast<const unsigned char*>(testo.data());
    const qsizetype n = testo.size();
    if (codifica == Codifica::Windows1252) {
        // Windows-1252 is Latin-1 but for 0x80..0x9F, where it holds five C1 controls only.
        // The copy and the test in one loop, which the compiler turns into wide moves.
        unsigned char tutti = 0;
        for (qsizetype i = 0; i < n; ++i) {
            destinazione[i] = static_cast<char>(byte[i]);
            tutti |= byte[i];
        }
        if (tutti >= 0x80)
            for (qsizetype i = 0; i < n; ++i)
                if (byteWindows1252(byte[i]) != byte[i])
                    return nullptr;
        return destinazione + n;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = byte[i];
        if (c < 0x80) {
            *destinazione++ = static_cast<char>(c);
        } else {
            *destinazione++ = static_cast<char>(0xC0 | (c >> 6));
            *destinazione++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return destinazione;
}

char* codificaIn(QStringView testo, Codifica codifica, char* destinazione) {
    if (codifica == Codifica::Windows1252)
        return inWindows1252(testo, destinazione);
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    return utf8.appendToBuffer(destinazione, testo);
}

void ControlloUtf8Apparente::aggiungi(QByteArrayView pezzo) {
    if (!valido)
        return;
    unsigned char tutti = 0;
    for (const char c : pezzo)
        tutti |= static_cast<unsigned char>(c);
    if (tutti < 0x80)
        return;
    nonAscii = true;
    valido = utf8ConNonAscii(pezzo);
}

QByteArray codifica(QStringView testo, Codifica preferita) {
    preferita = conMarcaSeServe(testo, preferita);
    const QByteArrayView m = marca(preferita);
    QByteArray byte(m.size() + testo.size() * byteMassimiPerUnita(preferita), Qt::Uninitialized);
    std::copy(m.begin(), m.end(), byte.data());
    const char* const fine = codificaIn(testo, preferita, byte.data() + m.size());
    if (!fine)
        return codifica(testo, Codifica::Utf8);
    byte.truncate(fine - byte.constData());
    if (preferita == Codifica::Windows1252 && rileva(byte) != Codifica::Windows1252)
        return codifica(testo, Codifica::Utf8);
    return byte;
}

} // namespace CodificaTesto

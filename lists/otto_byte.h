#pragma once

#include <QtGlobal>

// Eight bytes of a text looked at together, in one 64-bit number (little-endian: the
// first byte is the lowest).
namespace OttoByte {

constexpr quint64 ripetuto(unsigned char b) {
    return 0x0101010101010101ULL * b;
}

// Whether any of the eight bytes of x is 0.
constexpr bool conByteZero(quint64 x) {
    return ((x - ripetuto(1)) & ~x & ripetuto(0x80)) != 0;
}

// 0x80 in each of the eight bytes of x that is b, 0 in the others; exact, unlike the test
// for any such byte above.
constexpr quint64 byteUguali(quint64 x, unsigned char b) {
    const quint64 t = x ^ ripetuto(b);
    return ~(((t & ripetuto(0x7F)) + ripetuto(0x7F)) | t) & ripetuto(0x80);
}

// How many bytes byteUguali() marked.
constexpr qsizetype marcati(quint64 m) {
    return static_cast<qsizetype>(((m >> 7) * ripetuto(1)) >> 56);
}

} // namespace OttoByte

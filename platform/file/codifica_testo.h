#pragma once

#include <QByteArray>
#include <QString>

// The encodings a text file of the program can have: UTF-8 with or without the
// byte-order mark at its start. Files of other programs are read as their bytes say;
// files the program wrote read back byte for byte.
enum class Codifica { Windows1252, Utf8, Utf8ConMarca };

struct TestoDecodificato {
    QString testo;
    Codifica codifica;
};

namespace CodificaTesto {

// Valid UTF-8 holding at least one non-ASCII character is UTF-8; anything else is
// Windows-1252, one character per byte. A byte-order mark at the start of UTF-8 is the
// file's encoding mark, not a character of its text.
TestoDecodificato decodifica(QByteArrayView byte);
// The encoding decodifica() would choose, and the decoding in a given encoding of the
// bytes after the mark, for callers that decode a large file piece by piece.
Codifica rileva(QByteArrayView byte);
QString decodificaCome(QByteArrayView byte, Codifica codifica);

// The bytes a file in this encoding starts with: EF BB BF for UTF-8 with its mark.
QByteArrayView marca(Codifica codifica);
QByteArrayView senzaMarca(QByteArrayView byte, Codifica codifica);
// UTF-8 text that begins with U+FEFF is written after a mark, or reading would take its
// first character for the mark.
Codifica conMarcaSeServe(QStringView inizio, Codifica codifica);

// The first n units of a text, one fewer where the cut would split a character written
// as a surrogate pair, which no encoding could then write.
QStringView primi(QStringView testo, qsizetype n);

QString daWindows1252(QByteArrayView byte);
char16_t carattereWindows1252(unsigned char byte);

// Encodes in the given encoding, mark included; a text that Windows-1252 cannot hold,
// or whose Windows-1252 bytes would read back as UTF-8, is written as UTF-8 instead, so
// that it always reads back as it was.
QByteArray codifica(QStringView testo, Codifica preferita);

// Follows the bytes of a Windows-1252 file while they are written, in pieces that end
// between characters (lines do): tells whether the whole file would read back as UTF-8,
// as a few accented letters in a row can. Such a file is written as UTF-8 instead.
class ControlloUtf8Apparente {
public:
    void aggiungi(QByteArrayView pezzo);
    bool sembraUtf8() const { return valido && nonAscii; }

private:
    bool valido = true;
    bool nonAscii = false;
};

// At most this many bytes for each UTF-16 unit of a text, in the given encoding.
constexpr qsizetype byteMassimiPerUnita(Codifica codifica) {
    return codifica == Codifica::Windows1252 ? 1 : 3;
}

// Writes the text in `codifica`, without the mark, at `destinazione`, which has room for
// byteMassimiPerUnita(codifica) bytes per unit; returns the end of what it wrote, or
// nullptr when Windows-1252 cannot hold the text (what was written then means nothing).
char* codificaIn(QStringView testo, Codifica codifica, char* destinazione);
char* codificaIn(QLatin1StringView testo, Codifica codifica, char* destinazione);

} // namespace CodificaTesto

#pragma once

#include <QByteArray>
#include <QString>

// The two encodings a text file of the program can have. Files of other programs
// are read as their bytes say; files the program wrote read back byte for byte.
enum class Codifica { Windows1252, Utf8 };

struct TestoDecodificato {
    QString testo;
    Codifica codifica;
};

namespace CodificaTesto {

// Valid UTF-8 holding at least one non-ASCII character is UTF-8; anything else is
// Windows-1252, one character per byte.
TestoDecodificato decodifica(QByteArrayView byte);
// The encoding decodifica() would choose, and the decoding in a given encoding, for
// callers that decode a large file piece by piece.
Codifica rileva(QByteArrayView byte);
QString decodificaCome(QByteArrayView byte, Codifica codifica);

// The first n units of a text, one fewer where the cut would split a character written
// as a surrogate pair, which no encoding could then write.
QStringView primi(QStringView testo, qsizetype n);

QString daWindows1252(QByteArrayView byte);

// Encodes in the given encoding; a text that Windows-1252 cannot hold, or whose
// Windows-1252 bytes would read back as UTF-8, is written as UTF-8 instead, so that it
// always reads back as it was.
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
    return codifica == Codifica::Utf8 ? 3 : 1;
}

// Writes the text in `codifica` at `destinazione`, which has room for
// byteMassimiPerUnita(codifica) bytes per unit; returns the end of what it wrote, or
// nullptr when Windows-1252 cannot hold the text (what was written then means nothing).
char* codificaIn(QStringView testo, Codifica codifica, char* destinazione);

} // namespace CodificaTesto

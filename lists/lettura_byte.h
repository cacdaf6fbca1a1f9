#pragma once

#include "lists/file_elenco.h"

#include <QByteArrayView>

namespace FileElenchi {

// Calls `fai` with each line of a text: lines end at CR LF, CR or LF; a last line
// without a break is a line; a break at the very end makes no empty line.
template <class Fai> void perOgniRiga(QByteArrayView byte, Fai fai) {
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < byte.size(); ++i) {
        const char c = byte[i];
        if (c != '\r' && c != '\n')
            continue;
        fai(byte.sliced(inizio, i - inizio));
        if (c == '\r' && i + 1 < byte.size() && byte[i + 1] == '\n')
            ++i;
        inizio = i + 1;
    }
    if (inizio < byte.size())
        fai(byte.sliced(inizio));
}

// The filtered or the plain reading of the lines of a Windows-1252 text into an empty
// list, done on the bytes: the same result as decoding every line and reading them.
Conteggi letturaWindows1252(QByteArrayView byte, ModelloContatti& vuoto, bool filtrata);

} // namespace FileElenchi

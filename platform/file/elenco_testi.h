#pragma once

#include <QStringList>

// Look-ups by text in the program's plain string lists: insertion order, duplicates allowed,
// the first entry equal without regard to case is the one found.
namespace ElencoTesti {

// Index of the first entry equal to `testo` without regard to case, or -1. An entry
// that is exactly `testo` comes first: of two entries that differ only in case, the one
// the user chose is the one found.
qsizetype indice(const QStringList& elenco, const QString& testo);
// Removes the entry that indice() finds, if any.
void rimuoviPrimo(QStringList& elenco, const QString& testo);

} // namespace ElencoTesti

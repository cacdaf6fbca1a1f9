#pragma once

#include <QStringList>

// The sixteen most recent notes, newest first, empty texts for free places.
namespace AppuntiRecenti {

inline constexpr int numero = 16;

// The note becomes the most recent: moved to the front when present (without regard to
// case), else inserted there, pushing the last entry out. A path that a value of the
// settings file cannot hold (a line break in a file name) is not recorded: the list
// stays as it was.
void registra(QStringList& recenti, const QString& percorso);
// Drops entry i; the entries behind it move up and an empty one closes the list.
void rimuovi(QStringList& recenti, qsizetype i);
// The caption of the item at position i: "1".."9", "A".."G", a blank, the path.
QString didascalia(qsizetype i, const QString& percorso);

} // namespace AppuntiRecenti

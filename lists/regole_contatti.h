#pragma once

#include "lists/riga_contatto.h"

#include <QString>

class ModelloContatti;

// The entry rules of a contact typed by the user.
namespace RegoleContatti {

inline constexpr qsizetype lunghezzaMassima = 120;

// The text as it is stored: cut to its first 120 characters, or 119 where the cut would
// split a character written as a surrogate pair.
RigaContatto memorizzato(RigaContatto testo);
QString taglia(const QString& testo);
// A contact is one line: it never holds a line break or a NUL.
bool testoValido(const QString& testo);
// An equal line is already in the list, for the text as typed or as it will be
// stored; `esclusa` is the selected line of a modification, which does not count.
bool duplicato(const ModelloContatti& elenco, const QString& testo, qsizetype esclusa = -1);

// Where the selection goes after the line at `rimossa` was removed: the line before
// it, the new first line when it was the first, nothing (-1) in an empty list.
qsizetype selezioneDopoRimozione(qsizetype rimossa, qsizetype righeRimaste);

} // namespace RegoleContatti

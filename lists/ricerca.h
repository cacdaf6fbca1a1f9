#pragma once

#include "lists/righe_contatti.h"

// Finding a text inside contact lines: without regard to case, anywhere in the line.
namespace Ricerca {

// The text as it is searched and kept: lower case by the Italian rules.
QString minuscolo(const QString& testo);
// Row of the first line from `da` on that holds `cercatoMinuscolo`, or -1.
qsizetype trova(const RigheContatti& righe, const QString& cercatoMinuscolo, qsizetype da = 0);

} // namespace Ricerca

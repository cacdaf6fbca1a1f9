#pragma once

#include "platform/servizio/errore.h"

// A file that could not be read or written: the message always names the file.
namespace ErroreFile {

enum class Operazione { Lettura, Scrittura };

// "Impossibile leggere il file "<path>". <motivo>"
[[noreturn]] void fallita(Operazione operazione, const QString& percorso, const QString& motivo);

// A system call on the file that failed with `numero` (errno).
[[noreturn]] void sistema(Operazione operazione, const QString& percorso, int numero);
// Something other than a regular file at the path: `modo` is its st_mode.
[[noreturn]] void nonUnFile(Operazione operazione, const QString& percorso, unsigned modo);
// A file of `dimensione` bytes (below 0: grown past the limit while read) over the
// `massimo` bytes that can be read.
[[noreturn]] void troppoGrande(Operazione operazione, const QString& percorso, qint64 dimensione,
                               qint64 massimo);

// A file of more lines than can be read.
[[noreturn]] void troppeRighe(const QString& percorso, qint64 righe, qint64 massimo);

} // namespace ErroreFile

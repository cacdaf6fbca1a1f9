#pragma once

#include "frame/stato_condiviso.h"

class FileProfilo;
class QDir;

// The passes over the settings file: the start-up reading, the writing of reminders and
// recent notes, the recording of the default lists. Each takes a time that grows with the
// file's size, never with its square. A refused write raises the file's error; the
// reading still leaves slRecenti with 16 entries.
//
// An entry that a value of the file cannot hold (a line break, a NUL) never makes a pass
// fail for the others: the pass leaves it out, does all the rest, and then raises one
// error that names every entry left out.
namespace PassiImpostazioni {

void lettura(FileProfilo& file, StatoCondiviso& stato);
// The default lists that the reading puts in slPredefiniti: the paths of "Elenchi", as
// written, whose files exist and are not folders, a relative one resolved in `cartella`.
// Reads and writes nothing else.
QStringList predefiniti(const FileProfilo& file, const QDir& cartella);
void scrittura(FileProfilo& file, const StatoCondiviso& stato);
// Deletes the keys File1..Fk of "Elenchi" (k the number of its keys) and writes `percorsi`
// as File1, File2... in their order; slPredefiniti becomes the paths written, once they
// are in the file.
void registraPredefiniti(FileProfilo& file, StatoCondiviso& stato, const QStringList& percorsi);

} // namespace PassiImpostazioni

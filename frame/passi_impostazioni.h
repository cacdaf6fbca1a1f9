#pragma once

#include "cornice/stato_condiviso.h"
#include "frame/unione_impostazioni.h"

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

// `base`, when given, becomes what was read of the sections another writer may change too.
void lettura(FileProfilo& file, StatoCondiviso& stato, BaseImpostazioni* base = nullptr);
// The default lists that the reading puts in slPredefiniti: the paths of "Elenchi", as
// written, whose files exist and are not folders, a relative one resolved in `cartella`.
// Reads and writes nothing else.
QStringList predefiniti(const FileProfilo& file, const QDir& cartella);
// Writes the reminders and the recent notes. Given a `base`, over the file as it is now:
// what another writer changed there since the base is merged into slPromemoria and
// slRecenti first, and the base becomes what the file then holds.
void scrittura(FileProfilo& file, StatoCondiviso& stato, BaseImpostazioni* base = nullptr);
// Deletes the keys File1..Fk of "Elenchi" (k the number of its keys) and writes `percorsi`
// as File1, File2... in their order; slPredefiniti becomes the paths written, once they
// are in the file.
void registraPredefiniti(FileProfilo& file, StatoCondiviso& stato, const QStringList& percorsi);

} // namespace PassiImpostazioni

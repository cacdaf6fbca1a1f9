#pragma once

#include "frame/stato_condiviso.h"

class FileProfilo;

// The start-up reading and the shut-down writing of the settings file. A refused
// write raises the file's error; the reading still leaves slRecenti with 16 entries.
namespace PassiImpostazioni {

inline constexpr int numeroRecenti = 16;

void lettura(FileProfilo& file, StatoCondiviso& stato);
void scrittura(FileProfilo& file, const StatoCondiviso& stato);

} // namespace PassiImpostazioni

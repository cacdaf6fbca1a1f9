#pragma once

#include <QString>

// The names of the settings file's sections and keys, for every pass that reads or writes
// the file.
namespace NomiImpostazioni {

// The default lists, as keys File1..Fn.
inline const QString elenchi = QStringLiteral("Elenchi");
// The pending reminders, one key=value line each.
inline const QString promemoria = QStringLiteral("Promemoria");
// The repetitions of the reminders that repeat, one line each; written only when some
// reminder repeats or the file already has the section.
inline const QString ripetizioni = QStringLiteral("Ripetizioni");
// The recent notes, as keys File1..File16.
inline const QString recenti = QStringLiteral("Recenti");
// Written and deleted again, it leaves the header of "Promemoria" with no key under it.
inline const QString primoEvento = QStringLiteral("Evento1");

// The key of the k-th path of "Elenchi" and of "Recenti", counting from 1.
inline QString chiaveFile(qsizetype k) {
    return QStringLiteral("File%1").arg(k);
}

} // namespace NomiImpostazioni

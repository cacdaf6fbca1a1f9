#pragma once

#include <QStringList>

// What this copy of the program last read from or wrote to the sections of the settings
// file that another writer (a second computer through a sync tool, another program) may
// change too: the base against which both sides' changes are told.
struct BaseImpostazioni {
    bool letta = false;
    QStringList promemoria;  // "key=value", as the section holds them
    QStringList recenti;     // the 16 entries
    QStringList ripetizioni; // "key=value", as the section holds them
};

// The three-way merges of those sections: what the other writer changed since the base
// joins what this copy changed since, and when the other writer changed nothing the
// result is this copy's own, exactly.
namespace UnioneImpostazioni {

// The schedule `nostre` once the section "Promemoria" went from `base` to `loro`: the
// reminders the other writer added are appended, in its order, unless this copy added the
// same; those it removed leave the schedule; this copy's own additions and removals stay.
// Reminders of one minute, which the file joins in one line, count one by one.
QStringList promemoria(const QStringList& nostre, const QStringList& base, const QStringList& loro);

// The lines `nostre` of a section whose every line stands for itself, once the section
// went from `base` to `loro`: the other writer's removals and additions join this copy's.
QStringList righe(const QStringList& nostre, const QStringList& base, const QStringList& loro);

// The recent notes `nostre` once the section "Recenti" went from `base` to `loro`: this
// copy's in their order, then the other writer's that this copy has not, 16 in all, the
// free places at the end.
QStringList recenti(const QStringList& nostre, const QStringList& base, const QStringList& loro);

} // namespace UnioneImpostazioni

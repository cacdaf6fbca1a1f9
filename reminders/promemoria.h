#pragma once

#include <QDateTime>
#include <QStringList>

// A reminder is one line "<key>=<message>"; the key is its due moment to the minute in
// the Italian formats, "16/06/2006 9.05".
namespace Promemoria {

inline constexpr qsizetype lunghezzaMassima = 120;

QString chiave(const QDateTime& momento);
QString chiaveDi(const QString& riga);    // before the first "="
QString messaggioDi(const QString& riga); // after the first "="

// A day and a time of day on the local clock.
struct Orario {
    QDate data;
    QTime ora;
};

// What a key names, 10 seconds into its minute; raises an error with an Italian message
// when the key cannot be read.
Orario leggiChiave(const QString& chiave);
// The moments that a day and a time of day name, earliest first: one; two in the hour that
// the end of summer time repeats; in the hour that its start skips, none of its own, so the
// same minute of the hour after, as a clock put forward shows it.
QList<QDateTime> momenti(const Orario& orario);
// The first of those moments later than `dopo`; the first of all when none is, so that only
// a time that has passed in every moment it names counts as expired.
QDateTime momentoDopo(const Orario& orario, const QDateTime& dopo);
// Pending while its moment is strictly later than now.
bool inAttesa(const QDateTime& momento, const QDateTime& adesso);

// Milliseconds from `adesso` to the next tick of the reminder timer, which falls just after
// the start of each minute of the clock; the timer asks again at every tick, so that it never
// drifts from the minutes of the clock.
int attesaDelTick(const QDateTime& adesso);

// The frame caption for n pending reminders.
QString didascaliaCornice(qsizetype n);
// The start-up notice of a reminder that expired while the program was not running.
QString avvisoScadenza(const QString& riga, QDate oggi);

} // namespace Promemoria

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

// The moment a key stands for, 10 seconds into its minute; raises an error with an
// Italian message when the key cannot be read.
QDateTime momentoDaChiave(const QString& chiave);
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

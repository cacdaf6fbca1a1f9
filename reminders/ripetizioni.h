#pragma once

#include "reminders/promemoria.h"

#include <QSet>
#include <QStringList>

#include <optional>

// A reminder that repeats keeps its pending line "<key>=<message>" as every reminder does;
// its repetition is a line of its own, in a section of its own of the settings file:
//
//     <key>=<period> <first key> <message>
//
// for example "17/12/2027 9.00=anno 17/12/2026 9.00 Compleanno di Anna". The key and the
// message name the pending line it belongs to; the first key is the moment from which
// the series is counted, so that a reminder of the 31st comes back on the 31st after a
// shorter month, and one put off comes back at its usual time.
namespace Ripetizioni {

enum class Periodo { Mai, Giorno, Settimana, Mese, Anno };

struct Ripetizione {
    Periodo periodo = Periodo::Mai;
    Promemoria::Orario prima;
};

// "ogni anno", as the editor and the manager show it; empty for Mai.
QString descrizione(Periodo periodo);

// The repetition line of the pending line `riga`.
QString riga(const QString& promemoria, const Ripetizione& ripetizione);
// The repetition of the pending line among `righe`; none when it does not repeat.
std::optional<Ripetizione> di(const QStringList& righe, const QString& promemoria);
// Takes away the repetition of the pending line, if any.
void togli(QStringList& righe, const QString& promemoria);
// The repetition lines that belong to a line of `promemoria`, the others left out.
QStringList soloDi(const QStringList& righe, const QStringList& promemoria);
// The pending lines that the repetition lines belong to.
QSet<QString> ripetuti(const QStringList& righe);

// The day of the n-th repetition after `prima`: the 31st of a month falls on the last
// day of a shorter month, 29 February on 28 February of other years.
QDate giorno(QDate prima, Periodo periodo, qint64 n);
// The first moment of the series that is later than `dopo`.
QDateTime prossimo(const Ripetizione& ripetizione, const QDateTime& dopo);

} // namespace Ripetizioni

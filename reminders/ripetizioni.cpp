/*
 * Keeps the repetitions of reminders as text lines beside the reminder lines and works out when a
 * repeating one is next due. A repetition line carries the key and message of its reminder, with
 * the period and the first moment of the series between them. The searches and filters parse each
 * line again and match it by key and message, so a reminder that moves needs its line rewritten.
 * The lists belong to the callers, and dates are counted from the first moment, not from the last
 * alert.
 */
#include "reminders/ripetizioni.h"

#include <array>

namespace Ripetizioni {

namespace {

struct Nome {
    Periodo periodo;
    QLatin1String nelFile;
    QLatin1String descrizione;
};

constexpr std::array<Nome, 4> nomi{{
    {Periodo::Giorno, QLatin1String("giorno"), QLatin1String("ogni giorno")},
    {Periodo::Settimana, QLatin1String("settimana"), QLatin1String("ogni settimana")},
    {Periodo::Mese, QLatin1String("mese"), QLatin1String("ogni mese")},
    {Periodo::Anno, QLatin1String("anno"), QLatin1String("ogni anno")},
}};

struct Letta {
    QString chiave;
    Ripetizione ripetizione;
    QString messaggio;
};

// A line written by hand or by another version that cannot be read repeats nothing.
std::optional<Letta> leggi(const QString& testo) {
    const QString chiave = Promemoria::chiaveDi(testo);
    const QStringList parti = Promemoria::messaggioDi(testo).split(QLatin1Char(' '));
    // Period, day and time are required; the message may be empty.
    if (parti.size() < 3)
        return std::nullopt;
    for (const Nome& nome : nomi) {
        if (parti[0] != nome.nelFile)
            continue;
        try {
            const Promemoria::Orario prima =
                Promemoria::leggiChiave(parti[1] + QLatin1Char(' ') + parti[2]);
            // The split keeps empty parts, so joining with single spaces gives back the message
            // with its runs of spaces intact.
            return Letta{chiave, {nome.periodo, prima}, parti.mid(3).join(QLatin1Char(' '))};
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Key and message must both match: two reminders due in the same minute stay distinct, but
// identical lines share one repetition.
bool appartiene(const Letta& letta, const QString& promemoria) {
    return letta.chiave == Promemoria::chiaveDi(promemoria) &&
           letta.messaggio == Promemoria::messaggioDi(promemoria);
}

} // namespace

QString descrizione(Periodo periodo) {
    for (const Nome& nome : nomi)
        if (nome.periodo == periodo)
            return nome.descrizione;
    return {};
}

// A weekly "16/06/2006 9.05=Dentista" first due then gives "16/06/2006 9.05=settimana 16/06/2006
// 9.05 Dentista". After a postponement only the key before "=" changes. Mai has no entry in the
// table and gives an empty string.
QString riga(const QString& promemoria, const Ripetizione& ripetizione) {
    for (const Nome& nome : nomi)
        if (nome.periodo == ripetizione.periodo)
            return Promemoria::chiaveDi(promemoria) + QLatin1Char('=') + nome.nelFile +
                   QLatin1Char(' ') +
                   Promemoria::chiave(QDateTime(ripetizione.prima.data, ripetizione.prima.ora)) +
                   QLatin1Char(' ') + Promemoria::messaggioDi(promemoria);
    return {};
}

std::optional<Ripetizione> di(const QStringList& righe, const QString& promemoria) {
    for (const QString& testo : righe)
        if (const auto letta = leggi(testo); letta && appartiene(*letta, promemoria))
            return letta->ripetizione;
    return std::nullopt;
}

// Removes every matching line, duplicates too; unreadable lines stay.
void togli(QStringList& righe, const QString& promemoria) {
    righe.removeIf([&](const QString& testo) {
        const auto letta = leggi(testo);
        return letta && appartiene(*letta, promemoria);
    });
}

QStringList soloDi(const QStringList& righe, const QStringList& promemoria) {
    const QSet<QString> inAttesa(promemoria.cbegin(), promemoria.cend());
    QSet<QString> visti;
    QStringList tenute;
    for (const QString& testo : righe) {
        const auto letta = leggi(testo);
        if (!letta)
            continue;
        const QString suo = letta->chiave + QLatin1Char('=') + letta->messaggio;
        // The first line for a pending reminder wins, as in di(); later duplicates and lines
        // without a reminder are dropped.
        if (inAttesa.contains(suo) && !visti.contains(suo)) {
            visti.insert(suo);
            tenute << testo;
        }
    }
    return tenute;
}

QSet<QString> ripetuti(const QStringList& righe) {
    QSet<QString> suoi;
    for (const QString& testo : righe)
        if (const auto letta = leggi(testo))
            suoi.insert(letta->chiave + QLatin1Char('=') + letta->messaggio);
    return suoi;
}

QDate giorno(QDate prima, Periodo periodo, qint64 n) {
    switch (periodo) {
    case Periodo::Giorno:
        return prima.addDays(n);
    case Periodo::Settimana:
        return prima.addDays(7 * n);
    case Periodo::Mese:
        // Qt shortens to the month's last day: from 31/01/2006, n = 1 gives 28/02 and n = 2 gives
        // 31/03, since each step starts from the first date.
        return prima.addMonths(int(n));
    case Periodo::Anno:
        return prima.addYears(int(n));
    case Periodo::Mai:
        break;
    }
    return prima;
}

QDateTime prossimo(const Ripetizione& ripetizione, const QDateTime& dopo) {
    const QDate da = ripetizione.prima.data;
    const QDate a = dopo.date();
    // Close below the answer at once, then forward one repetition at a time.
    qint64 n = 0;
    switch (ripetizione.periodo) {
    case Periodo::Giorno:
        n = da.daysTo(a) - 1;
        break;
    case Periodo::Settimana:
        // From 16/06/2006 with dopo on 01/07/2006: 15 days / 7 - 1 = 1, so the loop tries 23/06
        // and 30/06, then returns 07/07.
        n = da.daysTo(a) / 7 - 1;
        break;
    case Periodo::Mese:
        n = (a.year() - da.year()) * 12 + (a.month() - da.month()) - 1;
        break;
    case Periodo::Anno:
        n = a.year() - da.year() - 1;
        break;
    case Periodo::Mai:
        return Promemoria::momentoDopo(ripetizione.prima, dopo);
    }
    // A dopo before the series starts gives a negative n; zero keeps the result from preceding the
    // first moment.
    for (n = std::max<qint64>(n, 0);; ++n) {
        // One moment each, the first that the day and time name: a repetition in the hour
        // that the end of summer time repeats is not alerted twice.
        const QDateTime momento =
            Promemoria::momenti({giorno(da, ripetizione.periodo, n), ripetizione.prima.ora})
                .first();
        if (momento > dopo)
            return momento;
    }
}

} // namespace Ripetizioni

#include "reminders/promemoria.h"

#include "platform/servizio/errore.h"
#include "platform/servizio/formati_italiani.h"

#include <algorithm>

namespace Promemoria {

QString chiave(const QDateTime& momento) {
    const QString testo = FormatiItaliani::dataBreve(momento.date()) + QLatin1Char(' ') +
                          FormatiItaliani::oraLunga(momento.time());
    return testo.chopped(3);
}

QString chiaveDi(const QString& riga) {
    const qsizetype uguale = riga.indexOf(QLatin1Char('='));
    return uguale < 0 ? riga : riga.left(uguale);
}

QString messaggioDi(const QString& riga) {
    const qsizetype uguale = riga.indexOf(QLatin1Char('='));
    return uguale < 0 ? QString() : riga.mid(uguale + 1);
}

Orario leggiChiave(const QString& chiave) {
    const QString completa = chiave + QStringLiteral(".10");
    const qsizetype spazio = completa.indexOf(QLatin1Char(' '));
    const QString testoData = spazio < 0 ? completa : completa.left(spazio);
    const QString testoOra = spazio < 0 ? QString() : completa.mid(spazio + 1);
    const QDate data = QDate::fromString(testoData, QStringLiteral("d/M/yyyy"));
    if (!data.isValid())
        throw ErroreVelmora(QStringLiteral("\"%1\" non è una data valida (promemoria \"%2\").")
                                .arg(testoData, chiave));
    const QTime ora = QTime::fromString(testoOra, QStringLiteral("H.m.s"));
    if (!ora.isValid())
        throw ErroreVelmora(QStringLiteral("\"%1\" non è un'ora valida (promemoria \"%2\").")
                                .arg(testoOra, chiave));
    return {data, ora};
}

// Qt gives a local time that names two moments one of them, and none for a time that names
// none: the moments are found from the offsets of the day before and of the day after, since
// at most one change of the clock lies between them.
QList<QDateTime> momenti(const Orario& orario) {
    const qint64 comeUtc = QDateTime(orario.data, orario.ora, Qt::UTC).toMSecsSinceEpoch();
    constexpr qint64 giorno = 24 * 3600 * 1000;
    const qint64 scostamentoPrima =
        QDateTime::fromMSecsSinceEpoch(comeUtc - giorno).offsetFromUtc() * qint64(1000);
    const qint64 scostamentoDopo =
        QDateTime::fromMSecsSinceEpoch(comeUtc + giorno).offsetFromUtc() * qint64(1000);
    QList<QDateTime> trovati;
    for (const qint64 scostamento : {scostamentoPrima, scostamentoDopo}) {
        const QDateTime momento = QDateTime::fromMSecsSinceEpoch(comeUtc - scostamento);
        if (momento.date() == orario.data && momento.time() == orario.ora &&
            !trovati.contains(momento))
            trovati << momento;
    }
    // Skipped by the change to summer time: with the offset in force before the change it
    // falls as far after the change as it was after its start.
    if (trovati.isEmpty())
        trovati << QDateTime::fromMSecsSinceEpoch(comeUtc - scostamentoPrima);
    std::sort(trovati.begin(), trovati.end());
    return trovati;
}

QDateTime momentoDopo(const Orario& orario, const QDateTime& dopo) {
    const QList<QDateTime> tutti = momenti(orario);
    for (const QDateTime& momento : tutti)
        if (momento > dopo)
            return momento;
    return tutti.first();
}

bool inAttesa(const QDateTime& momento, const QDateTime& adesso) {
    return momento > adesso;
}

int attesaDelTick(const QDateTime& adesso) {
    constexpr qint64 minuto = 60000;
    // A tick a little after the minute's start still finds the new minute where the clock
    // that wakes the timer and the clock of the day differ by a few milliseconds.
    constexpr qint64 dopoLInizio = 50;
    return int(minuto - adesso.toMSecsSinceEpoch() % minuto + dopoLInizio);
}

QString didascaliaCornice(qsizetype n) {
    if (n <= 0)
        return QStringLiteral("Velmora");
    return QStringLiteral("Velmora - %1 promemoria in esecuzione").arg(n);
}

QString avvisoScadenza(const QString& riga, QDate oggi) {
    const QString k = chiaveDi(riga);
    const qsizetype spazio = k.indexOf(QLatin1Char(' '));
    const QString data = k.left(spazio);
    const QString giorno = data == FormatiItaliani::dataBreve(oggi) ? QStringLiteral("di oggi")
                                                                    : QStringLiteral("del ") + data;
    return QStringLiteral("Il seguente promemoria:\n\"%1\"\nè scaduto alle %2 %3.")
        .arg(messaggioDi(riga), k.mid(spazio + 1), giorno);
}

} // namespace Promemoria

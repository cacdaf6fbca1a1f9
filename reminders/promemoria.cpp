#include "reminders/promemoria.h"

#include "platform/errore.h"
#include "platform/formati_italiani.h"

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

QDateTime momentoDaChiave(const QString& chiave) {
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
    const QDateTime momento(data, ora);
    if (momento.isValid())
        return momento;
    // A time that the change to summer time skips: read with the offset in force before
    // the change, it falls as far after the change as it was after its start, as a clock
    // put forward would show it.
    const int scostamentoPrima = QDateTime(data.addDays(-1), QTime(12, 0)).offsetFromUtc();
    return QDateTime(data, ora, Qt::OffsetFromUTC, scostamentoPrima).toLocalTime();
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

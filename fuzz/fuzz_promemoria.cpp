// The key of a reminder, "16/06/2006 9.05": a key the program writes reads back to its
// minute, and any other text is either refused or read as a first moment whose own key
// reads back to it.
//
// The input is a line of the settings file's [Promemoria] section; its first eight bytes
// also give a moment for the writer and the numbers of a text in the shape of a key.

#include "platform/servizio/errore.h"
#include "reminders/promemoria.h"
#include "verifica.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>

using namespace Verifica;

namespace {

QString mostraMomento(const QDateTime& momento) {
    return momento.toString(Qt::ISODateWithMs);
}

// The moment the first eight bytes give: a day from 1900, the first year the reminder
// editor offers, to 9999, the last.
void chiaveScritta(const std::uint8_t* d) {
    const int anno = 1900 + (d[0] << 8 | d[1]) % 8100;
    const int mese = 1 + d[2] % 12;
    const QDate data(anno, mese, 1 + d[3] % QDate(anno, mese, 1).daysInMonth());
    const QDateTime momento(data, QTime(d[4] % 24, d[5] % 60, d[6] % 60, d[7] * 3 % 1000));
    // A time in the hour skipped in spring is no moment: the editor never gives one.
    if (!momento.isValid())
        return;
    const QString chiave = Promemoria::chiave(momento);
    const QDate giorno = momento.date();
    const QTime ora = momento.time();
    uguali(chiave,
           QString::asprintf("%02d/%02d/%04d %d.%02d", giorno.day(), giorno.month(), giorno.year(),
                             ora.hour(), ora.minute()),
           "la chiave ha la forma \"16/06/2006 9.05\"");
    Promemoria::Orario letto;
    try {
        letto = Promemoria::leggiChiave(chiave);
    } catch (const ErroreVelmora& e) {
        guasto("una chiave scritta dal programma si rilegge", e.messaggio());
    }
    verifica(letto.data == giorno && letto.ora == QTime(ora.hour(), ora.minute(), 10),
             "la chiave si rilegge al suo minuto, 10 secondi dopo il suo inizio",
             mostraMomento(momento) + QStringLiteral(" -> ") + chiave + QStringLiteral(" -> ") +
                 letto.data.toString(Qt::ISODate) + QLatin1Char('T') +
                 letto.ora.toString(Qt::ISODateWithMs));
}

// A text in the shape of a key from the same bytes, the numbers a little out of range
// and with or without leading zeros: the reading's parser is no code the fuzzer sees, so
// plain mutations of the text seldom reach a readable key.
QString chiaveInForma(const std::uint8_t* d) {
    const auto numero = [&](int valore, int bit) {
        return QString::number(valore).rightJustified(d[6] >> bit & 1 ? 2 : 1, QLatin1Char('0'));
    };
    return numero(d[3] % 33, 0) + QLatin1Char('/') + numero(d[2] % 14, 1) + QLatin1Char('/') +
           QString::number(1850 + (d[0] << 8 | d[1]) % 8200) + QLatin1Char(' ') +
           numero(d[4] % 26, 2) + QLatin1Char('.') + numero(d[5] % 62, 3);
}

void chiaveLetta(const QString& riga) {
    const QString chiave = Promemoria::chiaveDi(riga);
    uguali(riga.contains(QLatin1Char('='))
               ? chiave + QLatin1Char('=') + Promemoria::messaggioDi(riga)
               : chiave,
           riga, "chiave e messaggio ricompongono la riga");
    QDateTime momento;
    try {
        momento = Promemoria::momenti(Promemoria::leggiChiave(chiave)).first();
    } catch (const ErroreVelmora& e) {
        verifica(e.messaggio().contains(chiave), "il rifiuto nomina la chiave", e.messaggio());
        return;
    }
    verifica(momento.isValid(), "una chiave accettata dà un momento valido", mostra(chiave));
    const QString scritta = Promemoria::chiave(momento);
    QDateTime riletto;
    try {
        riletto = Promemoria::momenti(Promemoria::leggiChiave(scritta)).first();
    } catch (const ErroreVelmora& e) {
        guasto("la chiave del momento letto si rilegge", e.messaggio());
    }
    verifica(riletto == momento, "la chiave del momento letto si rilegge allo stesso momento",
             mostra(chiave) + QStringLiteral(" -> ") + mostraMomento(momento) +
                 QStringLiteral(" -> ") + scritta + QStringLiteral(" -> ") +
                 mostraMomento(riletto));
}

} // namespace

// The local clock of the program's users, with its hour skipped in spring and repeated
// in autumn, whatever the machine's zone.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("TZ", "Europe/Rome", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    if (n >= 8) {
        chiaveScritta(dati);
        chiaveLetta(chiaveInForma(dati));
    }
    chiaveLetta(QString::fromUtf8(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n)));
    return 0;
}

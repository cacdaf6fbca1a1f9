/*
 * Checks the reminders from their smallest parts up to the running program: reading and writing of
 * keys, the moments a time of day names when the clocks change, the next moment of a series, then
 * the editor, the manager, the alerts and the settings file. Time is set by hand through
 * servizio.ora, and a tick is a direct call, so no test waits for a real minute. Answers are
 * queued, and the alMostrare and allaDomanda hooks installed, before the command that needs them,
 * since dialogs and questions run inside that command. Outcomes are read from the frame's state,
 * velmora.ini and the service's record of what was asked or played.
 */
#include "platform/file/file_profilo.h"
#include "platform/servizio/errore.h"
#include "programma_di_prova.h"
#include "reminders/frm_gestione.h"
#include "reminders/frm_messaggi.h"
#include "reminders/promemoria.h"
#include "reminders/ripetizioni.h"
#include "ui_frmGestione.h"
#include "ui_frmMessaggi.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <ctime>

using Tipo = ServizioCopione::Tipo;
using R = Servizio::Risposta;

namespace {

// The day on which most tests run. The keys written out as 16/06/2006 in the tests rely on it, so
// changing it means changing them too.
const QDate oggi(2006, 6, 16);
// Gives local time, in whatever zone is in force when it is called. Tests about the clock changes
// use utc() instead, because in the repeated hour a local time does not tell which of two moments
// is meant.
QDateTime alle(int ora, int minuto, int secondo = 0, QDate giorno = oggi) {
    return QDateTime(giorno, QTime(ora, minuto, secondo));
}

// Names one moment whatever the zone. On 25 October 2026 both 0.45 and 1.45 UTC read 2.45 on
// Rome's clock, and this is how the tables keep them apart.
QDateTime utc(QDate giorno, int ora, int minuto, int secondo = 0) {
    return QDateTime(giorno, QTime(ora, minuto, secondo), Qt::UTC);
}

// The clock of Rome, with its hour skipped in spring and repeated in autumn, while the
// object lives, whatever the machine's zone.
class ZonaDiRoma {
public:
    // The old value is saved in the initializer list, which runs before the body overwrites the
    // variable. tzset() makes the C library read TZ again; without it local conversions could go
    // on using the former zone.
    ZonaDiRoma() : prima(qgetenv("TZ")) {
        qputenv("TZ", "Europe/Rome");
        tzset();
    }
    ~ZonaDiRoma() {
        // qgetenv() gives a null array for a variable that was not set and an empty one for a
        // variable set to nothing. The distinction matters here: restoring an unset TZ as empty
        // would leave a different zone in force for the tests that follow.
        if (prima.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", prima);
        tzset();
    }
    // TZ belongs to the whole process. A copy would restore it when it died, while the first
    // object still counted on Rome's time, so copying is ruled out.
    ZonaDiRoma(const ZonaDiRoma&) = delete;
    ZonaDiRoma& operator=(const ZonaDiRoma&) = delete;

private:
    const QByteArray prima;
};

// The messages of the alerts, in the order they were asked. An alert is recorded as an Input
// question and carries its message in dialogo.nomeFile; its testo holds the label Messaggio:
// instead.
QStringList avvisi(const ServizioCopione& s) {
    QStringList t;
    for (const auto& d : s.domandeDi(Tipo::Input))
        t << d.dialogo.nomeFile;
    return t;
}

// Sounds and beeps, in order: "Attesa", "Scadenza", or the beep that stood for one.
QStringList suoni(const ServizioCopione& s) {
    QStringList t;
    // Other questions are passed over, so the result keeps the order of sounds and beeps among
    // themselves. A path ending in Attesa.wav becomes Attesa; a beep becomes the word segnale
    // followed by its number.
    for (const auto& d : s.domande)
        if (d.tipo == Tipo::Suono)
            t << QFileInfo(d.testo).baseName();
        else if (d.tipo == Tipo::Segnale)
            t << "segnale" + d.testo;
    return t;
}

// A program started with the given schedule in its settings file, at `ora`.
struct ConPromemoria : ProgrammaDiProva {
    // Everything the start looks at is put in place first, and avvia() comes last: the clock that
    // decides what is expired, the settings file, the sounds. With no reminder lines no settings
    // file is written here, and repetitions given without reminders are ignored.
    ConPromemoria(const QStringList& righe, const QDateTime& ora, bool conSuoni = true,
                  const QStringList& ripetizioni = {}) {
        servizio.ora = ora;
        if (!righe.isEmpty()) {
            // Local to this block, so the file is closed, and its content flushed to disk, before
            // avvia() runs.
            QFile ini(percorso("velmora.ini"));
            if (ini.open(QIODevice::WriteOnly))
                ini.write(("[Promemoria]\r\n" + righe.join("\r\n") + "\r\n").toUtf8());
            if (!ripetizioni.isEmpty())
                ini.write(("[Ripetizioni]\r\n" + ripetizioni.join("\r\n") + "\r\n").toUtf8());
        }
        if (conSuoni) {
            QDir().mkpath(percorso("Suoni"));
            // Opening for writing creates an empty file, and the temporary QFile closes it at the
            // end of the statement. Empty files are enough, since the service records what is
            // played; without them the program beeps, as suoniMancanti shows.
            for (const char* nome : {"Attesa.wav", "Scadenza.wav"})
                QFile(percorso(QString("Suoni/") + nome)).open(QIODevice::WriteOnly);
        }
        avvia();
    }
    TfrmMessaggi& editor() const { return *finestre->frmMessaggi; }
    // Moves the clock first, then runs the timer's slot by hand, because the slot works by the
    // time it finds. Tests may leap over minutes or come early, as a late or hasty timer would.
    void tick(const QDateTime& ora) {
        servizio.ora = ora;
        editor().tmrTemporizzatoreTimer();
    }
};

} // namespace

class TestPromemoria : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Day and month have two digits and the hour has no leading zero, while the minutes keep
    // theirs: 9.05.47 gives 9.05 and midnight gives 0.00. Seconds are dropped, not rounded, so
    // 23.59.59 stays in its day.
    void chiavi_data() {
        QTest::addColumn<QDateTime>("momento");
        QTest::addColumn<QString>("chiave");
        QTest::newRow("mattina") << alle(9, 5, 47) << "16/06/2006 9.05";
        QTest::newRow("mezzanotte")
            << QDateTime(QDate(2007, 1, 1), QTime(0, 0)) << "01/01/2007 0.00";
        QTest::newRow("31 dicembre")
            << QDateTime(QDate(2006, 12, 31), QTime(23, 59, 59)) << "31/12/2006 23.59";
        QTest::newRow("ore a due cifre") << alle(14, 30) << "16/06/2006 14.30";
    }
    void chiavi() {
        QFETCH(QDateTime, momento);
        QFETCH(QString, chiave);
        QCOMPARE(Promemoria::chiave(momento), chiave);
        const Promemoria::Orario letto = Promemoria::leggiChiave(chiave);
        QCOMPARE(letto.data, momento.date());
        // A key holds no seconds, and reading it back sets them to 10: from 9.05.47 the key is
        // 9.05 and the time read is 9.05.10. That tenth second is the limit checked in
        // decimoSecondo.
        QCOMPARE(letto.ora, QTime(momento.time().hour(), momento.time().minute(), 10));
    }

    // The first equals sign divides key from message, so later ones belong to the message: a=b
    // comes through whole. A line without one is all key, with an empty message.
    void righe_data() {
        QTest::addColumn<QString>("riga");
        QTest::addColumn<QString>("chiave");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("uguale nel messaggio") << "16/06/2006 9.05=a=b"
                                              << "16/06/2006 9.05"
                                              << "a=b";
        QTest::newRow("messaggio vuoto") << "16/06/2006 9.05="
                                         << "16/06/2006 9.05"
                                         << "";
        QTest::newRow("senza uguale") << "16/06/2006 9.05"
                                      << "16/06/2006 9.05"
                                      << "";
    }
    void righe() {
        QFETCH(QString, riga);
        QFETCH(QString, chiave);
        QFETCH(QString, messaggio);
        QCOMPARE(Promemoria::chiaveDi(riga), chiave);
        QCOMPARE(Promemoria::messaggioDi(riga), messaggio);
    }

    void chiaviIllegibili_data() {
        QTest::addColumn<QString>("chiave");
        QTest::newRow("trattini") << "16-06-2006 9.05";
        QTest::newRow("due punti") << "16/06/2006 9:05";
        // The shape is right but the day does not exist, so checking the pattern alone would not
        // be enough.
        QTest::newRow("giorno impossibile") << "32/01/2006 9.05";
        QTest::newRow("senza ora") << "16/06/2006";
        QTest::newRow("testo") << "domani";
    }
    void chiaviIllegibili() {
        QFETCH(QString, chiave);
        try {
            // The return value is dropped because the call must throw. If it does return, QFAIL
            // ends the test; an exception of another type is not caught here and counts as a
            // failure as well.
            Promemoria::leggiChiave(chiave);
            QFAIL("la chiave doveva essere rifiutata");
        } catch (const ErroreVelmora& e) {
            // The message must quote the key, so that whoever reads it can find the line in the
            // settings file.
            QVERIFY(e.messaggio().contains(chiave));
        }
    }

    // On the days the clocks change in Rome (29 March and 25 October 2026, at 1.00 UTC), a
    // day and a time of day name one moment, two in the hour repeated in autumn, and in the
    // hour skipped in spring the same minute of the hour after. Moments in UTC.
    void momentiNelCambioDellOra_data() {
        QTest::addColumn<QDate>("giorno");
        QTest::addColumn<QTime>("ora");
        QTest::addColumn<QList<QDateTime>>("attesi");
        const QDate primavera(2026, 3, 29);
        const QDate autunno(2026, 10, 25);
        QTest::newRow("primavera, 1.59")
            << primavera << QTime(1, 59) << QList{utc(primavera, 0, 59)};
        // The clock jumps from 2.00 to 3.00 at 1.00 UTC, so 2.00 stands for 3.00, which is that
        // very moment. In the same way 2.30 and 3.30 of this day both mean 1.30 UTC.
        QTest::newRow("primavera, 2.00 saltata")
            << primavera << QTime(2, 0) << QList{utc(primavera, 1, 0)};
        QTest::newRow("primavera, 2.30 saltata")
            << primavera << QTime(2, 30, 10) << QList{utc(primavera, 1, 30, 10)};
        QTest::newRow("primavera, 3.30")
            << primavera << QTime(3, 30) << QList{utc(primavera, 1, 30)};
        // Rome is still two hours ahead of UTC here, so 1.59 falls at 23.59 UTC of the day before.
        QTest::newRow("autunno, 1.59")
            << autunno << QTime(1, 59) << QList{utc(autunno.addDays(-1), 23, 59)};
        // Two moments, the earlier first: 2.00 is 0.00 UTC while summer time lasts and 1.00 UTC
        // after the change. The order of the list is part of what is compared.
        QTest::newRow("autunno, 2.00 ripetuta")
            << autunno << QTime(2, 0) << QList{utc(autunno, 0, 0), utc(autunno, 1, 0)};
        QTest::newRow("autunno, 2.45 ripetuta")
            << autunno << QTime(2, 45, 10)
            << QList{utc(autunno, 0, 45, 10), utc(autunno, 1, 45, 10)};
        // The repeated hour ends before 3.00, which again names one moment, now a single hour
        // ahead of UTC.
        QTest::newRow("autunno, 3.00") << autunno << QTime(3, 0) << QList{utc(autunno, 2, 0)};
        QTest::newRow("un giorno d'estate") << oggi << QTime(9, 5) << QList{utc(oggi, 7, 5)};
    }
    void momentiNelCambioDellOra() {
        QFETCH(QDate, giorno);
        QFETCH(QTime, ora);
        QFETCH(QList<QDateTime>, attesi);
        // Must stand before the call, which converts local times. The expected values are in UTC
        // and do not depend on it.
        const ZonaDiRoma roma;
        QCOMPARE(Promemoria::momenti({giorno, ora}), attesi);
    }

    // The moment a time typed for a day stands for: the first it names that is still to
    // come; only a time past in every moment it names is expired.
    void momentoDopo_data() {
        QTest::addColumn<QDateTime>("adesso");
        QTest::addColumn<QDate>("giorno");
        QTest::addColumn<QTime>("ora");
        QTest::addColumn<QDateTime>("atteso");
        QTest::addColumn<bool>("inAttesa");
        const QDate primavera(2026, 3, 29);
        const QDate autunno(2026, 10, 25);
        // 0.58 UTC is 1.58 on the clock. The skipped 2.30 means 1.30 UTC, still 32 minutes away,
        // so it is pending; in the next row the clock has passed it by ten minutes and it is
        // expired.
        QTest::newRow("alle 1.58 per le 2.30 che saltano")
            << utc(primavera, 0, 58) << primavera << QTime(2, 30) << utc(primavera, 1, 30) << true;
        QTest::newRow("alle 3.40 per le 2.30 che sono saltate")
            << utc(primavera, 1, 40) << primavera << QTime(2, 30) << utc(primavera, 1, 30) << false;
        QTest::newRow("alle 2.30 della prima volta per le 2.45")
            << utc(autunno, 0, 30) << autunno << QTime(2, 45) << utc(autunno, 0, 45) << true;
        QTest::newRow("alle 2.30 della seconda volta per le 2.45")
            << utc(autunno, 1, 30) << autunno << QTime(2, 45) << utc(autunno, 1, 45) << true;
        // The first 2.45, at 0.45 UTC, went by five minutes ago, but the second comes at 1.45 UTC:
        // the choice moves on to that one instead of declaring the time expired.
        QTest::newRow("alle 2.50 della prima volta per le 2.45")
            << utc(autunno, 0, 50) << autunno << QTime(2, 45) << utc(autunno, 1, 45) << true;
        // Both moments are past, 0.45 and 1.45 UTC. The first one is what comes back, and it is
        // inAttesa() that then tells it is expired.
        QTest::newRow("alle 2.50 della seconda volta per le 2.45")
            << utc(autunno, 1, 50) << autunno << QTime(2, 45) << utc(autunno, 0, 45) << false;
    }
    void momentoDopo() {
        QFETCH(QDateTime, adesso);
        QFETCH(QDate, giorno);
        QFETCH(QTime, ora);
        QFETCH(QDateTime, atteso);
        QFETCH(bool, inAttesa);
        const ZonaDiRoma roma;
        const QDateTime momento = Promemoria::momentoDopo({giorno, ora}, adesso);
        QCOMPARE(momento, atteso);
        QCOMPARE(Promemoria::inAttesa(momento, adesso), inAttesa);
    }

    // A reminder typed in the editor on the days the clocks change: accepted unless truly
    // past, stored under the key of its moment, and alerted in its minute, once, though
    // its alert is cancelled and its time comes round again within the next 80 minutes.
    void editorNelCambioDellOra_data() {
        QTest::addColumn<QDateTime>("adesso");
        QTest::addColumn<QDate>("giorno");
        QTest::addColumn<QTime>("ora");
        QTest::addColumn<QString>("chiave");
        QTest::addColumn<QDateTime>("avviso");
        const QDate primavera(2026, 3, 29);
        const QDate autunno(2026, 10, 25);
        // The time typed is 2.30, but the key stored says 3.30: that is what the clock will show
        // at the moment chosen, 1.30 UTC.
        QTest::newRow("alle 1.58 per le 2.30 che saltano")
            << utc(primavera, 0, 58) << primavera << QTime(2, 30) << "29/03/2026 3.30"
            << utc(primavera, 1, 30);
        QTest::newRow("alle 2.30 della prima volta per le 2.45")
            << utc(autunno, 0, 30) << autunno << QTime(2, 45) << "25/10/2026 2.45"
            << utc(autunno, 0, 45);
        // The key is the same as in the row before, since it cannot tell the two passes apart;
        // what must differ is the minute of the alert, here 1.45 UTC.
        QTest::newRow("alle 2.30 della seconda volta per le 2.45")
            << utc(autunno, 1, 30) << autunno << QTime(2, 45) << "25/10/2026 2.45"
            << utc(autunno, 1, 45);
        QTest::newRow("alle 2.50 della prima volta per le 2.45")
            << utc(autunno, 0, 50) << autunno << QTime(2, 45) << "25/10/2026 2.45"
            << utc(autunno, 1, 45);
        // An empty key and an invalid moment mean that the editor refuses: nothing is stored, one
        // message is shown and no alert follows.
        QTest::newRow("alle 2.50 della seconda volta per le 2.45, scaduto")
            << utc(autunno, 1, 50) << autunno << QTime(2, 45) << "" << QDateTime();
    }
    void editorNelCambioDellOra() {
        QFETCH(QDateTime, adesso);
        QFETCH(QDate, giorno);
        QFETCH(QTime, ora);
        QFETCH(QString, chiave);
        QFETCH(QDateTime, avviso);
        // Declared before the program, so Rome's zone is in force from its start until after its
        // destruction, objects being destroyed in reverse order.
        const ZonaDiRoma roma;
        ConPromemoria p({}, adesso);
        // Used in the last row alone, where it answers the warning about the expired time and lets
        // the editor close.
        p.servizio.risposte << R::Annulla;
        // Stands for the user while the editor is shown: it fills in the fields, presses OK and
        // hands back the dialog's result. It uses the fields as they are at that moment, so it
        // must be installed before the menu command.
        p.servizio.alMostrare = [&](QWidget*) {
            TfrmMessaggi& e = p.editor();
            e.ui->ediTesto->setText("Cambio dell'ora");
            e.impostaData(giorno);
            e.impostaOra(ora);
            e.ui->btnOK->click();
            return e.result();
        };
        p.voce("FNPromemoria")->trigger();
        QCOMPARE(p.cornice().stato().slPromemoria,
                 chiave.isEmpty() ? QStringList{} : QStringList{chiave + "=Cambio dell'ora"});
        QCOMPARE(testiMessaggi(p.servizio).size(), chiave.isEmpty() ? 1 : 0);
        QList<QDateTime> avvisati;
        // Notes what the clock says at each alert, so both the minute and the number of alerts can
        // be compared. No text is queued, so each alert ends as cancelled.
        p.servizio.allaDomanda = [&](const ServizioCopione::Domanda& d) {
            if (d.tipo == Tipo::Input)
                avvisati << p.servizio.ora;
        };
        // One tick a minute for 80 minutes. Starting from 0.30 UTC they reach 1.50 UTC and so
        // cross both 0.45 and 1.45, the two moments that read 2.45: a second alert for the same
        // reminder would show.
        for (int m = 1; m <= 80; ++m)
            p.tick(adesso.addSecs(60 * m));
        QCOMPARE(avvisati, avviso.isValid() ? QList{avviso} : QList<QDateTime>{});
    }

    // At start a stored key that names a moment still to come is pending.
    void avvioNelCambioDellOra_data() {
        QTest::addColumn<QDateTime>("adesso");
        QTest::addColumn<QString>("riga");
        QTest::addColumn<bool>("scaduto");
        const QDate autunno(2026, 10, 25);
        // At 0.50 UTC the clock says 1.50, and the skipped 2.30 stands for 1.30 UTC, still to
        // come. The line is then expected exactly as written, without changing its key to 3.30.
        QTest::newRow("le 2.30 saltate, prima del salto")
            << utc(QDate(2026, 3, 29), 0, 50) << "29/03/2026 2.30=Saltata" << false;
        // The first 2.45 is five minutes gone, but the second is 55 minutes away, so the reminder
        // stays. An hour later, in the next row, both are past and it is told as expired.
        QTest::newRow("le 2.45 ripetute, alle 2.50 della prima volta")
            << utc(autunno, 0, 50) << "25/10/2026 2.45=Ripetuta" << false;
        QTest::newRow("le 2.45 ripetute, alle 2.50 della seconda volta")
            << utc(autunno, 1, 50) << "25/10/2026 2.45=Ripetuta" << true;
    }
    void avvioNelCambioDellOra() {
        QFETCH(QDateTime, adesso);
        QFETCH(QString, riga);
        QFETCH(bool, scaduto);
        const ZonaDiRoma roma;
        ConPromemoria p({riga}, adesso);
        QCOMPARE(testiMessaggi(p.servizio).size(), scaduto ? 1 : 0);
        QCOMPARE(p.cornice().stato().slPromemoria, scaduto ? QStringList{} : QStringList{riga});
    }

    void decimoSecondo() {
        const QDateTime momento =
            Promemoria::momentoDopo(Promemoria::leggiChiave("16/06/2006 9.05"), alle(9, 0));
        QVERIFY(Promemoria::inAttesa(momento, alle(9, 5, 9).addMSecs(999)));
        QVERIFY(!Promemoria::inAttesa(momento, alle(9, 5, 10)));
        QVERIFY(!Promemoria::inAttesa(momento, alle(9, 6)));
    }

    void avvioConScaduti() {
        // The reminder to keep stands between the two expired ones, so taking out the first must
        // not make the walk skip a line. The third also has an equals sign in its message.
        ConPromemoria p(
            {"16/06/2006 8.00=Colazione", "17/06/2006 9.00=Domani", "15/06/2006 18.30=Ieri a=b"},
            alle(9, 5, 30));
        QCOMPARE(
            testiMessaggi(p.servizio),
            (QStringList{
                "Il seguente promemoria:\n\"Colazione\"\nè scaduto alle 8.00 di oggi.",
                "Il seguente promemoria:\n\"Ieri a=b\"\nè scaduto alle 18.30 del 15/06/2006."}));
        QCOMPARE(p.servizio.domandeDi(Tipo::Messaggio)[0].titolo,
                 QStringLiteral("Avviso di scadenza promemoria"));
        QCOMPARE(p.cornice().stato().slPromemoria, QStringList{"17/06/2006 9.00=Domani"});
        QVERIFY(p.editor().tmrTemporizzatore->isActive());
        // Started at 9.05.30, it ticks first just after 9.06.
        QCOMPARE(p.editor().tmrTemporizzatore->interval(), 30050);
        QCOMPARE(p.cornice().didascalia(), QStringLiteral("Velmora - 1 promemoria in esecuzione"));
        QVERIFY(p.cornice().windowTitle().startsWith("Velmora - 1 promemoria in esecuzione"));
        // The expired ones are gone from the settings file at once.
        QCOMPARE(FileProfilo(p.percorso("velmora.ini")).righe("Promemoria"),
                 QStringList{"17/06/2006 9.00=Domani"});
    }

    // The limit of decimoSecondo, seen through a start: at 9.05.09 the reminder of 9.05 stays and
    // the timer runs, at 9.05.10 it is expired and, with nothing left, the timer stays off.
    void avvioAlDecimoSecondo_data() {
        QTest::addColumn<int>("secondo");
        QTest::addColumn<bool>("resta");
        QTest::newRow("al nono secondo") << 9 << true;
        QTest::newRow("al decimo") << 10 << false;
    }
    void avvioAlDecimoSecondo() {
        QFETCH(int, secondo);
        QFETCH(bool, resta);
        ConPromemoria p({"16/06/2006 9.05=Adesso"}, alle(9, 5, secondo));
        QCOMPARE(p.cornice().stato().slPromemoria.size(), resta ? 1 : 0);
        QCOMPARE(p.editor().tmrTemporizzatore->isActive(), resta);
    }

    void avvioConChiaveIllegibile() {
        // The lines come in the order expired, unreadable, future. The first is told, the second
        // raises an error that names its key, and then the schedule must be found whole: three
        // lines, no count in the caption, timer off, while the program still opens its window.
        ConPromemoria p({"16/06/2006 8.00=Colazione", "16-06-2006 8.30=Scritto a mano",
                         "17/06/2006 9.00=Domani"},
                        alle(9, 5));
        QCOMPARE(p.servizio.domandeDi(Tipo::Messaggio).size(), 1);
        QCOMPARE(p.servizio.eccezioni().size(), 1);
        QVERIFY(p.servizio.eccezioni()[0].contains("16-06-2006"));
        QCOMPARE(p.cornice().stato().slPromemoria.size(), 3);
        QVERIFY(!p.editor().tmrTemporizzatore->isActive());
        QCOMPARE(p.cornice().didascalia(), QStringLiteral("Velmora"));
        QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});
    }

    void editor_data() {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QDateTime>("momento");
        // Answers to the warnings, in the order of the messages column. For the two warnings that
        // ask, Ok goes back to the editor and Annulla closes it; the other messages get no queued
        // answer.
        QTest::addColumn<QList<R>>("risposte");
        QTest::addColumn<QStringList>("messaggi");
        QTest::addColumn<QString>("memorizzato");
        QTest::addColumn<bool>("aperto");
        const QString scaduto =
            "Il promemoria è scaduto: controllare che l'impostazione dell'orario sia corretta.";
        const QString vuoto = "Non è stato assegnato alcun messaggio al promemoria.";
        // The spaces around the text are removed and the seconds of the time are lost: 10.00.30 is
        // stored under 10.00.
        QTest::newRow("valido") << "  Chiamare Rossi " << alle(10, 0, 30) << QList<R>{}
                                << QStringList{} << "16/06/2006 10.00=Chiamare Rossi" << false;
        // The program's clock stands at 9.05.00 in every row. A time equal to it already counts as
        // expired.
        QTest::newRow("adesso: scaduto, OK torna")
            << "Ora" << alle(9, 5) << QList<R>{R::Ok} << QStringList{scaduto} << "" << true;
        QTest::newRow("prima: scaduto, Annulla chiude")
            << "Prima" << alle(8, 0) << QList<R>{R::Annulla} << QStringList{scaduto} << "" << false;
        QTest::newRow("senza messaggio")
            << "" << alle(10, 0) << QList<R>{R::Annulla} << QStringList{vuoto} << "" << false;
        // Both warnings appear, the time first. A single Ok is enough to keep the editor open,
        // even after an Annulla.
        QTest::newRow("entrambi, uno OK") << "" << alle(8, 0) << QList<R>{R::Annulla, R::Ok}
                                          << QStringList{scaduto, vuoto} << "" << true;
        // Spaces alone do not count as a missing message: no warning comes, and what is stored
        // after trimming is a key with nothing after the equals sign.
        QTest::newRow("solo spazi")
            << "   " << alle(10, 0) << QList<R>{} << QStringList{} << "16/06/2006 10.00=" << false;
        // One character too many: the text is cut to 120, the user is told, and the reminder is
        // stored all the same.
        QTest::newRow("121 caratteri")
            << QString(121, 'm') << alle(10, 0) << QList<R>{}
            << QStringList{"Il messaggio inserito supera la lunghezza massima consentita "
                           "ed è stato ridotto a 120 caratteri."}
            << "16/06/2006 10.00=" + QString(120, 'm') << false;
        QTest::newRow("domani") << "x=y" << alle(8, 0, 0, oggi.addDays(1)) << QList<R>{}
                                << QStringList{} << "17/06/2006 8.00=x=y" << false;
        // Pasted text keeps its line breaks in the one-line field: the settings file could
        // not hold them, so the editor refuses and stays open.
        const QString unaRiga = "Un promemoria è una sola riga: il messaggio inserito contiene "
                                "un'interruzione di riga o un carattere nullo e non è stato "
                                "accettato.";
        QTest::newRow("interruzione di riga")
            << "Chiamare\nRossi" << alle(10, 0) << QList<R>{} << QStringList{unaRiga} << "" << true;
        QTest::newRow("ritorno a capo")
            << "Chiamare\rRossi" << alle(10, 0) << QList<R>{} << QStringList{unaRiga} << "" << true;
        // QChar() is the null character. It is joined on because a QString built from an ordinary
        // literal would end at a null.
        QTest::newRow("carattere nullo") << QStringLiteral("Nul") + QChar() + "lo" << alle(10, 0)
                                         << QList<R>{} << QStringList{unaRiga} << "" << true;
        // The answer Annulla would close the editor for the expired time, but the refused line
        // break prevails and keeps it open.
        QTest::newRow("interruzione e scaduto, Annulla")
            << "a\nb" << alle(8, 0) << QList<R>{R::Annulla} << QStringList{scaduto, unaRiga} << ""
            << true;
        // The break lies beyond the 120 characters that would be kept. The text is refused whole,
        // with no word about its length, so the search for breaks comes before the cut.
        QTest::newRow("interruzione oltre 120 caratteri")
            << QString(121, 'm') + "\n" + "m" << alle(10, 0) << QList<R>{} << QStringList{unaRiga}
            << "" << true;
        // Breaks at the end go away with the other white space before the text is examined, so a
        // line pasted with its ending is accepted.
        QTest::newRow("a capo alla fine, tolto con gli spazi")
            << "Chiamare Rossi\r\n"
            << alle(10, 0) << QList<R>{} << QStringList{} << "16/06/2006 10.00=Chiamare Rossi"
            << false;
    }
    void editor() {
        QFETCH(QString, testo);
        QFETCH(QDateTime, momento);
        QFETCH(QList<R>, risposte);
        QFETCH(QStringList, messaggi);
        QFETCH(QString, memorizzato);
        QFETCH(bool, aperto);
        ConPromemoria p({}, alle(9, 5));
        p.servizio.risposte = risposte;
        bool restaAperto = false;
        QString titolo, pulsante;
        // Runs while the program shows the editor, and what is checked later is copied out here:
        // title, button text and whether OK left the window open.
        p.servizio.alMostrare = [&](QWidget*) {
            TfrmMessaggi& e = p.editor();
            e.show();
            titolo = e.windowTitle();
            pulsante = e.ui->btnOK->text();
            // QCOMPARE leaves its function with a bare return, which a lambda giving back an int
            // cannot contain, so it sits in an inner lambda without a result. When it fails the
            // test is marked failed, but the steps after it still run.
            [&] { QCOMPARE(e.ui->dtpData->minimumDate(), oggi); }();
            e.ui->ediTesto->setText(testo);
            e.impostaData(momento.date());
            e.impostaOra(momento.time());
            e.ui->btnOK->click();
            // Read straight after the click and before hide(), which would make a refused editor
            // look the same as an accepted one.
            restaAperto = e.isVisible();
            e.hide();
            return e.result();
        };
        QTest::keySequence(lista(p.cornice().attiva()), QKeySequence("Ctrl+P"));
        QCOMPARE(titolo, QStringLiteral("Nuovo promemoria"));
        QCOMPARE(pulsante, QStringLiteral("&Crea"));
        QCOMPARE(testiMessaggi(p.servizio), messaggi);
        QCOMPARE(restaAperto, aperto);
        QCOMPARE(p.cornice().stato().slPromemoria,
                 memorizzato.isEmpty() ? QStringList{} : QStringList{memorizzato});
        // The timer runs just when there is something to wait for; caption and file, checked
        // below, must tell the same story.
        QCOMPARE(p.editor().tmrTemporizzatore->isActive(), !memorizzato.isEmpty());
        QCOMPARE(p.cornice().didascalia(),
                 memorizzato.isEmpty() ? QStringLiteral("Velmora")
                                       : QStringLiteral("Velmora - 1 promemoria in esecuzione"));
        QCOMPARE(FileProfilo(p.percorso("velmora.ini")).righe("Promemoria").size(),
                 memorizzato.isEmpty() ? 0 : 1);
    }

    // The time the editor proposes on opening is not in the future, so a user who types a text and
    // confirms without touching the time gets the warning for expired reminders.
    void apertoEConfermatoSubito() {
        ConPromemoria p({}, alle(9, 5, 20));
        p.servizio.risposte << R::Annulla;
        p.servizio.alMostrare = [&](QWidget*) {
            p.editor().ui->ediTesto->setText("Subito");
            p.editor().ui->btnOK->click();
            return p.editor().result();
        };
        p.voce("FNPromemoria")->trigger();
        QCOMPARE(testiMessaggi(p.servizio).size(), 1);
        QVERIFY(testiMessaggi(p.servizio)[0].startsWith("Il promemoria è scaduto"));
        QVERIFY(p.cornice().stato().slPromemoria.isEmpty());
    }

    void giornoPrimaDiOggiRifiutato() {
        ConPromemoria p({}, alle(9, 5));
        // Showing the editor and closing it at once is enough to prepare it for a new reminder.
        // Only then is a day before today tried, and it must be refused with an error rather than
        // be adjusted.
        p.servizio.alMostrare = [&](QWidget*) { return 0; };
        p.voce("FNPromemoria")->trigger();
        QVERIFY_THROWS_EXCEPTION(ErroreVelmora, p.editor().impostaData(oggi.addDays(-1)));
    }

    void modifica() {
        ConPromemoria p(
            {"16/06/2006 10.00=Primo", "16/06/2006 11.00=Secondo", "16/06/2006 12.00=Terzo"},
            alle(9, 5));
        const QString didascalia = p.cornice().didascalia();
        // Called twice, one call inside the other: first for the manager, then for the editor that
        // its Modifica button opens. The window passed in tells which one to play.
        p.servizio.alMostrare = [&](QWidget* w) {
            if (w == p.finestre->frmGestione.get()) {
                TfrmGestione& g = *p.finestre->frmGestione;
                g.show();
                g.ui->lsbPromemoria->setCurrentRow(0);
                g.ui->btnModifica->click();
                return g.result();
            }
            TfrmMessaggi& e = p.editor();
            [&] {
                QCOMPARE(e.windowTitle(), QStringLiteral("Modifica promemoria"));
                QCOMPARE(e.ui->btnOK->text(), QStringLiteral("&Modifica"));
                QCOMPARE(e.ui->ediTesto->text(), QStringLiteral("Primo"));
                // The time comes from the key, hence the ten seconds: 10.00 is read as 10.00.10.
                QCOMPARE(e.momentoScelto(), alle(10, 0, 10));
            }();
            e.ui->ediTesto->setText("Primo rinviato");
            e.impostaOra(QTime(15, 30));
            e.ui->btnOK->click();
            return e.result();
        };
        p.voce("FPGestisci")->trigger();
        // The modified reminder leaves its old place and goes to the end of the schedule. The
        // number of reminders is the same, so the caption must be too.
        QCOMPARE(p.cornice().stato().slPromemoria,
                 (QStringList{"16/06/2006 11.00=Secondo", "16/06/2006 12.00=Terzo",
                              "16/06/2006 15.30=Primo rinviato"}));
        QCOMPARE(p.cornice().didascalia(), didascalia);
        QVERIFY(!p.finestre->frmGestione->isVisible());
    }

    // A modification whose message holds a line break changes nothing, in the schedule
    // or in the settings file.
    void modificaConInterruzione() {
        ConPromemoria p({"16/06/2006 10.00=Primo", "16/06/2006 11.00=Secondo"}, alle(9, 5));
        const QString ini = p.percorso("velmora.ini");
        const QByteArray prima = contenuto(ini);
        TfrmMessaggi& e = p.editor();
        // The editor is prepared and shown directly, without the manager. That way it stays open
        // after the refusal and can be looked at in the test itself, then hidden.
        e.preparaModifica("16/06/2006 10.00=Primo");
        e.ui->ediTesto->setText("Primo\nrinviato");
        e.show();
        e.ui->btnOK->click();
        QVERIFY(e.isVisible());
        QCOMPARE(testiMessaggi(p.servizio).size(), 1);
        QVERIFY(testiMessaggi(p.servizio)[0].startsWith("Un promemoria è una sola riga"));
        QCOMPARE(p.cornice().stato().slPromemoria,
                 (QStringList{"16/06/2006 10.00=Primo", "16/06/2006 11.00=Secondo"}));
        QCOMPARE(contenuto(ini), prima);
        e.hide();
    }

    void modificaDiUnPromemoriaSparito() {
        ConPromemoria p({"16/06/2006 10.00=Primo", "16/06/2006 11.00=Secondo"}, alle(9, 5));
        TfrmMessaggi& e = p.editor();
        e.preparaModifica("16/06/2006 10.00=Primo");
        // Takes the reminder away while the editor is open on it, as an alert confirmed in the
        // meantime would.
        p.cornice().stato().slPromemoria.removeFirst();
        e.ui->ediTesto->setText("Nuovo testo");
        e.show();
        e.ui->btnOK->click();
        // With no old line to replace, the text is stored as a further reminder, so there are two
        // again, and the user gets one message about it.
        QCOMPARE(p.cornice().stato().slPromemoria,
                 (QStringList{"16/06/2006 11.00=Secondo", "16/06/2006 10.00=Nuovo testo"}));
        QCOMPARE(testiMessaggi(p.servizio).size(), 1);
        QCOMPARE(p.cornice().didascalia(), QStringLiteral("Velmora - 2 promemoria in esecuzione"));
    }

    // The editor stays open across the tick of the minute it then stores: the next tick
    // alerts that reminder, once.
    void salvatoInUnMinutoGiaEsaminato_data() {
        QTest::addColumn<bool>("modifica");
        QTest::newRow("nuovo") << false;
        QTest::newRow("modificato") << true;
    }
    void salvatoInUnMinutoGiaEsaminato() {
        QFETCH(bool, modifica);
        ConPromemoria p({"16/06/2006 10.00=Lontano", "16/06/2006 11.00=Altro"}, alle(9, 5, 20));
        TfrmMessaggi& e = p.editor();
        p.servizio.ora = alle(9, 5, 40);
        // The steps common to both rows. The tick of 9.06.02 finds nothing for 9.06, then at
        // 9.06.05 a reminder for 9.06 is confirmed: it lands in a minute already looked at.
        const auto compilaEConferma = [&] {
            e.ui->ediTesto->setText("Subito dopo");
            e.ui->dtpOra->setTime(QTime(9, 6));
            p.tick(alle(9, 6, 2));
            p.servizio.ora = alle(9, 6, 5);
            e.ui->btnOK->click();
        };
        if (modifica) {
            e.preparaModifica("16/06/2006 10.00=Lontano");
            e.show();
            compilaEConferma();
        } else {
            p.servizio.alMostrare = [&](QWidget*) {
                compilaEConferma();
                return e.result();
            };
            p.voce("FNPromemoria")->trigger();
        }
        QVERIFY(p.cornice().stato().slPromemoria.contains("16/06/2006 9.06=Subito dopo"));
        // Storing does not alert by itself; the alert is left to the next tick.
        QVERIFY(avvisi(p.servizio).isEmpty());
        // A queued text, even an empty one, confirms the alert. The tick at 9.07.20 must go back
        // to 9.06 for it, and the one at 9.08.20 must find it gone.
        p.servizio.testi << std::optional<QString>("");
        p.tick(alle(9, 7, 20));
        p.tick(alle(9, 8, 20));
        QCOMPARE(avvisi(p.servizio), QStringList{"Subito dopo"});
        QVERIFY(!p.cornice().stato().slPromemoria.contains("16/06/2006 9.06=Subito dopo"));
        // Modifying replaces Lontano, which leaves Altro alone; a new reminder leaves both.
        QCOMPARE(p.cornice().stato().slPromemoria.size(), modifica ? 1 : 2);
    }

    void dueConLaStessaChiave() {
        ConPromemoria p({"16/06/2006 9.07=Uno", "16/06/2006 9.07=Due", "16/06/2006 9.30=Dopo"},
                        alle(9, 5, 20));
        // One confirmation for each of the two alerts. Since their keys are equal, each alert must
        // take out its own line, and Uno and Due must be asked in the order of the schedule.
        p.servizio.testi << std::optional<QString>("") << std::optional<QString>("");
        p.tick(alle(9, 6, 20));
        QVERIFY(avvisi(p.servizio).isEmpty());
        p.tick(alle(9, 7, 20));
        QCOMPARE(avvisi(p.servizio), (QStringList{"Uno", "Due"}));
        QCOMPARE(p.servizio.domandeDi(Tipo::Input)[0].titolo, QStringLiteral("Promemoria"));
        QCOMPARE(p.servizio.domandeDi(Tipo::Input)[0].testo, QStringLiteral("Messaggio:"));
        QCOMPARE(suoni(p.servizio), (QStringList{"Scadenza", "Scadenza"}));
        QCOMPARE(p.cornice().stato().slPromemoria, QStringList{"16/06/2006 9.30=Dopo"});
        QCOMPARE(p.cornice().didascalia(), QStringLiteral("Velmora - 1 promemoria in esecuzione"));
        QVERIFY(p.editor().tmrTemporizzatore->isActive());
        // Every later tick begins with the waiting sound.
        p.tick(alle(9, 8, 20));
        QCOMPARE(suoni(p.servizio), (QStringList{"Scadenza", "Scadenza", "Attesa"}));
        // Playing sounds and writing settings must leave the current folder alone. The canonical
        // path is used because the folder may be reached through a symbolic link.
        QCOMPARE(QDir::currentPath(), QDir(p.cartella.path()).canonicalPath());
    }

    void confermaDellUnico() {
        ConPromemoria p({"16/06/2006 9.07=Unico"}, alle(9, 5, 20));
        // What matters is that the alert was confirmed; the text typed goes nowhere.
        p.servizio.testi << std::optional<QString>("scritto e ignorato");
        p.tick(alle(9, 7, 20));
        QVERIFY(p.cornice().stato().slPromemoria.isEmpty());
        QCOMPARE(p.cornice().didascalia(), QStringLiteral("Velmora"));
        // Confirming the last reminder ends the wait altogether: timer off, InAttesa false,
        // section empty. The tick forced afterwards must stay silent, so Scadenza remains the sole
        // sound.
        QVERIFY(!p.editor().tmrTemporizzatore->isActive());
        QVERIFY(!p.editor().InAttesa);
        QVERIFY(FileProfilo(p.percorso("velmora.ini")).righe("Promemoria").isEmpty());
        p.tick(alle(9, 8, 20));
        QCOMPARE(suoni(p.servizio), QStringList{"Scadenza"});
    }

    void annullato() {
        ConPromemoria p({"16/06/2006 9.07=Annullato", "16/06/2006 9.40=Dopo"}, alle(9, 5, 20));
        // With no text queued the alert is cancelled. The reminder then stays in the schedule and
        // in the caption's count, but its minute has been dealt with and the next tick does not
        // ask again.
        p.tick(alle(9, 7, 20));
        QCOMPARE(avvisi(p.servizio), QStringList{"Annullato"});
        QCOMPARE(p.cornice().stato().slPromemoria.size(), 2);
        QCOMPARE(p.cornice().didascalia(), QStringLiteral("Velmora - 2 promemoria in esecuzione"));
        p.tick(alle(9, 8, 20));
        QCOMPARE(avvisi(p.servizio).size(), 1);
        QVERIFY(p.editor().InAttesa);
    }

    void avvisoApertoDueMinuti() {
        ConPromemoria p({"16/06/2006 9.07=Fuori", "16/06/2006 9.08=Dentro", "16/06/2006 9.30=Dopo"},
                        alle(9, 5, 20));
        // Lets the nested ticks run for the first alert once, so the hook does not start them
        // again when it is called for the second.
        int annidati = 0;
        p.servizio.allaDomanda = [&](const ServizioCopione::Domanda& d) {
            // While the first alert is open, two more ticks come; the first confirms "Dentro".
            if (d.tipo == Tipo::Input && d.dialogo.nomeFile == "Fuori" && annidati == 0) {
                ++annidati;
                p.tick(alle(9, 8, 20));
                p.tick(alle(9, 9, 20));
            }
        };
        // Taken in the order the alerts end, not in which they open: the nested Dentro uses the
        // first, then Fuori, opened earlier, uses the second.
        p.servizio.testi << std::optional<QString>("") << std::optional<QString>("");
        p.tick(alle(9, 7, 20));
        QCOMPARE(avvisi(p.servizio), (QStringList{"Fuori", "Dentro"}));
        QCOMPARE(p.servizio.testi.size(), 0);
        // In order: the alert for Fuori, the waiting sound of the 9.08 tick, the alert for Dentro,
        // the waiting sound of the 9.09 tick, which finds nothing due.
        QCOMPARE(suoni(p.servizio), (QStringList{"Scadenza", "Attesa", "Scadenza", "Attesa"}));
        // The outer alert removed its own line, not the one at its former place.
        QCOMPARE(p.cornice().stato().slPromemoria, QStringList{"16/06/2006 9.30=Dopo"});
    }

    void tickInRitardo() {
        ConPromemoria p({"16/06/2006 9.07=Saltato", "16/06/2006 9.09=Adesso"}, alle(9, 5, 20));
        // Empty optionals cancel both alerts, so the reminders stay in the schedule and the tick
        // of 9.10 can show that they are not asked twice.
        p.servizio.testi << std::optional<QString>() << std::optional<QString>();
        p.tick(alle(9, 6, 20));
        // Three minutes after the tick before: it must cover all the minutes since then, so 9.07
        // is alerted late along with 9.09.
        p.tick(alle(9, 9, 25));
        QCOMPARE(avvisi(p.servizio), (QStringList{"Saltato", "Adesso"}));
        p.tick(alle(9, 10, 20));
        QCOMPARE(avvisi(p.servizio).size(), 2);
    }

    // The timer ticks just after the start of every minute of the clock: from where it is
    // started, then again from where each tick falls, early, on time or late.
    void attesaDelTick_data() {
        QTest::addColumn<QTime>("adesso");
        QTest::addColumn<int>("attesa");
        QTest::newRow("all'inizio del minuto") << QTime(9, 5) << 60050;
        QTest::newRow("a metà") << QTime(9, 5, 30) << 30050;
        // A tick 50 ms into the minute is exactly where it should be: 59950 + 50 makes a full
        // 60000, so ticks on time do not drift.
        QTest::newRow("il tick in orario") << QTime(9, 6, 0, 50) << 60000;
        QTest::newRow("il tick in ritardo") << QTime(9, 6, 1, 400) << 58650;
        QTest::newRow("il tick un poco in anticipo") << QTime(9, 5, 59, 990) << 60;
        QTest::newRow("prima di mezzanotte") << QTime(23, 59, 59, 999) << 51;
    }
    void attesaDelTick() {
        QFETCH(QTime, adesso);
        QFETCH(int, attesa);
        QCOMPARE(Promemoria::attesaDelTick(QDateTime(oggi, adesso)), attesa);
    }

    // Each tick sets the running timer again for the start of the next minute; a tick a
    // little early alerts nothing and the next, a moment later, alerts the minute once.
    void tickAllineati() {
        ConPromemoria p({"16/06/2006 9.07=Uno", "16/06/2006 9.30=Dopo"}, alle(9, 5, 42));
        QTimer& timer = *p.editor().tmrTemporizzatore;
        // Qt's default coarse timer may be off by up to five percent, about three seconds in a
        // minute, which would spoil the 50 ms margin.
        QCOMPARE(timer.timerType(), Qt::PreciseTimer);
        QCOMPARE(timer.interval(), 18050);
        p.servizio.testi << std::optional<QString>("");
        p.tick(QDateTime(oggi, QTime(9, 6, 0, 50)));
        QCOMPARE(timer.interval(), 60000);
        // Five milliseconds early the clock is still in 9.06, already looked at, so 9.07 is not
        // alerted yet; the next wait is 5 + 50 = 55.
        p.tick(QDateTime(oggi, QTime(9, 6, 59, 995)));
        QVERIFY(avvisi(p.servizio).isEmpty());
        QCOMPARE(timer.interval(), 55);
        p.tick(QDateTime(oggi, QTime(9, 7, 0, 50)));
        QCOMPARE(avvisi(p.servizio), QStringList{"Uno"});
        // A second tick inside 9.07 must not repeat its alert. The wait shrinks to 57700 + 50,
        // which brings the timer back to the start of the minute.
        p.tick(QDateTime(oggi, QTime(9, 7, 2, 300)));
        QCOMPARE(avvisi(p.servizio), QStringList{"Uno"});
        QCOMPARE(timer.interval(), 57750);
        QVERIFY(timer.isActive());
    }

    void minutoDellAvvio() {
        // Started at 9.05.05, before the tenth second, so the reminder of 9.05 is still pending.
        // The first tick falls in 9.06 and must also cover the minute of the start.
        ConPromemoria p({"16/06/2006 9.05=In questo minuto"}, alle(9, 5, 5));
        QVERIFY(p.editor().tmrTemporizzatore->isActive());
        p.tick(alle(9, 6, 5));
        QCOMPARE(avvisi(p.servizio), QStringList{"In questo minuto"});
    }

    void suoniMancanti() {
        // The last argument leaves the sound files out, so a beep stands for each: Informazione
        // for the alert, Domanda for the waiting sound of the next tick.
        ConPromemoria p({"16/06/2006 9.07=Uno", "16/06/2006 9.30=Dopo"}, alle(9, 5, 20), false);
        p.tick(alle(9, 7, 20));
        p.tick(alle(9, 8, 20));
        QCOMPARE(suoni(p.servizio),
                 (QStringList{"segnale" + QString::number(int(Servizio::Segnale::Informazione)),
                              "segnale" + QString::number(int(Servizio::Segnale::Domanda))}));
    }

    void gestioneVuota() {
        ConPromemoria p({}, alle(9, 5));
        p.servizio.alMostrare = [&](QWidget*) {
            TfrmGestione& g = *p.finestre->frmGestione;
            g.show();
            g.activateWindow();
            // A key press needs the window to be active, and activation may take a while, so the
            // test waits for it. The inner lambda is there because QVERIFY, too, leaves with a
            // bare return.
            [&] { QVERIFY(QTest::qWaitForWindowActive(&g)); }();
            [&] {
                QCOMPARE(g.ui->lsbPromemoria->count(), 0);
                QCOMPARE(g.ui->ediMessaggio->text(), QStringLiteral("[Nessun promemoria]"));
            }();
            g.ui->btnModifica->click();
            g.ui->btnElimina->click();
            QTest::keyClick(g.ui->lsbPromemoria, Qt::Key_Delete, Qt::ShiftModifier);
            g.ui->btnChiudi->click();
            return g.result();
        };
        p.voce("FPGestisci")->trigger();
        // Three attempts on an empty list, two by button and one with Shift+Delete, each give a
        // bell and nothing else: no confirmation is asked for.
        QCOMPARE(suoni(p.servizio),
                 QStringList(3, "segnale" + QString::number(int(Servizio::Segnale::Campanello))));
        QVERIFY(testiMessaggi(p.servizio).isEmpty());
    }

    void gestioneElimina_data() {
        QTest::addColumn<int>("riga");
        QTest::addColumn<QString>("selezionata");
        QTest::addColumn<QString>("messaggio");
        // The row numbers refer to the sorted list. Deleting the second selects the line before
        // it; deleting the first, which has none before, selects the line that takes its place.
        QTest::newRow("la seconda di tre") << 1 << "01/07/2006 8.00=Alfa"
                                           << "Beta";
        QTest::newRow("la prima di tre") << 0 << "16/06/2006 18.00=Beta"
                                         << "[Nessun promemoria]";
    }
    void gestioneElimina() {
        QFETCH(int, riga);
        QFETCH(QString, selezionata);
        QFETCH(QString, messaggio);
        // Not in alphabetical order in the schedule; the manager shows them sorted.
        ConPromemoria p({"17/06/2006 8.00=Gamma", "01/07/2006 8.00=Alfa", "16/06/2006 18.00=Beta"},
                        alle(9, 5));
        p.servizio.risposte << R::Si;
        QStringList mostrate;
        QString dopo, testo;
        p.servizio.alMostrare = [&](QWidget*) {
            TfrmGestione& g = *p.finestre->frmGestione;
            g.show();
            g.activateWindow();
            [&] { QVERIFY(QTest::qWaitForWindowActive(&g)); }();
            for (int i = 0; i < g.ui->lsbPromemoria->count(); ++i)
                mostrate << g.ui->lsbPromemoria->item(i)->text();
            g.ui->lsbPromemoria->setCurrentRow(riga);
            QTest::keyClick(g.ui->lsbPromemoria, Qt::Key_Delete);
            dopo = g.ui->lsbPromemoria->currentItem() ? g.ui->lsbPromemoria->currentItem()->text()
                                                      : QString();
            testo = g.ui->ediMessaggio->text();
            const bool aperta = g.isVisible();
            g.ui->btnChiudi->click();
            return aperta ? 1 : 0;
        };
        p.voce("FPGestisci")->trigger();
        // The order is that of the text, not of the calendar: 01/07/2006 comes before 16/06/2006
        // although it is later.
        QCOMPARE(mostrate, (QStringList{"01/07/2006 8.00=Alfa", "16/06/2006 18.00=Beta",
                                        "17/06/2006 8.00=Gamma"}));
        QCOMPARE(testiMessaggi(p.servizio), QStringList{"Eliminare il promemoria selezionato?"});
        QCOMPARE(dopo, selezionata);
        QCOMPARE(testo, messaggio);
        QCOMPARE(p.cornice().stato().slPromemoria.size(), 2);
        // The line shown can be looked up in the schedule because none of these reminders repeats;
        // a repeating one is shown with a note after its message.
        QVERIFY(!p.cornice().stato().slPromemoria.contains(mostrate[riga]));
        QCOMPARE(p.cornice().didascalia(), QStringLiteral("Velmora - 2 promemoria in esecuzione"));
    }

    // Two reminders differing only in case: the one selected is the one deleted.
    void gestioneEliminaQuelloScelto() {
        ConPromemoria p({"16/06/2006 10.00=Roma", "16/06/2006 10.00=ROMA"}, alle(9, 5));
        p.servizio.risposte << R::Si;
        QString scelto;
        p.servizio.alMostrare = [&](QWidget*) {
            TfrmGestione& g = *p.finestre->frmGestione;
            g.show();
            // Looks for the row by its exact letters instead of assuming how two lines equal but
            // for case are sorted.
            for (int i = 0; i < g.ui->lsbPromemoria->count(); ++i)
                if (g.ui->lsbPromemoria->item(i)->text().endsWith("ROMA"))
                    g.ui->lsbPromemoria->setCurrentRow(i);
            scelto = g.ui->lsbPromemoria->currentItem()->text();
            g.ui->btnElimina->click();
            return 0;
        };
        p.voce("FPGestisci")->trigger();
        QCOMPARE(scelto, QStringLiteral("16/06/2006 10.00=ROMA"));
        QCOMPARE(p.cornice().stato().slPromemoria, QStringList{"16/06/2006 10.00=Roma"});
    }

    void gestioneEliminaLUltimo() {
        ConPromemoria p({"16/06/2006 18.00=Solo"}, alle(9, 5));
        p.servizio.risposte << R::Si;
        p.servizio.alMostrare = [&](QWidget*) {
            TfrmGestione& g = *p.finestre->frmGestione;
            g.show();
            g.activateWindow();
            [&] { QVERIFY(QTest::qWaitForWindowActive(&g)); }();
            g.ui->btnElimina->click();
            [&] {
                QCOMPARE(g.ui->lsbPromemoria->count(), 0);
                QCOMPARE(g.ui->ediMessaggio->text(), QStringLiteral("[Nessun promemoria]"));
            }();
            return 0;
        };
        p.voce("FPGestisci")->trigger();
        QVERIFY(p.cornice().stato().slPromemoria.isEmpty());
        QCOMPARE(p.cornice().didascalia(), QStringLiteral("Velmora"));
        // Deleting the last reminder in the manager leaves the timer running, whereas confirming
        // the last alert stops it, as confermaDellUnico checks.
        QVERIFY(p.editor().tmrTemporizzatore->isActive());
        QVERIFY(FileProfilo(p.percorso("velmora.ini")).righe("Promemoria").isEmpty());
    }

    // The next moment of a series, counted from its first: month ends, leap years, and
    // the hours that Rome's clock skips and repeats.
    void prossimo_data() {
        QTest::addColumn<QDateTime>("prima");
        QTest::addColumn<int>("periodo");
        QTest::addColumn<QDateTime>("dopo");
        QTest::addColumn<QDateTime>("atteso");
        using P = Ripetizioni::Periodo;
        const auto g = [](int a, int m, int d, int h, int min) {
            return QDateTime(QDate(a, m, d), QTime(h, min));
        };
        QTest::newRow("giorno") << g(2026, 12, 17, 9, 0) << int(P::Giorno)
                                << g(2026, 12, 17, 9, 0).addSecs(10) << g(2026, 12, 18, 9, 0);
        QTest::newRow("giorno, a fine anno")
            << g(2026, 12, 31, 23, 59) << int(P::Giorno) << g(2026, 12, 31, 23, 59).addSecs(10)
            << g(2027, 1, 1, 23, 59);
        QTest::newRow("giorno, molti persi: il prossimo nel futuro")
            << g(2026, 12, 1, 9, 0) << int(P::Giorno) << g(2026, 12, 20, 14, 0)
            << g(2026, 12, 21, 9, 0);
        QTest::newRow("settimana") << g(2026, 12, 17, 18, 30) << int(P::Settimana)
                                   << g(2026, 12, 20, 8, 0) << g(2026, 12, 24, 18, 30);
        // The day that a short month lacks becomes its last one, but only for that month. Each
        // moment is counted from the first of the series, so after 28 February comes 31 March;
        // counting from the moment before would stay on the 28th.
        QTest::newRow("mese, il 31 in febbraio")
            << g(2026, 1, 31, 9, 0) << int(P::Mese) << g(2026, 1, 31, 9, 1) << g(2026, 2, 28, 9, 0);
        QTest::newRow("mese, di nuovo il 31 dopo febbraio")
            << g(2026, 1, 31, 9, 0) << int(P::Mese) << g(2026, 2, 28, 9, 1) << g(2026, 3, 31, 9, 0);
        QTest::newRow("mese, il 31 in aprile")
            << g(2026, 1, 31, 9, 0) << int(P::Mese) << g(2026, 3, 31, 9, 1) << g(2026, 4, 30, 9, 0);
        QTest::newRow("mese, febbraio bisestile")
            << g(2024, 1, 30, 9, 0) << int(P::Mese) << g(2024, 1, 30, 9, 1) << g(2024, 2, 29, 9, 0);
        QTest::newRow("mese, a fine anno") << g(2026, 12, 15, 9, 0) << int(P::Mese)
                                           << g(2026, 12, 15, 9, 1) << g(2027, 1, 15, 9, 0);
        // The same rule over years: 29 February falls on the 28th in common years and returns to
        // the 29th in 2028.
        QTest::newRow("anno, 29 febbraio in un anno comune")
            << g(2024, 2, 29, 8, 0) << int(P::Anno) << g(2024, 2, 29, 8, 1) << g(2025, 2, 28, 8, 0);
        QTest::newRow("anno, di nuovo il 29 nel bisestile")
            << g(2024, 2, 29, 8, 0) << int(P::Anno) << g(2027, 2, 28, 8, 1) << g(2028, 2, 29, 8, 0);
        // On 16 June 2006 that year's 10 June is already past, so the answer skips the years gone
        // by and gives 10 June 2007.
        QTest::newRow("anno, compleanno passato da anni")
            << g(2001, 6, 10, 8, 0) << int(P::Anno) << g(2006, 6, 16, 9, 5) << g(2007, 6, 10, 8, 0);
        // 2.30 of 29 March 2026 does not exist in Rome: the clock shows 3.30 at that moment.
        QTest::newRow("giorno, nell'ora saltata in primavera")
            << g(2026, 3, 28, 2, 30) << int(P::Giorno) << g(2026, 3, 28, 2, 31)
            << utc(QDate(2026, 3, 29), 1, 30);
        // After the day of the skip the series goes back to 2.30: the hour's shift holds for that
        // one day and is not carried on.
        QTest::newRow("giorno, dopo l'ora saltata")
            << g(2026, 3, 28, 2, 30) << int(P::Giorno) << utc(QDate(2026, 3, 29), 1, 31)
            << g(2026, 3, 30, 2, 30);
        // 2.30 of 25 October 2026 comes twice: the first is the reminder's, once.
        QTest::newRow("giorno, nell'ora ripetuta in autunno")
            << g(2026, 10, 24, 2, 30) << int(P::Giorno) << g(2026, 10, 24, 2, 31)
            << utc(QDate(2026, 10, 25), 0, 30);
        // At 0.31 UTC the clock will read 2.30 again within the hour, at 1.30 UTC, yet the next
        // moment is that of the following day.
        QTest::newRow("giorno, non una seconda volta nell'ora ripetuta")
            << g(2026, 10, 24, 2, 30) << int(P::Giorno) << utc(QDate(2026, 10, 25), 0, 31)
            << g(2026, 10, 26, 2, 30);
        // With the clock at 10 December and a series that begins on the 17th, the answer is the
        // first moment itself, not one a week before or after.
        QTest::newRow("orologio messo indietro prima del primo: il primo")
            << g(2026, 12, 17, 9, 0) << int(P::Settimana) << g(2026, 12, 10, 9, 0)
            << g(2026, 12, 17, 9, 0);
    }
    void prossimo() {
        const ZonaDiRoma roma;
        QFETCH(QDateTime, prima);
        QFETCH(int, periodo);
        QFETCH(QDateTime, dopo);
        QFETCH(QDateTime, atteso);
        // The rows were written under the machine's zone: read again under Rome's.
        const auto aRoma = [](const QDateTime& d) {
            // Rows in UTC are moments already and pass unchanged. The others are built again from
            // their date and time, so that Rome's rules apply to them.
            return d.timeSpec() == Qt::UTC ? d : QDateTime(d.date(), d.time());
        };
        const Ripetizioni::Ripetizione r{Ripetizioni::Periodo(periodo),
                                         {prima.date(), prima.time()}};
        // Both sides are brought to UTC, where the two passes of the repeated hour differ and the
        // comparison is between moments.
        QCOMPARE(Ripetizioni::prossimo(r, aRoma(dopo)).toUTC(), aRoma(atteso).toUTC());
    }

    // A daily reminder confirmed comes back tomorrow at its time, in the schedule and in
    // the file, and the caption keeps its count; the alert and the notification say it
    // repeats, and offer to put it off.
    void ripetutoConfermato() {
        ConPromemoria p({"16/06/2006 9.07=Caffè", "16/06/2006 9.40=Dopo"}, alle(9, 5, 20), true,
                        {"16/06/2006 9.07=giorno 15/06/2006 9.07 Caffè"});
        p.servizio.testi << std::optional<QString>("");
        p.tick(alle(9, 7, 20));
        QCOMPARE(avvisi(p.servizio), QStringList{"Caffè"});
        QCOMPARE(p.servizio.avvisi.last().nota, QStringLiteral("(ogni giorno)"));
        QCOMPARE(p.servizio.avvisi.last().altraScelta, QStringLiteral("&Rimanda di 10 minuti"));
        // The repeating reminder keeps its place in the schedule and changes its key. In the
        // repetitions the key moves to the 17th as well, while the first moment stays the 15th,
        // from which later ones are counted.
        const QStringList attese{"17/06/2006 9.07=Caffè", "16/06/2006 9.40=Dopo"};
        QCOMPARE(p.cornice().stato().slPromemoria, attese);
        QCOMPARE(p.cornice().didascalia(), QStringLiteral("Velmora - 2 promemoria in esecuzione"));
        const FileProfilo ini(p.percorso("velmora.ini"));
        QCOMPARE(ini.righe("Promemoria"), attese);
        QCOMPARE(ini.righe("Ripetizioni"),
                 QStringList{"17/06/2006 9.07=giorno 15/06/2006 9.07 Caffè"});
        // Not again today; tomorrow at its minute.
        p.tick(alle(9, 8, 20));
        QCOMPARE(avvisi(p.servizio).size(), 1);
        p.servizio.testi << std::optional<QString>("") << std::optional<QString>("");
        // A whole day later Dopo, due at 9.40 the day before, is found too. The alerts follow the
        // order of the schedule, so Caffè comes ahead of it although its moment is later.
        p.tick(alle(9, 7, 20, oggi.addDays(1)));
        QCOMPARE(avvisi(p.servizio), (QStringList{"Caffè", "Caffè", "Dopo"}));
        QCOMPARE(p.cornice().stato().slPromemoria, QStringList{"18/06/2006 9.07=Caffè"});
    }

    // A reminder that does not repeat: no note, and confirming it ends it as before.
    void nonRipetutoSenzaNota() {
        ConPromemoria p({"16/06/2006 9.07=Unico"}, alle(9, 5, 20));
        p.servizio.testi << std::optional<QString>("");
        p.tick(alle(9, 7, 20));
        QVERIFY(p.servizio.avvisi.last().nota.isEmpty());
        QVERIFY(p.cornice().stato().slPromemoria.isEmpty());
        QVERIFY(!contenuto(p.percorso("velmora.ini")).contains("Ripetizioni"));
    }

    // The clock put back while the alert is open: the next moment is still after the one
    // alerted, not the same one again.
    void ripetutoConOrologioIndietro() {
        ConPromemoria p({"16/06/2006 9.07=Caffè"}, alle(9, 5, 20), true,
                        {"16/06/2006 9.07=giorno 16/06/2006 9.07 Caffè"});
        // Puts the clock at 8.00 while the alert is being answered. Reckoned from the clock alone,
        // the next moment would be 9.07 of the same day, and the alert would come round again.
        p.servizio.allaDomanda = [&](const ServizioCopione::Domanda& d) {
            if (d.tipo == Tipo::Input)
                p.servizio.ora = alle(8, 0);
        };
        p.servizio.testi << std::optional<QString>("");
        p.tick(alle(9, 7, 20));
        QCOMPARE(p.cornice().stato().slPromemoria, QStringList{"17/06/2006 9.07=Caffè"});
    }

    // "Rimanda di 10 minuti": ten minutes from the answer, and the alert comes again then;
    // a repeating one moves only this time and comes back at its usual time after.
    void rimandato_data() {
        QTest::addColumn<QStringList>("ripetizioni");
        QTest::addColumn<QStringList>("dopoLaConferma");
        QTest::newRow("una volta") << QStringList{} << QStringList{};
        QTest::newRow("ogni giorno") << QStringList{"16/06/2006 9.07=giorno 16/06/2006 9.07 Caffè"}
                                     << QStringList{"17/06/2006 9.07=Caffè"};
    }
    void rimandato() {
        QFETCH(QStringList, ripetizioni);
        QFETCH(QStringList, dopoLaConferma);
        ConPromemoria p({"16/06/2006 9.07=Caffè"}, alle(9, 5, 20), true, ripetizioni);
        // The outcome is queued in esitiAvviso, not among the texts, since putting off is a third
        // way out beside confirming and cancelling.
        p.servizio.esitiAvviso << Servizio::EsitoAvviso::AltraScelta;
        p.tick(alle(9, 7, 20));
        // Answered at 9.07.20, ten minutes on is 9.17.20, stored as 9.17. The tick at 9.16.20 must
        // therefore stay quiet and the one at 9.17.20 alert.
        QCOMPARE(p.cornice().stato().slPromemoria, QStringList{"16/06/2006 9.17=Caffè"});
        QCOMPARE(p.cornice().didascalia(), QStringLiteral("Velmora - 1 promemoria in esecuzione"));
        QCOMPARE(FileProfilo(p.percorso("velmora.ini")).righe("Promemoria"),
                 QStringList{"16/06/2006 9.17=Caffè"});
        p.tick(alle(9, 16, 20));
        QCOMPARE(avvisi(p.servizio).size(), 1);
        p.servizio.esitiAvviso << Servizio::EsitoAvviso::Confermato;
        p.tick(alle(9, 17, 20));
        QCOMPARE(avvisi(p.servizio), (QStringList{"Caffè", "Caffè"}));
        // A daily reminder put off to 9.17 returns at 9.07 the next day, because the next moment
        // comes from the first of the series and not from the delayed one. One that does not
        // repeat is gone.
        QCOMPARE(p.cornice().stato().slPromemoria, dopoLaConferma);
    }

    // Expired while the program was not running: a repeating one is told once and waits
    // for its next moment in the future, not for each one missed.
    void ripetutoScadutoAllAvvio() {
        ConPromemoria p({"10/06/2005 8.00=Compleanno di Anna", "16/06/2006 8.00=Colazione"},
                        alle(9, 5, 30), true,
                        {"10/06/2005 8.00=anno 10/06/2001 8.00 Compleanno di Anna"});
        // Two messages for two expired reminders, though the yearly one missed both 2005 and 2006.
        // It moves on to 2007, while the one that does not repeat is dropped.
        QCOMPARE(testiMessaggi(p.servizio).size(), 2);
        QCOMPARE(p.cornice().stato().slPromemoria,
                 QStringList{"10/06/2007 8.00=Compleanno di Anna"});
        const FileProfilo ini(p.percorso("velmora.ini"));
        QCOMPARE(ini.righe("Promemoria"), QStringList{"10/06/2007 8.00=Compleanno di Anna"});
        QCOMPARE(ini.righe("Ripetizioni"),
                 QStringList{"10/06/2007 8.00=anno 10/06/2001 8.00 Compleanno di Anna"});
    }

    // Made in the editor with "Ogni mese"; the manager shows it after the message, and
    // "Modifica" keeps it; "Mai" ends it.
    void ripetutoDallEditor() {
        ConPromemoria p({}, alle(9, 5));
        p.servizio.alMostrare = [&](QWidget*) {
            TfrmMessaggi& e = p.editor();
            e.show();
            e.ui->ediTesto->setText("Affitto");
            e.impostaOra(QTime(10, 0));
            // The rows of the combo box follow the values of Periodo, so the number serves
            // directly as an index. Changing the order of one means changing the other.
            e.ui->cmbRipeti->setCurrentIndex(int(Ripetizioni::Periodo::Mese));
            e.ui->btnOK->click();
            return e.result();
        };
        p.voce("FNPromemoria")->trigger();
        QCOMPARE(p.cornice().stato().slPromemoria, QStringList{"16/06/2006 10.00=Affitto"});
        QCOMPARE(FileProfilo(p.percorso("velmora.ini")).righe("Ripetizioni"),
                 QStringList{"16/06/2006 10.00=mese 16/06/2006 10.00 Affitto"});

        QString mostrato;
        // Starts from a value that is no period, so the comparison fails if the editor is not
        // reached.
        int periodoInModifica = -1;
        p.servizio.alMostrare = [&](QWidget* w) {
            if (w == p.finestre->frmGestione.get()) {
                TfrmGestione& g = *p.finestre->frmGestione;
                g.show();
                mostrato = g.ui->lsbPromemoria->item(0)->text();
                g.ui->lsbPromemoria->setCurrentRow(0);
                g.ui->btnModifica->click();
                return g.result();
            }
            TfrmMessaggi& e = p.editor();
            periodoInModifica = e.ui->cmbRipeti->currentIndex();
            e.ui->ediTesto->setText("Affitto di casa");
            e.ui->btnOK->click();
            return e.result();
        };
        p.voce("FPGestisci")->trigger();
        QCOMPARE(mostrato, QStringLiteral("16/06/2006 10.00=Affitto (ogni mese)"));
        QCOMPARE(periodoInModifica, int(Ripetizioni::Periodo::Mese));
        // The repetition carries the message as well, so a change of text must reach its line too,
        // or the two would no longer match. Period and first moment stay as they were.
        QCOMPARE(p.cornice().stato().slRipetizioni,
                 QStringList{"16/06/2006 10.00=mese 16/06/2006 10.00 Affitto di casa"});

        p.servizio.alMostrare = [&](QWidget* w) {
            if (w == p.finestre->frmGestione.get()) {
                TfrmGestione& g = *p.finestre->frmGestione;
                g.show();
                g.ui->lsbPromemoria->setCurrentRow(0);
                g.ui->btnModifica->click();
                return g.result();
            }
            TfrmMessaggi& e = p.editor();
            // Ends the repetition but not the reminder: its line stays in the schedule and only
            // the section of repetitions becomes empty.
            e.ui->cmbRipeti->setCurrentIndex(int(Ripetizioni::Periodo::Mai));
            e.ui->btnOK->click();
            return e.result();
        };
        p.voce("FPGestisci")->trigger();
        QCOMPARE(p.cornice().stato().slPromemoria, QStringList{"16/06/2006 10.00=Affitto di casa"});
        QVERIFY(p.cornice().stato().slRipetizioni.isEmpty());
        QVERIFY(FileProfilo(p.percorso("velmora.ini")).righe("Ripetizioni").isEmpty());
    }

    // Two reminders of one minute, one repeating: the file keeps them on two lines, so that
    // the repetition still names its own when the file is read again.
    // A second computer, through a sync tool, replaced velmora.ini by rename: it moved the
    // daily reminder both had to tomorrow and added a yearly one, while this copy added a
    // monthly one. The next write keeps all of it, each repetition with its reminder, and
    // nothing of either side is lost.
    void ripetizioniDiUnAltroComputer() {
        ConPromemoria p({"16/06/2006 9.07=Caffè"}, alle(9, 5), true,
                        {"16/06/2006 9.07=giorno 16/06/2006 9.07 Caffè"});
        const QString ini = p.percorso("velmora.ini");
        QByteArray loro = contenuto(ini);
        // Written by the test in UTF-8, as the other computer keeps it.
        const auto utf8 = [](const QString& t) { return t.toUtf8(); };
        // Checked first because replace() does nothing, and says nothing, when the text is not
        // found; the test would then go on with an unchanged file.
        QVERIFY(loro.contains(utf8("16/06/2006 9.07=Caffè\r\n")));
        // The equals sign before the message keeps this replacement off the repetition line, where
        // a space stands in that place. That line is changed separately below.
        loro.replace(utf8("16/06/2006 9.07=Caffè\r\n"),
                     utf8("17/06/2006 9.07=Caffè\r\n10/07/2006 8.00=Compleanno\r\n"));
        loro.replace(utf8("16/06/2006 9.07=giorno 16/06/2006 9.07 Caffè\r\n"),
                     utf8("17/06/2006 9.07=giorno 16/06/2006 9.07 Caffè\r\n"
                          "10/07/2006 8.00=anno 10/07/2001 8.00 Compleanno\r\n"));
        QVERIFY(sostituisciComeSincronizzatore(ini, loro));

        // The change of this copy is made straight in the state, in both lists, since a repetition
        // needs the reminder it names. It reaches the file with registraImpostazioni(), where the
        // two sides meet.
        p.cornice().stato().slPromemoria << "20/06/2006 8.00=Bollette";
        p.cornice().stato().slRipetizioni << "20/06/2006 8.00=mese 20/06/2006 8.00 Bollette";
        p.cornice().registraImpostazioni();

        // This copy's addition comes first, then the lines found in the file. The reminder both
        // sides had appears once, at its new date, because only the other side moved it.
        const QStringList promemoria{"20/06/2006 8.00=Bollette", "17/06/2006 9.07=Caffè",
                                     "10/07/2006 8.00=Compleanno"};
        const QStringList ripetizioni{"20/06/2006 8.00=mese 20/06/2006 8.00 Bollette",
                                      "17/06/2006 9.07=giorno 16/06/2006 9.07 Caffè",
                                      "10/07/2006 8.00=anno 10/07/2001 8.00 Compleanno"};
        // The state must take in what came from the file, and not just the file be complete: the
        // caption below counts three.
        QCOMPARE(p.cornice().stato().slPromemoria, promemoria);
        QCOMPARE(p.cornice().stato().slRipetizioni, ripetizioni);
        const FileProfilo scritto(ini);
        QCOMPARE(scritto.righe("Promemoria"), promemoria);
        QCOMPARE(scritto.righe("Ripetizioni"), ripetizioni);
        QCOMPARE(p.cornice().didascalia(), QStringLiteral("Velmora - 3 promemoria in esecuzione"));
    }

    void ripetutoNonUnitoNellaChiave() {
        ConPromemoria p({"16/06/2006 9.07=Caffè", "16/06/2006 9.07=Posta"}, alle(9, 5), true,
                        {"16/06/2006 9.07=giorno 16/06/2006 9.07 Caffè"});
        // Writing joins messages that share a key into one line, but a joined line would no longer
        // match the message named by the repetition. So with one repeating reminder the two lines
        // must stay apart.
        p.cornice().registraImpostazioni();
        QCOMPARE(FileProfilo(p.percorso("velmora.ini")).righe("Promemoria"),
                 (QStringList{"16/06/2006 9.07=Caffè", "16/06/2006 9.07=Posta"}));
        // The same reminders without a repetition, in a second program with its own settings file,
        // give one line with the messages joined by a semicolon. This shows that the repetition
        // makes the difference.
        ConPromemoria nonRipetuti({"16/06/2006 9.07=Caffè", "16/06/2006 9.07=Posta"}, alle(9, 5));
        nonRipetuti.cornice().registraImpostazioni();
        QCOMPARE(FileProfilo(nonRipetuti.percorso("velmora.ini")).righe("Promemoria"),
                 QStringList{"16/06/2006 9.07=Caffè; Posta"});
    }

    void gestioneNuovoChiude() {
        ConPromemoria p({}, alle(9, 5));
        bool editorAperto = false;
        // Called for the manager and, from within its Nuovo button, for the editor. The title read
        // there proves the editor opened for a new reminder and not for a modification.
        p.servizio.alMostrare = [&](QWidget* w) {
            if (w == p.finestre->frmGestione.get()) {
                p.finestre->frmGestione->show();
                p.finestre->frmGestione->ui->btnNuovo->click();
                return 0;
            }
            editorAperto = p.editor().windowTitle() == "Nuovo promemoria";
            return 0;
        };
        p.voce("FPGestisci")->trigger();
        QVERIFY(editorAperto);
        // Nuovo must also close the manager, which was shown by hand in the hook and would
        // otherwise still be visible.
        QVERIFY(!p.finestre->frmGestione->isVisible());
    }
};

QTEST_MAIN(TestPromemoria)
#include "test_promemoria.moc"

/*
 * Exercises the platform layer through Qt Test: text encodings, Italian dates, times and sizes,
 * editor fields, web addresses, the session bus, opening with the desktop, whole-file writes, the
 * profile file and sounds. A slot with a _data twin runs once per row of it, and QFETCH takes the
 * row's columns by name, with the type they were declared with. Tests that write files do so in a
 * temporary folder of their own, so they share nothing through the disk. The sound test swaps
 * canberra's functions for a table of fakes that keep their state in globals. Slots run in the
 * order they are declared, which matters to suoniAlPrimoUso: it looks at what the whole process
 * has loaded, earlier slots included.
 */
#include "platform/file/codifica_testo.h"
#include "platform/file/file_interi.h"
#include "platform/file/file_profilo.h"
#include "platform/processo/bus_di_sessione.h"
#include "platform/processo/traduzione.h"
#include "platform/servizio/apertura_desktop.h"
#include "platform/servizio/campi_data_ora.h"
#include "platform/servizio/colonne_file_italiane.h"
#include "platform/servizio/errore.h"
#include "platform/servizio/formati_italiani.h"
#include "platform/servizio/indirizzo_web.h"
#include "platform/servizio/servizio_qt.h"
#include "platform/servizio/suoni.h"

#include "file_di_prova.h"
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <thread>

// A sound system that never ends its sounds by itself: the end of the last one is told
// only when the test says so, long after the program stopped waiting for it.
namespace SuonoLento {

// What the last call to suona was given, kept so that the test can tell the end of the sound
// itself, from the thread and at the moment it chooses. Null until a sound is asked for.
ca_finish_callback_t fine = nullptr;
void* dati = nullptr;
// Cancellations since the process started. Nothing sets it back to zero, so a second test using
// these fakes would have to compare with the count it found.
int annullati = 0;
// Only a non-null mark for a context: the functions below ignore the one they are given, so it is
// never dereferenced.
ca_context* const contesto = reinterpret_cast<ca_context*>(0x1);

int crea(ca_context** c) {
    *c = contesto;
    return CA_SUCCESS;
}
int distruggi(ca_context*) {
    return CA_SUCCESS;
}
// Says that the sound started but never calls f, so the caller's wait can only run out. The
// callback and its data are stored for the test to use later.
int suona(ca_context*, uint32_t, ca_proplist*, ca_finish_callback_t f, void* d) {
    fine = f;
    dati = d;
    return CA_SUCCESS;
}
// Only counts. The finish callback, which canberra would call with CA_ERROR_CANCELED, is left for
// the test to deliver once the caller has returned.
int annulla(ca_context*, uint32_t) {
    ++annullati;
    return CA_SUCCESS;
}
// Hands out a null list with a success code. That is enough here, as imposta and
// distruggiProprieta never look at the list, and there is nothing to free.
int creaProprieta(ca_proplist** p) {
    *p = nullptr;
    return CA_SUCCESS;
}
int imposta(ca_proplist*, const char*, const char*) {
    return CA_SUCCESS;
}
int distruggiProprieta(ca_proplist*) {
    return CA_SUCCESS;
}

// Passed by position, so this order must follow the one Canberra expects.
const Canberra funzioni{crea,    distruggi,         suona, annulla, creaProprieta,
                        imposta, distruggiProprieta};

} // namespace SuonoLento

class TestPiattaforma : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows fix how an encoding is recognised: plain ASCII and empty input count as
    // Windows-1252, valid UTF-8 with accents as UTF-8, and anything that is not valid UTF-8 as
    // Windows-1252 again. The encoding is carried as an int and compared as one.
    void decodifica_data() {
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("codifica");
        const int w = int(Codifica::Windows1252), u = int(Codifica::Utf8);
        QTest::newRow("ascii") << QByteArray("Rossi 347") << QStringLiteral("Rossi 347") << w;
        QTest::newRow("vuoto") << QByteArray() << QString() << w;
        QTest::newRow("accenti 1252")
            << QByteArray("\xe0\xe8\xe9\xec\xf2\xf9 \x80") << QStringLiteral("àèéìòù €") << w;
        QTest::newRow("accenti utf8")
            << QByteArray("Niccol\xc3\xb2 \xe2\x82\xac") << QStringLiteral("Niccolò €") << u;
        // Windows-1252 gives these five bytes no character. Each becomes the control code with the
        // same number, 0x81 turning into U+0081, so that it can still be written back as the byte
        // it was.
        QTest::newRow("byte indefiniti")
            << QByteArray("\x81\x8d\x8f\x90\x9d")
            << QString::fromUtf16(u"\u0081\u008d\u008f\u0090\u009d") << w;
        QTest::newRow("alti 1252") << QByteArray("\x82\x85\x8a\x9f")
                                   << QString::fromUtf16(u"\u201a\u2026\u0160\u0178") << w;
        // 0xC3 opens a two-byte UTF-8 sequence, but the text ends there. The whole input is then
        // read as Windows-1252, where 0xC3 is Ã.
        QTest::newRow("utf8 troncato") << QByteArray("caf\xc3") << QStringLiteral("cafÃ") << w;
        // The three bytes of the mark do not appear in the text. Only the value Utf8ConMarca
        // remembers them, and codifica needs it to put them back for the byte-for-byte comparison.
        QTest::newRow("marca utf8 tolta") << QByteArray("\xef\xbb\xbfx\xc3\xa0")
                                          << QStringLiteral("xà") << int(Codifica::Utf8ConMarca);
    }
    void decodifica() {
        QFETCH(QByteArray, byte);
        QFETCH(QString, testo);
        QFETCH(int, codifica);
        const TestoDecodificato d = CodificaTesto::decodifica(byte);
        QCOMPARE(d.testo, testo);
        QCOMPARE(int(d.codifica), codifica);
        // Whatever was read is written back byte for byte in the encoding it was read in.
        QCOMPARE(CodificaTesto::codifica(d.testo, d.codifica), byte);
    }

    // Takes the bytes 1 to 255, leaving out zero. Equal sizes show that each byte becomes exactly
    // one UTF-16 unit. The way back can stay in Windows-1252 because these bytes are not valid
    // UTF-8: 0x80, a continuation byte, comes right after 0x7F.
    void ogniByteTornaUguale() {
        QByteArray tutti;
        for (int b = 1; b < 256; ++b)
            tutti.append(char(b));
        const QString testo = CodificaTesto::daWindows1252(tutti);
        QCOMPARE(testo.size(), tutti.size());
        QCOMPARE(CodificaTesto::codifica(testo, Codifica::Windows1252), tutti);
    }

    // Text whose Windows-1252 bytes would be read back as UTF-8 is written as UTF-8.
    void nienteScambiatoPerUtf8_data() {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("codifica");
        // In Windows-1252 this text would be the bytes C3 A9, which are also the UTF-8 for é, so
        // reading them back would give another text. Written as UTF-8 it is C3 83 C2 A9, which
        // decodes to the same two characters.
        QTest::newRow("Ã© sembrerebbe é") << QStringLiteral("Ã©") << int(Codifica::Utf8);
        // Here à is the byte E0 followed by a space, which cannot be UTF-8, so Windows-1252 is
        // kept.
        QTest::newRow("accenti veri restano 1252")
            << QStringLiteral("Città più") << int(Codifica::Windows1252);
    }
    void nienteScambiatoPerUtf8() {
        QFETCH(QString, testo);
        QFETCH(int, codifica);
        // The encoding passed is a request, and codifica may write UTF-8 instead. Its result is
        // bytes alone, so the test decodes them to learn which encoding was used.
        const QByteArray byte = CodificaTesto::codifica(testo, Codifica::Windows1252);
        const TestoDecodificato letto = CodificaTesto::decodifica(byte);
        QCOMPARE(letto.testo, testo);
        QCOMPARE(int(letto.codifica), codifica);
    }

    // Ł has no byte in Windows-1252. Rather than put another character in its place, codifica
    // writes the whole text as UTF-8, including the €, which does have a Windows-1252 byte.
    void nienteSostituito() {
        const QString testo = QStringLiteral("Łukasz 333 €");
        QCOMPARE(CodificaTesto::codifica(testo, Codifica::Windows1252), testo.toUtf8());
    }

    // The limit counts UTF-16 units, not characters, and the result may be one unit shorter than
    // asked so as not to split a surrogate pair.
    void primi_data() {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("attesi");
        const QString telefono = QString::fromUtf8("\xf0\x9f\x93\x9e"); // two units
        QTest::newRow("corto, intero") << QStringLiteral("abc") << 5 << QStringLiteral("abc");
        QTest::newRow("tagliato") << QStringLiteral("abcdef") << 3 << QStringLiteral("abc");
        // The text has five units: a, b, the two halves of the pair, c. A cut at 3 would fall
        // between the halves, so the result goes back to "ab"; a cut at 4, in the next row, takes
        // the pair whole.
        QTest::newRow("coppia spezzata: un'unità in meno") << "ab" + telefono + "c" << 3 << "ab";
        QTest::newRow("coppia intera alla fine") << "ab" + telefono + "c" << 4 << "ab" + telefono;
        QTest::newRow("nessuna unità") << telefono << 0 << QString();
    }
    void primi() {
        QFETCH(QString, testo);
        QFETCH(int, n);
        QFETCH(QString, attesi);
        const QString risultato = CodificaTesto::primi(testo, n).toString();
        QCOMPARE(risultato, attesi);
        // What is kept always encodes and decodes back whole.
        QCOMPARE(QString::fromUtf8(risultato.toUtf8()), risultato);
    }

    void nomeAppunto_data() {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QString>("nome");
        // Written out by hand so that the expected names come neither from the code under test nor
        // from the system's locale: two digits for the day, three lower-case letters for the
        // month, two digits for the year.
        const char* attesi[] = {"05gen07", "05feb07", "05mar07", "05apr07", "05mag07", "05giu07",
                                "05lug07", "05ago07", "05set07", "05ott07", "05nov07", "05dic07"};
        // Months count from 1 and the array from 0, hence m - 1.
        for (int m = 1; m <= 12; ++m)
            QTest::addRow("mese %d", m) << QDate(2007, m, 5) << QString::fromLatin1(attesi[m - 1]);
        QTest::newRow("16 giugno 2006") << QDate(2006, 6, 16) << QStringLiteral("16giu06");
        QTest::newRow("anno 2000") << QDate(2000, 12, 31) << QStringLiteral("31dic00");
    }
    void nomeAppunto() {
        QFETCH(QDate, data);
        QFETCH(QString, nome);
        QCOMPARE(FormatiItaliani::nomeAppuntoDelGiorno(data), nome);
    }

    void formati() {
        QCOMPARE(FormatiItaliani::dataBreve(QDate(2006, 6, 16)), QStringLiteral("16/06/2006"));
        // The hour has no leading zero, while minutes and seconds are padded to two digits, with
        // dots between them.
        QCOMPARE(FormatiItaliani::oraLunga(QTime(9, 5, 7)), QStringLiteral("9.05.07"));
        QCOMPARE(FormatiItaliani::dataLunga(QDate(2006, 6, 16)),
                 QStringLiteral("venerdì 16 giugno 2006"));
        QCOMPARE(FormatiItaliani::minuscolo(QStringLiteral("NICCOLÒ È")),
                 QStringLiteral("niccolò è"));
    }

    void indirizzi_data() {
        QTest::addColumn<QString>("indirizzo");
        QTest::addColumn<bool>("apribile");
        QTest::newRow("https") << QStringLiteral("https://velmora.example.org/") << true;
        QTest::newRow("http") << QStringLiteral("http://example.org/a?b=1") << true;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("comando") << QStringLiteral("/usr/bin/xterm") << false;
        QTest::newRow("senza host") << QStringLiteral("http:///x") << false;
        QTest::newRow("vuoto") << QString() << false;
    }
    void indirizzi() {
        QFETCH(QString, indirizzo);
        QFETCH(bool, apribile);
        QCOMPARE(indirizzoWebApribile(indirizzo), apribile);
    }

    // The session bus that libdbus reaches without starting one: the address in the
    // environment, else a socket "bus" in the runtime folder, and nothing else.
    void busDiSessione_data() {
        QTest::addColumn<QByteArray>("indirizzo");
        QTest::addColumn<QString>("nellaCartella"); // "socket", "file", "" or "-" (no folder)
        QTest::addColumn<bool>("presente");
        // No runtime folder is given in this row, so the address alone must be enough for true.
        QTest::newRow("indirizzo") << QByteArray("unix:path=/run/user/1000/bus") << "-" << true;
        QTest::newRow("socket nella cartella") << QByteArray() << "socket" << true;
        QTest::newRow("un file al posto del socket") << QByteArray() << "file" << false;
        QTest::newRow("cartella senza bus") << QByteArray() << "" << false;
        QTest::newRow("niente") << QByteArray() << "-" << false;
    }
    void busDiSessione() {
        QFETCH(QByteArray, indirizzo);
        QFETCH(QString, nellaCartella);
        QFETCH(bool, presente);
        QTemporaryDir cartella;
        const QByteArray bus = QFile::encodeName(cartella.filePath("bus"));
        if (nellaCartella == "socket") {
            // Binding creates the socket's entry in the folder, and closing the descriptor does
            // not remove it. What presente then finds is a socket that nobody listens on, and the
            // row expects true: an entry of the right type counts, not a bus that answers.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un dove{};
            dove.sun_family = AF_UNIX;
            // The structure was zeroed, so the copied path is followed by a null byte. Path and
            // null byte together must fit in sun_path.
            std::memcpy(dove.sun_path, bus.constData(), size_t(bus.size()));
            QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&dove), sizeof dove), 0);
            ::close(fd);
        } else if (nellaCartella == "file") {
            QVERIFY(scriviGrezzo(cartella.filePath("bus"), "unix:path=/tmp/bus"));
        }
        // "-" becomes an empty folder name, which means there is no runtime folder. The empty
        // string in the table instead means a folder that exists but has no bus in it.
        const QByteArray runtime =
            nellaCartella == "-" ? QByteArray() : QFile::encodeName(cartella.path());
        QCOMPARE(BusDiSessione::presente(indirizzo, runtime), presente);
    }

    // The desktop's xdg-open tells whether it opened what it was asked: a failure, its
    // code or a signal, is heard in the event loop; a success, or a context gone, is not.
    void aperturaDesktop_data() {
        // Each value of "fine" is the last line of the fake xdg-open, and so decides how its
        // process ends. With "kill -9 $$" the shell kills itself, so there is a signal and no exit
        // code.
        QTest::addColumn<QString>("fine");
        QTest::addColumn<bool>("contestoVivo");
        QTest::addColumn<bool>("nonAperto");
        QTest::newRow("aperto") << "exit 0" << true << false;
        QTest::newRow("nessun modo di aprirlo") << "exit 3" << true << true;
        QTest::newRow("apertura fallita") << "exit 4" << true << true;
        QTest::newRow("interrotto") << "kill -9 $$" << true << true;
        QTest::newRow("contesto sparito") << "exit 3" << false << false;
    }
    void aperturaDesktop() {
        QFETCH(QString, fine);
        QFETCH(bool, contestoVivo);
        QFETCH(bool, nonAperto);
        QTemporaryDir cartella;
        // Three files keep the test and the script in step: the script writes "chiesto" with the
        // address it was given, waits until the test creates "via", and creates "finito" just
        // before its last line.
        const QString chiesto = cartella.filePath("chiesto");
        const QString via = cartella.filePath("via");
        const QString finito = cartella.filePath("finito");
        // It ends once the test says so, after the context is gone where it goes.
        QVERIFY(scriviGrezzo(cartella.filePath("xdg-open"),
                             QStringLiteral("#!/bin/sh\necho \"$1\" >\"%1\"\n"
                                            "while [ ! -e \"%2\" ]; do sleep 0.01; done\n"
                                            ": >\"%3\"\n%4\n")
                                 .arg(chiesto, via, finito, fine)
                                 .toUtf8()));
        // Without the execute permission the script could not be run as a program found through
        // PATH.
        QVERIFY(QFile::setPermissions(cartella.filePath("xdg-open"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray percorsi = qgetenv("PATH");
        // Put first, so that this xdg-open is found before the system's. The rest of PATH stays
        // because the script needs sleep. The old value is back as soon as the call returns, so
        // apriConDesktop has to start the program before returning.
        qputenv("PATH", QFile::encodeName(cartella.path()) + ':' + percorsi);
        auto contesto = std::make_unique<QObject>();
        bool chiamato = false;
        apriConDesktop(QUrl("https://velmora.example.org/guida?a=b"), contesto.get(),
                       [&chiamato] { chiamato = true; });
        qputenv("PATH", percorsi);
        // The shell creates the file when it opens the redirection, perhaps before the address is
        // in it. This shows only that the script is running; the content is compared at the end,
        // after "finito" exists.
        QTRY_VERIFY(QFileInfo::exists(chiesto));
        // The script is still waiting for "via" here, so the context is certain to disappear
        // before the process ends.
        if (!contestoVivo)
            contesto.reset();
        QVERIFY(scriviGrezzo(via, {}));
        QTRY_VERIFY(QFileInfo::exists(finito));
        // "finito" appears just before the script exits, so the outcome may not have been heard
        // yet. With a living context, the wait lasts until the call has left no child objects
        // under it. Without one there is nothing to watch, and 100 ms give a wrong callback time
        // to show itself.
        if (contestoVivo)
            QTRY_VERIFY(contesto->children().isEmpty());
        else
            QTest::qWait(100);
        QCOMPARE(chiamato, nonAperto);
        QCOMPARE(contenuto(chiesto), QByteArray("https://velmora.example.org/guida?a=b\n"));
    }

    // A time as a person types it; what is not one yet may become one, what never can is
    // refused as it is typed.
    void oraScritta_data() {
        // Two separate answers for each text: the time it reads as, QTime() if none, and whether
        // it may stand in the field while typing. "9.3" is not a time yet but can become 9.30, so
        // it gives no time and true.
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QTime>("ora");
        QTest::addColumn<bool>("inizio");
        QTest::newRow("punto") << "9.30" << QTime(9, 30) << true;
        QTest::newRow("due punti") << "9:30" << QTime(9, 30) << true;
        // Without a separator the last two digits are the minutes: 930 is 9 and 30, and 960
        // further down is 9 and 60, which is no time.
        QTest::newRow("tre cifre") << "930" << QTime(9, 30) << true;
        QTest::newRow("quattro cifre") << "0930" << QTime(9, 30) << true;
        QTest::newRow("sera") << "23.59" << QTime(23, 59) << true;
        QTest::newRow("solo l'ora") << "7" << QTime(7, 0) << true;
        QTest::newRow("mezzanotte") << "0.00" << QTime(0, 0) << true;
        QTest::newRow("spazi") << " 9.30 " << QTime(9, 30) << true;
        QTest::newRow("un minuto a una cifra") << "9.3" << QTime() << true;
        QTest::newRow("ora senza minuti") << "9." << QTime() << true;
        QTest::newRow("vuoto") << "" << QTime() << true;
        // Out of range, yet still accepted as typing: inizioDiOra judges the form of the text, not
        // whether hour and minute exist.
        QTest::newRow("ora 24") << "24.00" << QTime() << true;
        QTest::newRow("minuto 60") << "960" << QTime() << true;
        QTest::newRow("cinque cifre") << "09300" << QTime() << false;
        QTest::newRow("lettere") << "9h30" << QTime() << false;
        QTest::newRow("due separatori") << "9.30.00" << QTime() << false;
    }
    void oraScritta() {
        QFETCH(QString, testo);
        QFETCH(QTime, ora);
        QFETCH(bool, inizio);
        // An empty result becomes an invalid QTime, equal to the one in the rows that expect no
        // time. Midnight, QTime(0, 0), is valid and so stays distinct from it.
        QCOMPARE(FormatiItaliani::leggiOra(testo).value_or(QTime()), ora);
        QCOMPARE(FormatiItaliani::inizioDiOra(testo), inizio);
    }

    // A day as a person types it, on 20 December 2026: without the year, the first such day
    // from then on.
    void dataScritta_data() {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QDate>("data");
        QTest::addColumn<bool>("inizio");
        QTest::newRow("giorno e mese a venire") << "25/12" << QDate(2026, 12, 25) << true;
        // 18 December is already past on the 20th, so the next one is in 2027. The day itself
        // still counts: "20/12" gives 2026.
        QTest::newRow("giorno e mese passati") << "18/12" << QDate(2027, 12, 18) << true;
        QTest::newRow("gennaio") << "5/1" << QDate(2027, 1, 5) << true;
        QTest::newRow("oggi") << "20/12" << QDate(2026, 12, 20) << true;
        // 2027 is not a leap year, so the search has to go on to 2028.
        QTest::newRow("29 febbraio") << "29/2" << QDate(2028, 2, 29) << true;
        QTest::newRow("con l'anno") << "18/12/2026" << QDate(2026, 12, 18) << true;
        QTest::newRow("anno a due cifre") << "18.12.27" << QDate(2027, 12, 18) << true;
        QTest::newRow("trattini") << "3-4-2027" << QDate(2027, 4, 3) << true;
        QTest::newRow("data lunga") << "venerdì 18 dicembre 2026" << QDate(2026, 12, 18) << true;
        QTest::newRow("senza il giorno della settimana")
            << "18 dicembre 2026" << QDate(2026, 12, 18) << true;
        QTest::newRow("mese abbreviato") << "18 Dic 2026" << QDate(2026, 12, 18) << true;
        QTest::newRow("giorno impossibile") << "31/2" << QDate() << true;
        QTest::newRow("mese 13") << "1/13/2027" << QDate() << true;
        // Every character here may be part of a date, so the typing is accepted, but two different
        // separators do not make one.
        QTest::newRow("separatori diversi") << "18/12.2026" << QDate() << true;
        QTest::newRow("a metà") << "18/" << QDate() << true;
        QTest::newRow("mese sconosciuto") << "18 brumaio 2026" << QDate() << true;
        QTest::newRow("segni") << "18@12" << QDate() << false;
    }
    void dataScritta() {
        QFETCH(QString, testo);
        QFETCH(QDate, data);
        QFETCH(bool, inizio);
        // Today's date is passed in, which keeps the rows without a year true on whatever day the
        // test runs.
        QCOMPARE(FormatiItaliani::leggiData(testo, QDate(2026, 12, 20)).value_or(QDate()), data);
        QCOMPARE(FormatiItaliani::inizioDiData(testo), inizio);
    }

    // The reminder editor's fields typed in: what reads as a time or a day is taken and shown
    // in the field's format once Enter is pressed; anything else leaves the value it had, and
    // a character that no time or day holds is not taken at all. The earliest day stays.
    void campiScritti_data() {
        QTest::addColumn<bool>("data");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("mostrato");
        QTest::newRow("ora col punto") << false << "9.30"
                                       << "9.30";
        QTest::newRow("ora a cifre") << false << "930"
                                     << "9.30";
        QTest::newRow("ora coi due punti") << false << "9:30"
                                           << "9.30";
        QTest::newRow("ora sola") << false << "18"
                                  << "18.00";
        // The h never enters the field. The digits around it do, leaving "930", which reads as
        // 9.30.
        QTest::newRow("lettera rifiutata") << false << "9h30"
                                           << "9.30";
        QTest::newRow("ora impossibile") << false << "25.00"
                                         << "14.55";
        QTest::newRow("ora a metà") << false << "9."
                                    << "14.55";
        // No year is typed, yet the expected one is fixed, so the field must not complete it from
        // the date on which the test runs.
        QTest::newRow("giorno e mese") << true << "25/12"
                                       << "venerdì 25 dicembre 2026";
        QTest::newRow("mese dopo dicembre") << true << "5/1"
                                            << "martedì 5 gennaio 2027";
        QTest::newRow("con l'anno") << true << "18/12/2027"
                                    << "sabato 18 dicembre 2027";
        // The field shows 20 December, which is both its earliest day and the value it had before.
        QTest::newRow("prima del primo giorno") << true << "18/12/2026"
                                                << "domenica 20 dicembre 2026";
        QTest::newRow("giorno impossibile") << true << "31/2/2027"
                                            << "domenica 20 dicembre 2026";
    }
    void campiScritti() {
        QFETCH(bool, data);
        QFETCH(QString, digitato);
        QFETCH(QString, mostrato);
        CampoOra ora;
        ora.setDisplayFormat("H.mm");
        // This is the value that the rows with an unreadable time expect to see again.
        ora.setTime(QTime(14, 55));
        CampoData giorno;
        // The locale is named, so the long format is Italian whatever the machine's own setting.
        // The minimum and the starting day below are the same date.
        giorno.setDisplayFormat(QLocale(QLocale::Italian).dateFormat(QLocale::LongFormat));
        giorno.setMinimumDate(QDate(2026, 12, 20));
        giorno.setDate(QDate(2026, 12, 20));
        QAbstractSpinBox* campo = data ? static_cast<QAbstractSpinBox*>(&giorno) : &ora;
        // The spin box owns its line edit as a child object. Keys go to the field, so that its own
        // handling runs, and the outcome is read from the line edit.
        auto* riga = campo->findChild<QLineEdit*>();
        // With everything selected, the first character typed replaces the old text instead of
        // being added to it.
        riga->selectAll();
        QTest::keyClicks(campo, digitato);
        QTest::keyClick(campo, Qt::Key_Return);
        QCOMPARE(riga->text(), mostrato);
    }

    // Up and Down step the part under the cursor, the smallest when the whole text is
    // chosen, and carry into the next hour, day, month or year; the part stays chosen.
    void passiConLeFrecce_data() {
        QTest::addColumn<bool>("data");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<int>("cursore"); // -1: the whole text chosen
        QTest::addColumn<int>("passi");
        QTest::addColumn<QString>("mostrato");
        QTest::addColumn<QString>("scelto");
        QTest::newRow("minuto in un'altra ora") << false << "9.59" << -1 << 1 << "10.00"
                                                << "10.00";
        QTest::newRow("minuto oltre mezzanotte") << false << "23.59" << -1 << 1 << "0.00"
                                                 << "0.00";
        QTest::newRow("minuto prima di mezzanotte") << false << "0.00" << -1 << -1 << "23.59"
                                                    << "23.59";
        // The cursor stands in the hour, so 23 goes to 0 and the minutes stay 05. Only the hour,
        // now one digit long, is selected afterwards.
        QTest::newRow("ora") << false << "23.05" << 0 << 1 << "0.05"
                             << "0";
        QTest::newRow("minuti col cursore") << false << "9.05" << 4 << 2 << "9.07"
                                            << "07";
        QTest::newRow("giorno oltre l'anno")
            << true << "31/12/2026" << -1 << 1 << "venerdì 1 gennaio 2027"
            << "venerdì 1 gennaio 2027";
        // In "venerdì 25 dicembre 2026" the month starts at position 11, so 12 lies inside it; the
        // year, used by a later row, starts at 20. If the long format changed, these positions
        // would have to change too.
        QTest::newRow("mese oltre dicembre")
            << true << "25/12/2026" << 12 << 1 << "lunedì 25 gennaio 2027"
            << "gennaio";
        // February 2027 has no 31st, so the day is shortened to the 28th instead of running over
        // into March.
        QTest::newRow("mese più corto")
            << true << "31/01/2027" << 12 << 1 << "domenica 28 febbraio 2027"
            << "febbraio";
        QTest::newRow("anno") << true << "25/12/2026" << 20 << 1 << "sabato 25 dicembre 2027"
                              << "2027";
        // One month back from 21 December would be 21 November, before the earliest day. The field
        // stops at 20 December, with the month still selected.
        QTest::newRow("non prima del primo giorno")
            << true << "21/12/2026" << 12 << -1 << "domenica 20 dicembre 2026"
            << "dicembre";
    }
    void passiConLeFrecce() {
        QFETCH(bool, data);
        QFETCH(QString, valore);
        QFETCH(int, cursore);
        QFETCH(int, passi);
        QFETCH(QString, mostrato);
        QFETCH(QString, scelto);
        CampoOra ora;
        ora.setDisplayFormat("H.mm");
        // Both fields are set from the same text, so the one not under test gets a value that did
        // not parse. That does no harm, since only campo is used afterwards.
        ora.setTime(QTime::fromString(valore, "H.mm"));
        CampoData giorno;
        giorno.setDisplayFormat(QLocale(QLocale::Italian).dateFormat(QLocale::LongFormat));
        giorno.setMinimumDate(QDate(2026, 12, 20));
        giorno.setDate(QDate::fromString(valore, "dd/MM/yyyy"));
        QAbstractSpinBox* campo = data ? static_cast<QAbstractSpinBox*>(&giorno) : &ora;
        auto* riga = campo->findChild<QLineEdit*>();
        if (cursore < 0)
            riga->selectAll();
        else
            riga->setCursorPosition(cursore);
        QTest::keyClick(campo, passi > 0 ? Qt::Key_Up : Qt::Key_Down);
        // Serves the one row with two steps, which goes up. The second press also shows that the
        // minutes are still the chosen part after the first. A row with -2 or 3 would need more
        // than this.
        if (qAbs(passi) > 1)
            QTest::keyClick(campo, Qt::Key_Up);
        QCOMPARE(riga->text(), mostrato);
        QCOMPARE(riga->selectedText(), scelto);
    }

    void pulsantiInItaliano() {
        QTranslator traduzione;
        QVERIFY(installaTraduzioneItaliana(traduzione));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sì"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Annulla"));
        // The translator applies to the whole application, so it is taken out before the tests
        // that follow.
        QCoreApplication::removeTranslator(&traduzione);
    }

    // The menus show shortcuts as the guide writes them.
    void nomiDeiTasti_data() {
        QTest::addColumn<QKeySequence>("tasti");
        QTest::addColumn<QString>("testo");
        QTest::newRow("Maiusc+Canc") << QKeySequence(Qt::SHIFT | Qt::Key_Delete) << "Maiusc+Canc";
        QTest::newRow("Ctrl+Maiusc+T")
            << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T) << "Ctrl+Maiusc+T";
        QTest::newRow("Ctrl+Maiusc+F12")
            << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12) << "Ctrl+Maiusc+F12";
        QTest::newRow("Canc") << QKeySequence(Qt::Key_Delete) << "Canc";
    }
    void nomiDeiTasti() {
        QFETCH(QKeySequence, tasti);
        QFETCH(QString, testo);
        QTranslator traduzione;
        QVERIFY(installaTraduzioneItaliana(traduzione));
        // NativeText is the form that goes through the translations. PortableText would give the
        // English key names whatever translator is installed.
        QCOMPARE(tasti.toString(QKeySequence::NativeText), testo);
        QCoreApplication::removeTranslator(&traduzione);
    }

    void dimensioniDeiFile_data() {
        QTest::addColumn<qint64>("byte");
        QTest::addColumn<QString>("testo");
        QTest::newRow("vuoto") << qint64(0) << "0 byte";
        QTest::newRow("sotto il KB") << qint64(1023) << "1023 byte";
        QTest::newRow("un KB") << qint64(1024) << "1,0 KB";
        QTest::newRow("KB e mezzo") << qint64(1536) << "1,5 KB";
        // Units are multiples of 1024 with one decimal and a comma. 300 KB are 300/1024 of a MB,
        // about 0.29, so the total is shown as 5,3. Below 1024 the bytes are given whole.
        QTest::newRow("MB") << qint64(5) * 1024 * 1024 + 300 * 1024 << "5,3 MB";
        QTest::newRow("GB") << qint64(3) * 1024 * 1024 * 1024 << "3,0 GB";
    }
    void dimensioniDeiFile() {
        QFETCH(qint64, byte);
        QFETCH(QString, testo);
        QCOMPARE(FormatiItaliani::dimensioneFile(byte), testo);
    }

    // What the file dialogs draw in their size and date columns, whatever the system's
    // locale.
    void colonneDeiFileInItaliano() {
        QTemporaryDir cartella;
        const QString nome = cartella.filePath(QStringLiteral("Casa.lst"));
        QFile file(nome);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1536, 'x'));
        file.close();
        const QDateTime quando(QDate(2006, 6, 16), QTime(9, 5));
        // The time can be set only on an open file, and it is set after the content was written
        // and closed, so that writing does not change it again. ReadWrite does not truncate, so
        // the 1536 bytes stay.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(quando, QFileDevice::FileModificationTime));
        file.close();
        QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("Sotto")));

        QFileSystemModel modello;
        // The model reads folders in the background. The spy has to exist before setRootPath, or
        // the signal could go by unseen and the wait would fail.
        QSignalSpy caricata(&modello, &QFileSystemModel::directoryLoaded);
        const QModelIndex radice = modello.setRootPath(cartella.path());
        QVERIFY(caricata.wait());
        // initStyleOption is protected, hence the derived type. It fills in the text that would be
        // drawn, so the test can read it without painting anything.
        struct Colonne : ColonneFileItaliane {
            QString testo(const QModelIndex& indice) const {
                QStyleOptionViewItem opzione;
                initStyleOption(&opzione, indice);
                return opzione.text;
            }
        } colonne;
        const QModelIndex casa = modello.index(nome);
        // In QFileSystemModel column 1 is the size and column 3 the date of the last change. 1536
        // bytes are 1,5 KB.
        QCOMPARE(colonne.testo(casa.siblingAtColumn(1)), QStringLiteral("1,5 KB"));
        QCOMPARE(colonne.testo(casa.siblingAtColumn(3)), QStringLiteral("16/06/2006 9.05"));
        // A folder shows no size at all, rather than zero.
        QCOMPARE(colonne.testo(
                     modello.index(cartella.filePath(QStringLiteral("Sotto"))).siblingAtColumn(1)),
                 QString());
        QCOMPARE(colonne.testo(casa), QStringLiteral("Casa.lst"));
        Q_UNUSED(radice);
    }

    void scritturaFallitaLasciaIlVecchioFile() {
        QTemporaryDir cartella;
        // A folder where the file should be: the write must fail and name the file.
        const QString percorso = cartella.filePath(QStringLiteral("elenco.lst"));
        QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("elenco.lst")));
        try {
            FileInteri::scrivi(percorso, "nuovo");
            QFAIL("la scrittura doveva fallire");
        } catch (const ErroreVelmora& e) {
            QVERIFY2(e.messaggio().contains(percorso), qPrintable(e.messaggio()));
        }
        // Lists files only, hidden ones included, so the folder named elenco.lst does not count.
        // An empty list shows that the failed write left no temporary file behind.
        QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

        const QString mancante = cartella.filePath(QStringLiteral("manca/elenco.lst"));
        // The folder "manca" does not exist, and scrivi throws rather than creating it.
        QVERIFY_THROWS_EXCEPTION(ErroreVelmora, FileInteri::scrivi(mancante, "x"));
    }

    void scritturaRiuscitaSostituisce() {
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath(QStringLiteral("a.txt"));
        // Longer than what replaces it, so any rest of the old content would show up in the
        // comparison.
        QVERIFY(scriviGrezzo(percorso, "vecchio contenuto lungo"));
        FileInteri::scrivi(percorso, "nuovo");
        QCOMPARE(contenuto(percorso), QByteArray("nuovo"));
        QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("a.txt")});
    }

    void letturaDiCartellaOMancante() {
        QTemporaryDir cartella;
        // Throwing keeps "could not be read" distinct from an empty file, which would give an
        // empty result.
        QVERIFY_THROWS_EXCEPTION(ErroreVelmora, FileInteri::leggi(cartella.path()));
        QVERIFY_THROWS_EXCEPTION(ErroreVelmora,
                                 FileInteri::leggi(cartella.filePath(QStringLiteral("no"))));
    }

    void profiloScriveEOrdina() {
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath(QStringLiteral("v.ini"));
        FileProfilo p(percorso);
        // After this pair of calls [Elenchi] has no keys but keeps its place: elimina finds the
        // key in another case and removes only its line. The File1 written to it later therefore
        // comes out ahead of [Recenti].
        p.scrivi(QStringLiteral("Elenchi"), QStringLiteral("File1"), QString());
        p.elimina(QStringLiteral("elenchi"), QStringLiteral("FILE1"));
        p.scrivi(QStringLiteral("Recenti"), QStringLiteral("File1"), QStringLiteral("a"));
        p.scrivi(QStringLiteral("Elenchi"), QStringLiteral("File1"), QStringLiteral("/x/y.lst"));
        // The section is found whatever its case, and the heading keeps the spelling it was first
        // written with.
        p.scrivi(QStringLiteral("RECENTI"), QStringLiteral("file2"), QStringLiteral("b"));
        // An existing key gets its new value where it stands, so File1 stays before file2.
        p.scrivi(QStringLiteral("Recenti"), QStringLiteral("File1"), QStringLiteral("c"));
        QCOMPARE(contenuto(percorso),
                 QByteArray("[Elenchi]\r\nFile1=/x/y.lst\r\n[Recenti]\r\nFile1=c\r\nfile2=b\r\n"));
        QCOMPARE(p.chiavi(QStringLiteral("recenti")),
                 (QStringList{QStringLiteral("File1"), QStringLiteral("file2")}));
        QCOMPARE(p.leggi(QStringLiteral("Recenti"), QStringLiteral("FILE2")), QStringLiteral("b"));
        // A missing section reads as an empty string, not as an error.
        QCOMPARE(p.leggi(QStringLiteral("Manca"), QStringLiteral("File1")), QString());
    }

    void profiloValoriTornanoUguali_data() {
        QTest::addColumn<QString>("valore");
        // Only the first = divides key from value; the others belong to the value.
        QTest::newRow("uguale") << QStringLiteral("a=b=c");
        // These outer blanks must come back, although the ones around a value written by hand are
        // dropped, as profiloFileScrittoAMano expects.
        QTest::newRow("spazi") << QStringLiteral("  attorno  ");
        QTest::newRow("virgolette") << QStringLiteral("\"citato\"");
        QTest::newRow("una virgoletta") << QStringLiteral("\"inizio");
        QTest::newRow("accenti") << QStringLiteral("Niccolò è là");
        QTest::newRow("fuori 1252") << QStringLiteral("Łódź");
        QTest::newRow("punto e virgola") << QStringLiteral("; non commento");
    }
    void profiloValoriTornanoUguali() {
        QFETCH(QString, valore);
        QTemporaryDir cartella;
        FileProfilo p(cartella.filePath(QStringLiteral("v.ini")));
        p.scrivi(QStringLiteral("Promemoria"), QStringLiteral("16/06/2006 9.05"), valore);
        QCOMPARE(p.leggi(QStringLiteral("Promemoria"), QStringLiteral("16/06/2006 9.05")), valore);
        // righe returns the key, = and the value as it was given to scrivi, with no trace of how
        // the file may hold it.
        QCOMPARE(p.righe(QStringLiteral("Promemoria")),
                 QStringList{QStringLiteral("16/06/2006 9.05=") + valore});
    }

    void profiloFileScrittoAMano() {
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath(QStringLiteral("v.ini"));
        // Mixes line endings, puts blanks around an =, and leaves the last line without an end, as
        // a file edited by hand may have.
        scriviGrezzo(percorso, "; commento\n\n[Recenti]\nFile1 = /a b.txt\n[Vuota]\n"
                               "[Elenchi]\r\nFile1=x");
        FileProfilo p(percorso);
        QCOMPARE(p.leggi(QStringLiteral("Recenti"), QStringLiteral("File1")),
                 QStringLiteral("/a b.txt"));
        QCOMPARE(p.chiavi(QStringLiteral("Vuota")), QStringList());
        QCOMPARE(p.leggi(QStringLiteral("Elenchi"), QStringLiteral("File1")), QStringLiteral("x"));
        p.scrivi(QStringLiteral("Recenti"), QStringLiteral("File2"), QStringLiteral("y"));
        // The new key goes to the end of its own section, not of the file. The comment, the empty
        // line and the blanks around the old = survive, while every line, the last included, now
        // ends in CR LF.
        QCOMPARE(contenuto(percorso),
                 QByteArray("; commento\r\n\r\n[Recenti]\r\nFile1 = /a b.txt\r\n"
                            "File2=y\r\n[Vuota]\r\n[Elenchi]\r\nFile1=x\r\n"));
    }

    void profiloValoreLungo() {
        QTemporaryDir cartella;
        FileProfilo p(cartella.filePath(QStringLiteral("v.ini")));
        p.scrivi(QStringLiteral("S"), QStringLiteral("k"), QString(3000, QLatin1Char('z')));
        // A value that is too long is cut without an error: of 3000 characters,
        // lunghezzaMassimaValore come back.
        QCOMPARE(p.leggi(QStringLiteral("S"), QStringLiteral("k")).size(),
                 FileProfilo::lunghezzaMassimaValore);
    }

    void profiloRifiutaInterruzioni() {
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath(QStringLiteral("v.ini"));
        FileProfilo p(percorso);
        // A line break inside a value would start a new line in the file, which could then be read
        // as another key or section. It is refused before anything is written, so the file is not
        // even created.
        QVERIFY_THROWS_EXCEPTION(ErroreVelmora, p.scrivi(QStringLiteral("S"), QStringLiteral("k"),
                                                         QStringLiteral("a\nb")));
        QVERIFY(!QFile::exists(percorso));
    }

    // libcanberra is not part of the start: it loads with the first sound, and a sound
    // still plays (or fails at once here, with no sound device) through it.
    void suoniAlPrimoUso() {
        // /proc/self/maps lists the files mapped into this process, among them the shared
        // libraries loaded while it runs.
        const auto canberraCaricata = [] {
            return contenuto(QStringLiteral("/proc/self/maps")).contains("libcanberra.so");
        };
        ServizioQt servizio;
        QVERIFY(!canberraCaricata());
        // The file does not exist, and need not: asking for any sound is enough to load the
        // library.
        servizio.suonaFile(QStringLiteral("/nessun/suono.wav"));
        QVERIFY(canberraCaricata());
    }

    // A sound cancelled after the wait, whose end canberra tells afterwards from its own
    // thread: the waiting the program did is over by then, and nothing it left is written.
    // (Under AddressSanitizer, with stack-use-after-return checked, a wait kept on the
    // stack of the call that returned is caught here.)
    void suonoTerminatoDopoLAttesa() {
        {
            // Both times are 20 ms, and the fake sound never ends, so suona has to give up and
            // cancel before it returns. That is why the count can be compared right after the
            // call.
            Suoni suoni(&SuonoLento::funzioni, std::chrono::milliseconds(20),
                        std::chrono::milliseconds(20));
            QVERIFY(suoni.suona(CA_PROP_MEDIA_FILENAME, "lungo.wav"));
            QCOMPARE(SuonoLento::annullati, 1);
            QVERIFY(SuonoLento::fine);
        }
        // The stack the wait used is another's by now.
        volatile char altro[4096];
        for (char& c : const_cast<char(&)[4096]>(altro))
            c = 'x';
        // By now suoni is destroyed as well, so whatever its data pointer refers to must outlive
        // both the call and the object. Joining the thread makes sure the callback has finished
        // before the array is checked.
        std::thread([] {
            SuonoLento::fine(SuonoLento::contesto, 1, CA_ERROR_CANCELED, SuonoLento::dati);
        }).join();
        QCOMPARE(altro[0], 'x');
    }
};

// The fields and the item delegate are widgets, so the tests need the full application object that
// this macro creates in a program built with Qt Widgets.
QTEST_MAIN(TestPiattaforma)
#include "test_piattaforma.moc"

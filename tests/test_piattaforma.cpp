#include "platform/apertura_desktop.h"
#include "platform/bus_di_sessione.h"
#include "platform/codifica_testo.h"
#include "platform/colonne_file_italiane.h"
#include "platform/errore.h"
#include "platform/file_interi.h"
#include "platform/file_profilo.h"
#include "platform/formati_italiani.h"
#include "platform/indirizzo_web.h"
#include "platform/servizio_qt.h"
#include "platform/traduzione.h"

#include "file_di_prova.h"
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QKeySequence>
#include <QTemporaryDir>

#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class TestPiattaforma : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        QTest::newRow("byte indefiniti")
            << QByteArray("\x81\x8d\x8f\x90\x9d")
            << QString::fromUtf16(u"\u0081\u008d\u008f\u0090\u009d") << w;
        QTest::newRow("alti 1252") << QByteArray("\x82\x85\x8a\x9f")
                                   << QString::fromUtf16(u"\u201a\u2026\u0160\u0178") << w;
        QTest::newRow("utf8 troncato") << QByteArray("caf\xc3") << QStringLiteral("cafÃ") << w;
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
        QTest::newRow("Ã© sembrerebbe é") << QStringLiteral("Ã©") << int(Codifica::Utf8);
        QTest::newRow("accenti veri restano 1252")
            << QStringLiteral("Città più") << int(Codifica::Windows1252);
    }
    void nienteScambiatoPerUtf8() {
        QFETCH(QString, testo);
        QFETCH(int, codifica);
        const QByteArray byte = CodificaTesto::codifica(testo, Codifica::Windows1252);
        const TestoDecodificato letto = CodificaTesto::decodifica(byte);
        QCOMPARE(letto.testo, testo);
        QCOMPARE(int(letto.codifica), codifica);
    }

    void nienteSostituito() {
        const QString testo = QStringLiteral("Łukasz 333 €");
        QCOMPARE(CodificaTesto::codifica(testo, Codifica::Windows1252), testo.toUtf8());
    }

    void primi_data() {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("attesi");
        const QString telefono = QString::fromUtf8("\xf0\x9f\x93\x9e"); // two units
        QTest::newRow("corto, intero") << QStringLiteral("abc") << 5 << QStringLiteral("abc");
        QTest::newRow("tagliato") << QStringLiteral("abcdef") << 3 << QStringLiteral("abc");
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
        const char* attesi[] = {"05gen07", "05feb07", "05mar07", "05apr07", "05mag07", "05giu07",
                                "05lug07", "05ago07", "05set07", "05ott07", "05nov07", "05dic07"};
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
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un dove{};
            dove.sun_family = AF_UNIX;
            std::memcpy(dove.sun_path, bus.constData(), size_t(bus.size()));
            QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&dove), sizeof dove), 0);
            ::close(fd);
        } else if (nellaCartella == "file") {
            QVERIFY(scriviGrezzo(cartella.filePath("bus"), "unix:path=/tmp/bus"));
        }
        const QByteArray runtime =
            nellaCartella == "-" ? QByteArray() : QFile::encodeName(cartella.path());
        QCOMPARE(BusDiSessione::presente(indirizzo, runtime), presente);
    }

    // The desktop's xdg-open tells whether it opened what it was asked: a failure, its
    // code or a signal, is heard in the event loop; a success, or a context gone, is not.
    void aperturaDesktop_data() {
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
        const QString chiesto = cartella.filePath("chiesto");
        QVERIFY(scriviGrezzo(
            cartella.filePath("xdg-open"),
            QStringLiteral("#!/bin/sh\necho \"$1\" >\"%1\"\n%2\n").arg(chiesto, fine).toUtf8()));
        QVERIFY(QFile::setPermissions(cartella.filePath("xdg-open"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray percorsi = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(cartella.path()) + ':' + percorsi);
        auto contesto = std::make_unique<QObject>();
        bool chiamato = false;
        apriConDesktop(QUrl("https://velmora.example.org/guida?a=b"), contesto.get(),
                       [&chiamato] { chiamato = true; });
        qputenv("PATH", percorsi);
        QTRY_VERIFY(QFileInfo::exists(chiesto));
        if (!contestoVivo)
            contesto.reset();
        else
            QTRY_VERIFY(contesto->children().isEmpty());
        QTest::qWait(50);
        QCOMPARE(chiamato, nonAperto);
        QCOMPARE(contenuto(chiesto), QByteArray("https://velmora.example.org/guida?a=b\n"));
    }

    void pulsantiInItaliano() {
        QTranslator traduzione;
        QVERIFY(installaTraduzioneItaliana(traduzione));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sì"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Annulla"));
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
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(quando, QFileDevice::FileModificationTime));
        file.close();
        QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("Sotto")));

        QFileSystemModel modello;
        QSignalSpy caricata(&modello, &QFileSystemModel::directoryLoaded);
        const QModelIndex radice = modello.setRootPath(cartella.path());
        QVERIFY(caricata.wait());
        struct Colonne : ColonneFileItaliane {
            QString testo(const QModelIndex& indice) const {
                QStyleOptionViewItem opzione;
                initStyleOption(&opzione, indice);
                return opzione.text;
            }
        } colonne;
        const QModelIndex casa = modello.index(nome);
        QCOMPARE(colonne.testo(casa.siblingAtColumn(1)), QStringLiteral("1,5 KB"));
        QCOMPARE(colonne.testo(casa.siblingAtColumn(3)), QStringLiteral("16/06/2006 9.05"));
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
        QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

        const QString mancante = cartella.filePath(QStringLiteral("manca/elenco.lst"));
        QVERIFY_THROWS_EXCEPTION(ErroreVelmora, FileInteri::scrivi(mancante, "x"));
    }

    void scritturaRiuscitaSostituisce() {
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath(QStringLiteral("a.txt"));
        QVERIFY(scriviGrezzo(percorso, "vecchio contenuto lungo"));
        FileInteri::scrivi(percorso, "nuovo");
        QCOMPARE(contenuto(percorso), QByteArray("nuovo"));
        QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("a.txt")});
    }

    void letturaDiCartellaOMancante() {
        QTemporaryDir cartella;
        QVERIFY_THROWS_EXCEPTION(ErroreVelmora, FileInteri::leggi(cartella.path()));
        QVERIFY_THROWS_EXCEPTION(ErroreVelmora,
                                 FileInteri::leggi(cartella.filePath(QStringLiteral("no"))));
    }

    void profiloScriveEOrdina() {
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath(QStringLiteral("v.ini"));
        FileProfilo p(percorso);
        p.scrivi(QStringLiteral("Elenchi"), QStringLiteral("File1"), QString());
        p.elimina(QStringLiteral("elenchi"), QStringLiteral("FILE1"));
        p.scrivi(QStringLiteral("Recenti"), QStringLiteral("File1"), QStringLiteral("a"));
        p.scrivi(QStringLiteral("Elenchi"), QStringLiteral("File1"), QStringLiteral("/x/y.lst"));
        p.scrivi(QStringLiteral("RECENTI"), QStringLiteral("file2"), QStringLiteral("b"));
        p.scrivi(QStringLiteral("Recenti"), QStringLiteral("File1"), QStringLiteral("c"));
        QCOMPARE(contenuto(percorso),
                 QByteArray("[Elenchi]\r\nFile1=/x/y.lst\r\n[Recenti]\r\nFile1=c\r\nfile2=b\r\n"));
        QCOMPARE(p.chiavi(QStringLiteral("recenti")),
                 (QStringList{QStringLiteral("File1"), QStringLiteral("file2")}));
        QCOMPARE(p.leggi(QStringLiteral("Recenti"), QStringLiteral("FILE2")), QStringLiteral("b"));
        QCOMPARE(p.leggi(QStringLiteral("Manca"), QStringLiteral("File1")), QString());
    }

    void profiloValoriTornanoUguali_data() {
        QTest::addColumn<QString>("valore");
        QTest::newRow("uguale") << QStringLiteral("a=b=c");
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
        QCOMPARE(p.righe(QStringLiteral("Promemoria")),
                 QStringList{QStringLiteral("16/06/2006 9.05=") + valore});
    }

    void profiloFileScrittoAMano() {
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath(QStringLiteral("v.ini"));
        scriviGrezzo(percorso, "; commento\n\n[Recenti]\nFile1 = /a b.txt\n[Vuota]\n"
                               "[Elenchi]\r\nFile1=x");
        FileProfilo p(percorso);
        QCOMPARE(p.leggi(QStringLiteral("Recenti"), QStringLiteral("File1")),
                 QStringLiteral("/a b.txt"));
        QCOMPARE(p.chiavi(QStringLiteral("Vuota")), QStringList());
        QCOMPARE(p.leggi(QStringLiteral("Elenchi"), QStringLiteral("File1")), QStringLiteral("x"));
        p.scrivi(QStringLiteral("Recenti"), QStringLiteral("File2"), QStringLiteral("y"));
        QCOMPARE(contenuto(percorso),
                 QByteArray("; commento\r\n\r\n[Recenti]\r\nFile1 = /a b.txt\r\n"
                            "File2=y\r\n[Vuota]\r\n[Elenchi]\r\nFile1=x\r\n"));
    }

    void profiloValoreLungo() {
        QTemporaryDir cartella;
        FileProfilo p(cartella.filePath(QStringLiteral("v.ini")));
        p.scrivi(QStringLiteral("S"), QStringLiteral("k"), QString(3000, QLatin1Char('z')));
        QCOMPARE(p.leggi(QStringLiteral("S"), QStringLiteral("k")).size(),
                 FileProfilo::lunghezzaMassimaValore);
    }

    void profiloRifiutaInterruzioni() {
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath(QStringLiteral("v.ini"));
        FileProfilo p(percorso);
        QVERIFY_THROWS_EXCEPTION(ErroreVelmora, p.scrivi(QStringLiteral("S"), QStringLiteral("k"),
                                                         QStringLiteral("a\nb")));
        QVERIFY(!QFile::exists(percorso));
    }

    // libcanberra is not part of the start: it loads with the first sound, and a sound
    // still plays (or fails at once here, with no sound device) through it.
    void suoniAlPrimoUso() {
        const auto canberraCaricata = [] {
            return contenuto(QStringLiteral("/proc/self/maps")).contains("libcanberra.so");
        };
        ServizioQt servizio;
        QVERIFY(!canberraCaricata());
        servizio.suonaFile(QStringLiteral("/nessun/suono.wav"));
        QVERIFY(canberraCaricata());
    }
};

QTEST_MAIN(TestPiattaforma)
#include "test_piattaforma.moc"

#include "platform/processo/istanza_unica.h"
#include "platform/processo/nome_istanza.h"
#include "platform/processo/segnali_uscita.h"

#include "file_di_prova.h"
#include "sola_lettura.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A process id that nobody holds any more: a child that has ended and been reaped.
qint64 pidFinito() {
    const pid_t figlio = fork();
    if (figlio == 0)
        _exit(0);
    waitpid(figlio, nullptr, 0);
    return figlio;
}

// A lock file as a copy of the program leaves it when it is killed.
QByteArray bloccoDi(qint64 pid, const QString& host) {
    return QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' +
           host.toUtf8() + '\n';
}

} // namespace

class TestIstanza : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nome_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("uguali");
        QTest::newRow("stessa") << "Velmora"
                                << "Velmora" << true;
        QTest::newRow("barra finale") << "Velmora"
                                      << "Velmora/" << true;
        QTest::newRow("punti") << "Velmora"
                               << "Altra/../Velmora/." << true;
        QTest::newRow("collegamento") << "Velmora"
                                      << "Collegamento" << true;
        QTest::newRow("non esiste, punti") << "Manca"
                                           << "Altra/../Manca" << true;
        QTest::newRow("altra cartella") << "Velmora"
                                        << "Altra" << false;
        QTest::newRow("maiuscole") << "Velmora"
                                   << "velmora" << false;
    }
    void nome() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, uguali);
        QTemporaryDir radice;
        QVERIFY(QDir(radice.path()).mkpath(QStringLiteral("Velmora")));
        QVERIFY(QDir(radice.path()).mkpath(QStringLiteral("velmora")));
        QVERIFY(QDir(radice.path()).mkpath(QStringLiteral("Altra")));
        QVERIFY(QFile::link(radice.filePath(QStringLiteral("Velmora")),
                            radice.filePath(QStringLiteral("Collegamento"))));
        QCOMPARE(nomeIstanza(radice.filePath(a), 1000) == nomeIstanza(radice.filePath(b), 1000),
                 uguali);
    }

    void nomeDiUtentiDiversi() {
        QTemporaryDir radice;
        QVERIFY(nomeIstanza(radice.path(), 1000) != nomeIstanza(radice.path(), 1001));
    }

    // Whatever the path, the name is short and plain: the abstract socket namespace takes
    // at most 107 bytes, and nothing of the path shows through.
    void nomeSicuro_data() {
        QTest::addColumn<QString>("cartella");
        QTest::newRow("spazi e accenti") << QStringLiteral("/home/ö ü/Rubrica è mia");
        QTest::newRow("a capo") << QStringLiteral("/tmp/a\nb");
        QTest::newRow("lunghissimo") << QStringLiteral("/x").repeated(2000);
        QTest::newRow("vuoto") << QString();
    }
    void nomeSicuro() {
        QFETCH(QString, cartella);
        const QString nome = nomeIstanza(cartella, 4294967295u);
        QVERIFY2(QRegularExpression(QStringLiteral("^velmora-4294967295-[0-9a-f]{32}$"))
                     .match(nome)
                     .hasMatch(),
                 qPrintable(nome));
    }

    // The second start finds the first, wakes it, and writes nothing; the same when both
    // tried the lock ahead, as the program does.
    void secondaCopia_data() {
        QTest::addColumn<bool>("anticipato");
        QTest::newRow("blocco qui") << false;
        QTest::newRow("blocco in anticipo") << true;
    }
    void secondaCopia() {
        QFETCH(bool, anticipato);
        const auto blocco = [&](const QString& cartella) {
            return anticipato ? IstanzaUnica::prendiBloccoInAnticipo(cartella).get() : nullptr;
        };
        QTemporaryDir cartella;
        const IstanzaUnica prima(cartella.path(), 1000, blocco(cartella.path()));
        QVERIFY(prima.prima());
        QVERIFY(QFile::exists(IstanzaUnica::nomeFileBlocco(cartella.path())));
        QSignalSpy richieste(&prima, &IstanzaUnica::primoPianoRichiesto);
        const QStringList prime = fotografia(cartella.path());

        const IstanzaUnica seconda(cartella.path(), 1000, blocco(cartella.path()));
        QVERIFY(!seconda.prima());
        QCOMPARE(fotografia(cartella.path()), prime);
        QVERIFY(richieste.wait(5000));
        QCOMPARE(richieste.size(), 1);
    }

    // What reaches the socket from outside: the request counts whole, even in pieces;
    // anything else, or a request cut short, is dropped without a word.
    void richiesteDalSocket_data() {
        QTest::addColumn<QByteArrayList>("pezzi");
        QTest::addColumn<bool>("richiesto");
        QTest::newRow("intera") << QByteArrayList{"primo piano\n"} << true;
        QTest::newRow("in tre pezzi") << QByteArrayList{"pri", "mo pia", "no\n"} << true;
        QTest::newRow("altro testo") << QByteArrayList{"ultimo piano\n"} << false;
        QTest::newRow("troncata") << QByteArrayList{"primo pia"} << false;
        QTest::newRow("niente") << QByteArrayList{} << false;
    }
    void richiesteDalSocket() {
        QFETCH(QByteArrayList, pezzi);
        QFETCH(bool, richiesto);
        QTemporaryDir cartella;
        const IstanzaUnica prima(cartella.path(), 1000);
        QVERIFY(prima.prima());
        QSignalSpy richieste(&prima, &IstanzaUnica::primoPianoRichiesto);
        sockaddr_un indirizzo{};
        indirizzo.sun_family = AF_UNIX;
        const QByteArray nome = nomeIstanza(cartella.path(), 1000).toUtf8();
        std::memcpy(indirizzo.sun_path + 1, nome.constData(), nome.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(fd >= 0);
        QCOMPARE(::connect(fd, reinterpret_cast<const sockaddr*>(&indirizzo),
                           offsetof(sockaddr_un, sun_path) + 1 + nome.size()),
                 0);
        for (const QByteArray& pezzo : pezzi) {
            QCOMPARE(::write(fd, pezzo.constData(), pezzo.size()), pezzo.size());
            // Each piece is read on its own before the next comes.
            QTest::qWait(50);
        }
        ::close(fd);
        // Dropped: nothing comes while the event loop runs a while.
        if (!richiesto)
            QTest::qWait(300);
        QTRY_COMPARE_WITH_TIMEOUT(richieste.size(), richiesto ? 1 : 0, 5000);
    }

    void dueCartelle() {
        QTemporaryDir una, altra;
        const IstanzaUnica prima(una.path(), 1000);
        const IstanzaUnica seconda(altra.path(), 1000);
        QVERIFY(prima.prima());
        QVERIFY(seconda.prima());
    }

    // Once the first copy has ended, the next start is the first again.
    void dopoLaFine() {
        QTemporaryDir cartella;
        {
            const IstanzaUnica prima(cartella.path(), 1000);
            QVERIFY(prima.prima());
        }
        QVERIFY(!QFile::exists(IstanzaUnica::nomeFileBlocco(cartella.path())));
        const IstanzaUnica dopo(cartella.path(), 1000);
        QVERIFY(dopo.prima());
    }

    // A lock left by a copy that was killed never keeps the program from starting: its
    // process has ended, or its host name is not this machine's any more (a container
    // started again) and no copy answers on the socket.
    void bloccoAbbandonato_data() {
        QTest::addColumn<qint64>("pid");
        QTest::addColumn<QString>("host");
        QTest::newRow("processo finito") << pidFinito() << QSysInfo::machineHostName();
        QTest::newRow("altro host")
            << QCoreApplication::applicationPid() << QStringLiteral("un-altro-host");
    }
    void bloccoAbbandonato() {
        QFETCH(qint64, pid);
        QFETCH(QString, host);
        QTemporaryDir cartella;
        const QString blocco = IstanzaUnica::nomeFileBlocco(cartella.path());
        QVERIFY(scriviGrezzo(blocco, bloccoDi(pid, host)));
        const IstanzaUnica dopo(cartella.path(), 1000);
        QVERIFY(dopo.prima());
        QVERIFY(contenuto(blocco).startsWith(
            QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    }

    // A folder that cannot be written takes no lock: the socket alone finds the first copy.
    void cartellaSolaLettura() {
        QTemporaryDir cartella;
        const SolaLettura bloccata(cartella.path());
        if (!bloccata.attivo())
            QSKIP("impossibile togliere il permesso di scrittura su questa macchina");
        const IstanzaUnica prima(cartella.path(), 1000);
        QVERIFY(prima.prima());
        QVERIFY(!QFile::exists(IstanzaUnica::nomeFileBlocco(cartella.path())));
        QSignalSpy richieste(&prima, &IstanzaUnica::primoPianoRichiesto);
        const IstanzaUnica seconda(cartella.path(), 1000);
        QVERIFY(!seconda.prima());
        QVERIFY(richieste.wait(5000));
    }

    // The signal reaches the event loop and the process goes on.
    void segnale_data() {
        QTest::addColumn<int>("segnale");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void segnale() {
        QFETCH(int, segnale);
        SegnaliUscita segnali;
        QSignalSpy uscite(&segnali, &SegnaliUscita::uscitaRichiesta);
        QCOMPARE(::raise(segnale), 0);
        QVERIFY(uscite.wait(5000));
        // The pipe is drained, not spent: the next signal is heard too.
        QCOMPARE(::raise(segnale), 0);
        QVERIFY(uscite.wait(5000));
        QCOMPARE(uscite.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestIstanza)
#include "test_istanza.moc"

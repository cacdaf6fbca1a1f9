// Earlier versions: every save that replaces a file with other content keeps, first and on
// the disk, what it replaces, byte for byte, under Versioni/<file>/<moment>; a save that
// cannot keep it does not replace the file. Old versions are thinned out by age and size.
#include "chiamate_guaste.h"
#include "notes/frm_appunti.h"
#include "platform/file/archivio_versioni.h"
#include "platform/file/file_interi.h"
#include "platform/file/file_profilo.h"
#include "programma_di_prova.h"

#include <QPlainTextEdit>
#include <QPushButton>

using R = Servizio::Risposta;
using VersioniDaTenere::Versione;

namespace {

const QByteArray vecchio("Anna 1\r\nBruno 2\r\n");

} // namespace

class TestVersioni : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each way a list is saved over its file keeps the file as it was.
    void ogniSalvataggioDiUnElenco_data() {
        QTest::addColumn<QString>("come");
        QTest::newRow("Salva") << "Salva";
        QTest::newRow("Salva tutti") << "Salva tutti";
        QTest::newRow("alla chiusura") << "chiusura";
        QTest::newRow("Salva con nome sopra un altro elenco") << "con nome";
        QTest::newRow("unito a ciò che un altro programma ha scritto") << "unione";
    }
    void ogniSalvataggioDiUnElenco() {
        QFETCH(QString, come);
        ProgrammaDiProva p;
        p.servizio.ora = QDateTime(QDate(2026, 12, 17), QTime(15, 2, 5));
        p.avvia();
        const QString amici = p.percorso("Elenchi/Amici.lst");
        const QString altro = p.percorso("Elenchi/Altro.lst");
        QVERIFY(scriviGrezzo(amici, vecchio));
        QVERIFY(scriviGrezzo(altro, "Zeta 9\r\n"));
        TfrmElenchi* f = apri(p, amici);
        p.servizio.testi << QString("Carla 3");
        azione(f, "FNContatto")->trigger();
        QString sostituito = amici;
        QByteArray atteso = vecchio;
        if (come == "Salva") {
            azione(f, "FSalva")->trigger();
        } else if (come == "Salva tutti") {
            azione(f, "FSalvaTutti")->trigger();
        } else if (come == "chiusura") {
            p.servizio.risposte << R::Si;
            QVERIFY(f->close());
        } else if (come == "con nome") {
            p.servizio.fileDaSalvare << altro;
            azione(f, "FSalvaConNome")->trigger();
            sostituito = altro;
            atteso = "Zeta 9\r\n";
        } else {
            QVERIFY(sostituisciComeSincronizzatore(amici, "Anna 1\r\nBruno 2\r\nDario 4\r\n"));
            azione(f, "FSalva")->trigger();
            atteso = "Anna 1\r\nBruno 2\r\nDario 4\r\n";
        }
        QVERIFY(p.servizio.eccezioni().isEmpty());
        const QString cartella = p.percorso("Versioni/" + QFileInfo(sostituito).fileName());
        QCOMPARE(nomiIn(cartella, {}, QDir::Files), QStringList{"2026-12-17 15.02.05.lst"});
        QCOMPARE(contenuto(cartella + "/2026-12-17 15.02.05.lst"), atteso);
        QVERIFY(contenuto(sostituito).contains("Carla 3"));
    }

    // A save that changes no byte keeps no version; a second in the same second gets a
    // name of its own.
    void soloQuandoCambia() {
        ProgrammaDiProva p;
        p.avvia();
        const QString amici = p.percorso("Elenchi/Amici.lst");
        QVERIFY(scriviGrezzo(amici, vecchio));
        TfrmElenchi* f = apri(p, amici);
        p.servizio.testi << QString("Carla 3") << QString("Dario 4");
        azione(f, "FNContatto")->trigger();
        p.servizio.risposte << R::Si;
        azione(f, "MCancella")->trigger();
        f->elenco->seleziona(f->elenco->contatti->rigaUguale(u"Carla 3"));
        p.servizio.risposte << R::Si;
        azione(f, "MCancella")->trigger();
        QCOMPARE(f->elenco->contatti->righe(), (QStringList{"Anna 1", "Bruno 2"}));
        QVERIFY(f->elenco->modificato());
        azione(f, "FSalva")->trigger();
        QVERIFY(!QFileInfo::exists(p.percorso("Versioni")));
        azione(f, "FNContatto")->trigger();
        azione(f, "FSalva")->trigger();
        p.servizio.testi << QString("Elena 5");
        azione(f, "FNContatto")->trigger();
        azione(f, "FSalva")->trigger();
        QCOMPARE(nomiIn(p.percorso("Versioni/Amici.lst"), {}, QDir::Files),
                 (QStringList{"2006-06-16 09.05.00 (2).lst", "2006-06-16 09.05.00.lst"}));
        QCOMPARE(contenuto(p.percorso("Versioni/Amici.lst/2006-06-16 09.05.00.lst")), vecchio);
    }

    // The pad's save of a note and the settings file keep theirs too.
    void appuntoEImpostazioni() {
        ProgrammaDiProva p;
        p.avvia();
        const QString nota = p.percorso("Appunti/16giu06.txt");
        QVERIFY(scriviGrezzo(nota, "Ieri\r\n"));
        p.servizio.alMostrare = [&](QWidget* finestra) {
            auto* pad = static_cast<TfrmAppunti*>(finestra);
            pad->show();
            pad->findChild<QPlainTextEdit*>("memAppunti")->setPlainText("Oggi");
            pad->findChild<QPlainTextEdit*>("memAppunti")->document()->setModified(true);
            pad->findChild<QPushButton*>("btnOK")->click();
            return pad->result();
        };
        const QByteArray iniPrima = contenuto(p.percorso("velmora.ini"));
        p.voce("FNAppunto")->trigger();
        QCOMPARE(contenuto(nota), QByteArray("Oggi\r\n"));
        QCOMPARE(contenuto(p.percorso("Versioni/16giu06.txt/2006-06-16 09.05.00.txt")),
                 QByteArray("Ieri\r\n"));
        // Opening the note recorded it among the recent ones.
        QCOMPARE(contenuto(p.percorso("Versioni/velmora.ini/2006-06-16 09.05.00.ini")), iniPrima);
    }

    // Two files of one name keep their versions apart.
    void dueFileConLoStessoNome() {
        ProgrammaDiProva p;
        p.avvia();
        const QString uno = p.percorso("Elenchi/Amici.lst");
        const QString due = p.percorso("Altrove/Amici.lst");
        QVERIFY(QDir().mkpath(p.percorso("Altrove")));
        QVERIFY(scriviGrezzo(uno, "Uno 1\r\n"));
        QVERIFY(scriviGrezzo(due, "Due 2\r\n"));
        ArchivioVersioni& archivio = p.cornice().versioni;
        FileInteri::scrivi(uno, "Uno nuovo 1\r\n", &archivio);
        FileInteri::scrivi(due, "Due nuovo 2\r\n", &archivio);
        const QString primo = archivio.cartellaDi(uno) + "/2006-06-16 09.05.00.lst";
        const QString secondo = archivio.cartellaDi(due) + "/2006-06-16 09.05.00.lst";
        QCOMPARE(QFileInfo(primo).absolutePath(), p.percorso("Versioni/Amici.lst"));
        QVERIFY2(QFileInfo(secondo).absolutePath().startsWith(p.percorso("Versioni/Amici.lst (")),
                 qPrintable(secondo));
        QCOMPARE(contenuto(primo), QByteArray("Uno 1\r\n"));
        QCOMPARE(contenuto(secondo), QByteArray("Due 2\r\n"));
        // A version is the bytes it kept, whatever is written into the file after.
        QVERIFY(scriviGrezzo(uno, "Cambiato\r\n"));
        QCOMPARE(contenuto(primo), QByteArray("Uno 1\r\n"));
    }

    // A version that cannot be kept stops the save: the old file stays, the list stays
    // modified, and the user is told why.
    void versioneImpossibile_data() {
        QTest::addColumn<QString>("chiamata");
        QTest::addColumn<int>("volta");
        QTest::addColumn<QString>("causa");
        // The list's temporary file is linked first; the version second.
        QTest::newRow("collegamento")
            << "linkat" << 2 << "Errore di lettura o scrittura del disco.";
        QTest::newRow("cartella Versioni") << "mkdir" << 1 << "Accesso negato.";
        QTest::newRow("sync della versione")
            << "fsync" << 1 << "Errore di lettura o scrittura del disco.";
    }
    void versioneImpossibile() {
        QFETCH(QString, chiamata);
        QFETCH(int, volta);
        QFETCH(QString, causa);
        ProgrammaDiProva p;
        p.avvia();
        const QString amici = p.percorso("Elenchi/Amici.lst");
        QVERIFY(scriviGrezzo(amici, vecchio));
        TfrmElenchi* f = apri(p, amici);
        p.servizio.testi << QString("Carla 3");
        azione(f, "FNContatto")->trigger();
        {
            const ChiamateGuaste guaste(chiamata, chiamata == "mkdir" ? EACCES : EIO, volta);
            azione(f, "FSalva")->trigger();
            QVERIFY(guaste.scattato());
        }
        QCOMPARE(p.servizio.eccezioni().size(), 1);
        const QString messaggio = p.servizio.eccezioni().first();
        QVERIFY2(messaggio.startsWith(QStringLiteral("Impossibile scrivere il file \"%1\". La "
                                                     "versione che il salvataggio sostituirebbe "
                                                     "non può essere conservata")
                                          .arg(amici)),
                 qPrintable(messaggio));
        QVERIFY2(messaggio.endsWith(causa), qPrintable(messaggio));
        QCOMPARE(contenuto(amici), vecchio);
        QVERIFY(f->elenco->modificato());
    }

    void sfoltimento_data() {
        QTest::addColumn<QList<int>>("oreFa");
        QTest::addColumn<QList<int>>("dimensioni");
        QTest::addColumn<QList<int>>("via");
        // Hours before "now", 17/12/2026 12.00: the last day all, then one a day, 30 days.
        QTest::newRow("le ultime 24 ore tutte")
            << QList<int>{1, 2, 23} << QList<int>{1, 1, 1} << QList<int>{};
        QTest::newRow("poi l'ultima di ogni giorno")
            << QList<int>{25, 27, 30, 60, 61} << QList<int>{1, 1, 1, 1, 1} << QList<int>{1, 2};
        QTest::newRow("oltre 30 giorni nessuna")
            << QList<int>{2, 24 * 31, 24 * 40} << QList<int>{1, 1, 1} << QList<int>{1, 2};
        // 256 MB at most, oldest first, never the newest of the file.
        QTest::newRow("oltre la misura")
            << QList<int>{1, 2, 3} << QList<int>{200, 100, 100} << QList<int>{1, 2};
        QTest::newRow("una sola, più grande della misura")
            << QList<int>{1} << QList<int>{300} << QList<int>{};
    }
    void sfoltimento() {
        QFETCH(QList<int>, oreFa);
        QFETCH(QList<int>, dimensioni);
        QFETCH(QList<int>, via);
        const QDateTime adesso(QDate(2026, 12, 17), QTime(12, 0));
        QList<Versione> versioni;
        for (qsizetype i = 0; i < oreFa.size(); ++i)
            versioni.append({QString::number(i), "Amici.lst", adesso.addSecs(-3600LL * oreFa[i]),
                             dimensioni[i] * 1024LL * 1024});
        QStringList attese;
        for (const int i : via)
            attese << QString::number(i);
        QStringList eliminate = VersioniDaTenere::daEliminare(versioni, adesso);
        eliminate.sort();
        attese.sort();
        QCOMPARE(eliminate, attese);
    }

    // Thinned out after a save, on a thread of its own, with the program's clock.
    void sfoltitoDopoUnSalvataggio() {
        ProgrammaDiProva p;
        p.servizio.ora = QDateTime(QDate(2026, 12, 17), QTime(12, 0));
        const QString cartella = p.percorso("Versioni/Amici.lst");
        QVERIFY(QDir().mkpath(cartella));
        for (const char* nome : {"2026-10-01 10.00.00.lst", "2026-12-10 09.00.00.lst",
                                 "2026-12-10 18.00.00.lst", "2026-12-17 08.00.00.lst"})
            QVERIFY(scriviGrezzo(cartella + "/" + nome, "x"));
        // The file whose versions they are, named in the program folder.
        QVERIFY(scriviGrezzo(cartella + "/.origine", "Elenchi/Amici.lst"));
        p.avvia();
        const QString amici = p.percorso("Elenchi/Amici.lst");
        QVERIFY(scriviGrezzo(amici, vecchio));
        TfrmElenchi* f = apri(p, amici);
        p.servizio.testi << QString("Carla 3");
        azione(f, "FNContatto")->trigger();
        azione(f, "FSalva")->trigger();
        QTRY_COMPARE(nomiIn(cartella, {}, QDir::Files),
                     (QStringList{"2026-12-10 18.00.00.lst", "2026-12-17 08.00.00.lst",
                                  "2026-12-17 12.00.00.lst"}));
    }
};

QTEST_MAIN(TestVersioni)
#include "test_versioni.moc"

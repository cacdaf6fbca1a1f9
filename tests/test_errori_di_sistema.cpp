// System errors in the middle of every kind of save, as a failing disk, a full one or the
// kernel gives them: the save fails with an Italian message that names the file and the
// cause, the old file stays byte for byte, no temporary file is left, and what the user
// had not saved is still there to save again.
#include "chiamate_guaste.h"
#include "notes/frm_appunti.h"
#include "platform/file/file_interi.h"
#include "programma_di_prova.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>

using R = Servizio::Risposta;

namespace {

QString messaggioScrittura(const QString& file, const QString& causa) {
    return QStringLiteral("Impossibile scrivere il file \"%1\". %2")
        .arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()), causa);
}

// The file holds `byte` after two saves of the program, so that the folder of its versions
// is there: the calls of the next save are the file's own.
void conVersioni(ProgrammaDiProva& p, const QString& file, const QByteArray& byte) {
    FileInteri::scrivi(file, byte + "prima", &p.cornice().versioni);
    FileInteri::scrivi(file, byte, &p.cornice().versioni);
}

} // namespace

class TestErroriDiSistema : public QObject {
    Q_OBJECT

    static void guasti() {
        QTest::addColumn<QString>("chiamata");
        QTest::addColumn<int>("errore");
        QTest::addColumn<bool>("primaMeta");
        QTest::addColumn<QString>("causa");
        QTest::newRow("fdatasync EIO")
            << "fdatasync" << EIO << false << "Errore di lettura o scrittura del disco.";
        QTest::newRow("write ENOSPC subito")
            << "write" << ENOSPC << false << "Spazio su disco insufficiente.";
        QTest::newRow("write ENOSPC dopo metà")
            << "write" << ENOSPC << true << "Spazio su disco insufficiente.";
        QTest::newRow("rename EXDEV") << "rename" << EXDEV << false
                                      << "Il file non può essere spostato da un disco a un altro.";
        QTest::newRow("rename EACCES") << "rename" << EACCES << false << "Accesso negato.";
        QTest::newRow("open EACCES") << "open" << EACCES << false << "Accesso negato.";
        QTest::newRow("open EMFILE") << "open" << EMFILE << false << "Troppi file aperti.";
        QTest::newRow("linkat EIO")
            << "linkat" << EIO << false << "Errore di lettura o scrittura del disco.";
    }

private Q_SLOTS:
    void salvaElenco_data() { guasti(); }
    void salvaElenco() {
        QFETCH(QString, chiamata);
        QFETCH(int, errore);
        QFETCH(bool, primaMeta);
        QFETCH(QString, causa);
        ProgrammaDiProva p;
        p.avvia();
        const QString file = p.percorso("Elenchi/Amici.lst");
        const QByteArray vecchio("Bianchi 1\r\nRossi 2\r\n");
        conVersioni(p, file, vecchio);
        TfrmElenchi* f = apri(p, file);
        p.servizio.testi << QString("Verdi 3");
        f->findChild<QAction*>("FNContatto")->trigger();
        QVERIFY(f->elenco->modificato());
        const QStringList giornali = QDir(p.giornali()).entryList(QDir::Files);
        QCOMPARE(giornali.size(), 1);
        {
            const ChiamateGuaste guaste(chiamata, errore, 1, primaMeta);
            f->findChild<QAction*>("FSalva")->trigger();
            QVERIFY(guaste.scattato());
        }
        QCOMPARE(p.servizio.eccezioni(), QStringList{messaggioScrittura(file, causa)});
        QCOMPARE(contenuto(file), vecchio);
        QCOMPARE(nomiIn(p.percorso("Elenchi")), QStringList{"Amici.lst"});
        // Nothing says saved: the list is still modified and its journal still there.
        QVERIFY(f->elenco->modificato());
        QVERIFY(f->findChild<QAction*>("FSalva")->isEnabled());
        QCOMPARE(QDir(p.giornali()).entryList(QDir::Files), giornali);
        // Once the disk is sound again the same "Salva" writes it.
        f->findChild<QAction*>("FSalva")->trigger();
        QCOMPARE(contenuto(file), QByteArray("Bianchi 1\r\nRossi 2\r\nVerdi 3\r\n"));
        QVERIFY(!f->elenco->modificato());
    }

    void salvaAppunto_data() { guasti(); }
    void salvaAppunto() {
        QFETCH(QString, chiamata);
        QFETCH(int, errore);
        QFETCH(bool, primaMeta);
        QFETCH(QString, causa);
        ProgrammaDiProva p;
        p.avvia();
        const QString file = p.percorso("Appunti/16giu06.txt");
        const QByteArray vecchio("la nota di ieri\r\n");
        conVersioni(p, file, vecchio);
        bool restaModificato = false;
        bool scattato = false;
        // The failed "Salva" goes on closing, which asks; No closes without saving.
        p.servizio.risposte << R::No;
        p.servizio.alMostrare = [&](QWidget* finestra) {
            auto* pad = static_cast<TfrmAppunti*>(finestra);
            pad->show();
            auto* memo = pad->findChild<QPlainTextEdit*>("memAppunti");
            memo->selectAll();
            memo->insertPlainText("la nota di oggi");
            {
                const ChiamateGuaste guaste(chiamata, errore, 1, primaMeta);
                pad->findChild<QPushButton*>("btnOK")->click();
                scattato = guaste.scattato();
            }
            restaModificato = memo->document()->isModified();
            return pad->result();
        };
        p.voce("FNAppunto")->trigger();
        QVERIFY(scattato);
        QCOMPARE(p.servizio.eccezioni(), QStringList{messaggioScrittura(file, causa)});
        QVERIFY(restaModificato);
        QCOMPARE(contenuto(file), vecchio);
        QCOMPARE(nomiIn(p.percorso("Appunti")), QStringList{"16giu06.txt"});
    }

    void salvaImpostazioni_data() { guasti(); }
    void salvaImpostazioni() {
        QFETCH(QString, chiamata);
        QFETCH(int, errore);
        QFETCH(bool, primaMeta);
        QFETCH(QString, causa);
        ProgrammaDiProva p;
        p.avvia();
        const QString file = p.percorso("velmora.ini");
        const QByteArray vecchio = contenuto(file);
        QVERIFY(vecchio.startsWith("[Elenchi]"));
        conVersioni(p, file, vecchio);
        p.cornice().stato().slPromemoria << "17/06/2006 9.00=Domani";
        {
            const ChiamateGuaste guaste(chiamata, errore, 1, primaMeta);
            p.cornice().registraImpostazioni();
            QVERIFY(guaste.scattato());
        }
        QCOMPARE(p.servizio.eccezioni(), QStringList{messaggioScrittura(file, causa)});
        QCOMPARE(contenuto(file), vecchio);
        QCOMPARE(nomiIn(p.cartella.path()), QStringList{"velmora.ini"});
        // The reminder stays in the run, and the next write takes it.
        p.cornice().registraImpostazioni();
        QVERIFY(contenuto(file).contains("17/06/2006 9.00=Domani"));
    }

    // The folder's sync after the rename fails: the new file stands in the old one's place
    // but may not survive a power cut, so the save is not taken for done.
    void sincroniaDellaCartellaFallita() {
        ProgrammaDiProva p;
        p.avvia();
        const QString file = p.percorso("Elenchi/Amici.lst");
        conVersioni(p, file, "Bianchi 1\r\n");
        TfrmElenchi* f = apri(p, file);
        p.servizio.testi << QString("Verdi 3");
        f->findChild<QAction*>("FNContatto")->trigger();
        {
            // The versions' subfolder and the versions' folder come first.
            const ChiamateGuaste guaste("fsync", EIO, 3);
            f->findChild<QAction*>("FSalva")->trigger();
            QVERIFY(guaste.scattato());
        }
        QCOMPARE(p.servizio.eccezioni(),
                 QStringList{messaggioScrittura(file, "Errore di lettura o scrittura del disco.")});
        QVERIFY(f->elenco->modificato());
        QCOMPARE(nomiIn(p.percorso("Elenchi")), QStringList{"Amici.lst"});
    }

    // The journal's own sync failing: its records may never reach the disk, and the user
    // is told, once, that a crash would lose the changes.
    void sincroniaDelGiornaleFallita() {
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        const ChiamateGuaste guaste("fdatasync", EIO);
        p.servizio.testi << QString("Verdi 3");
        f->findChild<QAction*>("FNContatto")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(guaste.scattato(), 5000);
        QTRY_COMPARE(p.servizio.domandeDi(ServizioCopione::Tipo::Messaggio).size(), 1);
        const auto avviso = p.servizio.domandeDi(ServizioCopione::Tipo::Messaggio).first();
        QVERIFY2(avviso.testo.contains("Errore di lettura o scrittura del disco."),
                 qPrintable(avviso.testo));
        QVERIFY2(avviso.testo.contains("Il giornale di ripristino non può essere scritto"),
                 qPrintable(avviso.testo));
    }
};

QTEST_MAIN(TestErroriDiSistema)
#include "test_errori_di_sistema.moc"

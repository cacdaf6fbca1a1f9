// Writes that fail: a list, a note and the settings file saved into a read-only file, a
// read-only folder, a folder deleted meanwhile, and a full file system. Each time the old
// file stays byte for byte, no temporary file is left, the user is told in Italian with
// the file's name, and the program goes on.
#include "lists/modello_contatti.h"
#include "notes/frm_appunti.h"
#include "platform/file_profilo.h"
#include "programma_di_prova.h"
#include "sola_lettura.h"
#include "ui_frmAppunti.h"
#include "ui_frmElenchi.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <unistd.h>

using Tipo = ServizioCopione::Tipo;
using R = Servizio::Risposta;

namespace {

// A small file system of its own, filled up to the last byte on request; only root may
// mount one.
class DiscoPieno {
public:
    explicit DiscoPieno(QString cartella) : punto(std::move(cartella)) {
        if (geteuid() != 0)
            return;
        montato =
            QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", punto}) == 0;
    }
    ~DiscoPieno() {
        if (montato)
            QProcess::execute("umount", {"-l", punto});
    }
    bool attivo() const { return montato; }
    void riempi() const {
        QFile zavorra(punto + "/zavorra");
        if (!zavorra.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        // Ever smaller pieces, so that not one byte is left.
        for (qsizetype pezzo = 65536; pezzo >= 1; pezzo /= 2) {
            const QByteArray blocco(pezzo, 'z');
            while (zavorra.write(blocco) == blocco.size()) {
            }
        }
    }

private:
    QString punto;
    bool montato = false;
};

} // namespace

class TestGuasti : public QObject {
    Q_OBJECT

    // The folder that holds the file: its own sub-folder, so that it can be made
    // read-only, deleted or filled up without touching the rest of the program folder.
    static QString preparaCartella(const QString& caso, const QString& cartella,
                                   std::unique_ptr<DiscoPieno>& disco) {
        QDir().mkpath(cartella);
        if (caso == "disco pieno") {
            disco = std::make_unique<DiscoPieno>(cartella);
            if (!disco->attivo())
                return "per il disco pieno servono i permessi di root per montare un tmpfs";
        }
        return {};
    }
    static QString guasta(const QString& caso, const QString& file, const QString& cartella,
                          std::unique_ptr<SolaLettura>& blocco, const DiscoPieno* disco) {
        if (caso == "file di sola lettura" || caso == "cartella di sola lettura") {
            blocco = std::make_unique<SolaLettura>(caso.startsWith("file") ? file : cartella);
            if (!blocco->attivo())
                return "impossibile togliere il permesso di scrittura su questa macchina";
        } else if (caso == "cartella cancellata") {
            QDir(cartella).removeRecursively();
        } else if (disco) {
            disco->riempi();
        }
        return {};
    }
    static void casi() {
        QTest::addColumn<QString>("caso");
        for (const char* c : {"file di sola lettura", "cartella di sola lettura",
                              "cartella cancellata", "disco pieno"})
            QTest::newRow(c) << QString(c);
    }
    static void controlla(const ProgrammaDiProva& p, const QString& file, const QByteArray& vecchio,
                          const QString& caso, const QString& cartella, int eccezioni) {
        QCOMPARE(p.servizio.eccezioni().size(), eccezioni);
        for (const QString& e : p.servizio.eccezioni()) {
            QVERIFY2(e.contains(file), qPrintable(e));
            QVERIFY2(e.startsWith("Impossibile scrivere il file"), qPrintable(e));
        }
        if (caso == "cartella cancellata")
            return;
        QCOMPARE(contenuto(file), vecchio);
        QStringList rimasti = QDir(cartella).entryList(QDir::Files | QDir::Hidden);
        rimasti.removeAll("zavorra");
        QCOMPARE(rimasti, QStringList{QFileInfo(file).fileName()});
    }

private Q_SLOTS:
    void elenco_data() { casi(); }
    void elenco() {
        QFETCH(QString, caso);
        ProgrammaDiProva p;
        p.avvia();
        const QString cartella = p.percorso("Elenchi/Guasti");
        std::unique_ptr<DiscoPieno> disco;
        if (const QString motivo = preparaCartella(caso, cartella, disco); !motivo.isEmpty())
            QSKIP(qPrintable(motivo));
        const QString file = cartella + "/Amici.lst";
        const QByteArray vecchio("Vecchio 1\r\n");
        QVERIFY(scriviGrezzo(file, vecchio));
        p.servizio.fileDaAprire << QStringList{file};
        p.cornice().ui->FApriElenco->trigger();
        TfrmElenchi* f = p.cornice().attiva();
        for (int i = 0; i < 2000; ++i)
            f->contatti->aggiungi(
                QStringLiteral("Contatto numero %1 con un testo abbastanza lungo").arg(i));
        f->marcaModificato();
        std::unique_ptr<SolaLettura> blocco;
        if (const QString motivo = guasta(caso, file, cartella, blocco, disco.get());
            !motivo.isEmpty())
            QSKIP(qPrintable(motivo));
        f->ui->FSalva->trigger();
        controlla(p, file, vecchio, caso, cartella, 1);
        QVERIFY(f->modificato());
        QCOMPARE(f->contatti->conta(), 2001);
        // The program goes on: the list can still be saved elsewhere.
        p.servizio.fileDaSalvare << p.percorso("Elenchi/Altrove.lst");
        f->ui->FSalvaConNome->trigger();
        QCOMPARE(contenuto(p.percorso("Elenchi/Altrove.lst")).count("\r\n"), 2001);
        QVERIFY(!f->modificato());
    }

    void appunto_data() { casi(); }
    void appunto() {
        QFETCH(QString, caso);
        ProgrammaDiProva p;
        p.avvia();
        const QString cartella = p.percorso("Appunti/Guasti");
        std::unique_ptr<DiscoPieno> disco;
        if (const QString motivo = preparaCartella(caso, cartella, disco); !motivo.isEmpty())
            QSKIP(qPrintable(motivo));
        const QString file = cartella + "/nota.txt";
        const QByteArray vecchio("vecchia nota\r\n");
        QVERIFY(scriviGrezzo(file, vecchio));
        std::unique_ptr<SolaLettura> blocco;
        QString motivo;
        bool restaAperto = false;
        // Yes to the closing question fails and keeps the pad open; then No closes it.
        p.servizio.risposte << R::Si << R::No;
        p.servizio.alMostrare = [&](QWidget*) {
            TfrmAppunti& b = *p.cornice().frmAppunti;
            b.show();
            b.ui->memAppunti->selectAll();
            b.ui->memAppunti->insertPlainText(QString(20000, 'n'));
            motivo = guasta(caso, file, cartella, blocco, disco.get());
            if (!motivo.isEmpty())
                return 0;
            b.ui->btnOK->click();
            restaAperto = b.isVisible();
            b.ui->btnCancel->click();
            return b.result();
        };
        p.servizio.fileDaAprire << QStringList{file};
        p.cornice().ui->FApriAppunti->trigger();
        if (!motivo.isEmpty())
            QSKIP(qPrintable(motivo));
        QVERIFY(restaAperto);
        controlla(p, file, vecchio, caso, cartella, 2);
    }

    void impostazioni_data() { casi(); }
    void impostazioni() {
        QFETCH(QString, caso);
        ProgrammaDiProva p;
        // The settings file lies in the program folder: here its own sub-folder is the
        // program folder.
        const QString cartella = p.percorso("Programma");
        std::unique_ptr<DiscoPieno> disco;
        if (const QString motivo = preparaCartella(caso, cartella, disco); !motivo.isEmpty())
            QSKIP(qPrintable(motivo));
        p.finestre =
            std::make_unique<AvvioVelmora>(p.servizio, CartellaProgramma(cartella + "/velmora"));
        const QString file = cartella + "/velmora.ini";
        const QByteArray vecchio = contenuto(file);
        QVERIFY(vecchio.startsWith("[Elenchi]\r\n"));
        std::unique_ptr<SolaLettura> blocco;
        if (const QString motivo = guasta(caso, file, cartella, blocco, disco.get());
            !motivo.isEmpty())
            QSKIP(qPrintable(motivo));
        // A new reminder is written at once: the write fails, the reminder stays in the run.
        p.cornice().slPromemoria << "17/06/2006 9.00=Domani";
        p.cornice().registraImpostazioni();
        QCOMPARE(p.cornice().slPromemoria.size(), 1);
        p.termina();
        const QString nativo = QDir::toNativeSeparators(file);
        QCOMPARE(p.servizio.eccezioni().size(), 2);
        for (const QString& e : p.servizio.eccezioni())
            QVERIFY2(e.contains(nativo), qPrintable(e));
        if (caso != "cartella cancellata") {
            QCOMPARE(contenuto(file), vecchio);
            QStringList rimasti = QDir(cartella).entryList(QDir::Files | QDir::Hidden);
            rimasti.removeAll("zavorra");
            rimasti.removeAll("velmora");
            QCOMPARE(rimasti, QStringList{"velmora.ini"});
        }
    }

    // Hostile files read: the program goes on and changes nothing on disk.
    void elencoDiByteCasuali() {
        ProgrammaDiProva p;
        p.avvia();
        QByteArray caso;
        quint32 x = 2006;
        for (int i = 0; i < 200000; ++i) {
            x = x * 1664525u + 1013904223u;
            caso += char(x >> 24);
        }
        const QString file = p.percorso("Elenchi/caso.lst");
        QVERIFY(scriviGrezzo(file, caso));
        p.servizio.fileDaAprire << QStringList{file};
        p.cornice().ui->FApriElenco->trigger();
        QVERIFY(p.servizio.eccezioni().isEmpty());
        QCOMPARE(contenuto(file), caso);
        // Read up to its first NUL byte, one contact a line, each at most 120 characters.
        const TfrmElenchi* f = p.cornice().attiva();
        if (f->windowTitle() == "caso.lst")
            for (const QString& r : f->contatti->righe())
                QVERIFY(!r.isEmpty() && r.size() <= 120 && !r.contains('\n') && !r.contains('\r'));
    }

    void impostazioniConUnaRigaDiUnMega() {
        ProgrammaDiProva p;
        const QByteArray lunga = "[Recenti]\r\nFile1=" + QByteArray(1024 * 1024, 'r') + "\r\n";
        QVERIFY(scriviGrezzo(p.percorso("velmora.ini"), lunga));
        p.avvia();
        QVERIFY(p.servizio.eccezioni().isEmpty());
        QCOMPARE(p.cornice().slRecenti.size(), 16);
        QCOMPARE(p.cornice().slRecenti[0].size(), FileProfilo::lunghezzaMassimaValore);
        QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});
    }
};

QTEST_MAIN(TestGuasti)
#include "test_guasti.moc"

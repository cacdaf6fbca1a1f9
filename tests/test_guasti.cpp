// Writes that fail: a list, a note and the settings file saved into a read-only file, a
// read-only folder, a folder deleted meanwhile, and a full file system. Each time the old
// file stays byte for byte, no temporary file is left, the user is told in Italian with
// the file's name, and the program goes on. Reads that must be refused: files without
// read permission, a note far too large for the pad.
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

// A file of `dimensione` bytes. As text it is written a megabyte at a time, lines with no
// NUL byte; otherwise it is sparse: all NUL bytes, and no room taken on the disk.
bool fileGrande(const QString& percorso, qint64 dimensione, bool testo) {
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (!testo)
        return f.resize(dimensione);
    const QByteArray riga("Una riga qualunque del blocco appunti.\r\n");
    const QByteArray mega = riga.repeated(1024 * 1024 / riga.size() + 1).left(1024 * 1024);
    for (qint64 scritti = 0; scritti < dimensione; scritti += mega.size())
        if (f.write(mega.left(dimensione - scritti)) < 0)
            return false;
    return f.size() == dimensione;
}

// Starts the count of the process's peak resident memory again from what it holds now.
bool azzeraPiccoDiMemoria() {
    QFile f("/proc/self/clear_refs");
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// The process's peak resident memory in bytes, as the kernel counts it.
qint64 piccoDiMemoria() {
    QFile stato("/proc/self/status");
    if (!stato.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& riga : stato.readAll().split('\n'))
        if (riga.startsWith("VmHWM:"))
            return riga.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

QString messaggioLettura(const QString& file) {
    return QStringLiteral("Impossibile leggere il file \"%1\". Accesso negato.")
        .arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
}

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

    // A file the user may not read, met as a list, a note and the settings file: the
    // program says so with the file's name and records nothing of it.
    void letturaNegata_data() {
        QTest::addColumn<QString>("nome");
        QTest::newRow("elenco") << "Elenchi/Negato.lst";
        QTest::newRow("appunto") << "Appunti/Negato.txt";
        QTest::newRow("impostazioni") << "velmora.ini";
    }
    void letturaNegata() {
        QFETCH(QString, nome);
        if (geteuid() == 0)
            QSKIP("eseguita da root, che legge anche un file senza permesso di lettura: la prova "
                  "vale solo per un utente senza privilegi");
        ProgrammaDiProva p;
        const QString file = p.percorso(nome);
        const QString ini = p.percorso("velmora.ini");
        const bool impostazioni = file == ini;
        const QByteArray vecchio = impostazioni
                                       ? QByteArray("[Promemoria]\r\n17/06/2006 9.00=Domani\r\n")
                                       : QByteArray("Rossi Mario 06 1234567\r\n");
        if (!impostazioni)
            p.avvia();
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QVERIFY(scriviGrezzo(file, vecchio));
        QVERIFY(QFile::setPermissions(file, {}));
        const QByteArray iniPrima = impostazioni ? QByteArray() : contenuto(ini);
        const QStringList recentiPrima = impostazioni ? QStringList() : p.cornice().slRecenti;
        int eccezioni = 1;
        if (impostazioni) {
            p.avvia();
            QVERIFY(p.cornice().slPromemoria.isEmpty());
            QCOMPARE(p.cornice().didascalia(), QStringLiteral("Velmora"));
            QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});
            // The shut-down does not replace a file it could not read.
            p.termina();
            eccezioni = 2;
        } else {
            p.servizio.fileDaAprire << QStringList{file};
            (nome.startsWith("Elenchi") ? p.cornice().ui->FApriElenco
                                        : p.cornice().ui->FApriAppunti)
                ->trigger();
            QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});
            QVERIFY(p.cornice().slAperti.isEmpty());
            QVERIFY(p.servizio.domandeDi(Tipo::Modale).isEmpty());
            QCOMPARE(p.cornice().slRecenti, recentiPrima);
            QCOMPARE(contenuto(ini), iniPrima);
        }
        QCOMPARE(p.servizio.eccezioni(), QStringList(eccezioni, messaggioLettura(file)));
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(contenuto(file), vecchio);
    }

    // A note of 100 MB is refused by its size before a byte of it is read: the pad stays
    // closed, nothing is recorded, and the process never holds the file in memory.
    void appuntoDiCentoMega_data() {
        QTest::addColumn<bool>("testo");
        QTest::newRow("testo senza NUL") << true;
        QTest::newRow("file sparso di soli NUL") << false;
    }
    void appuntoDiCentoMega() {
        QFETCH(bool, testo);
        ProgrammaDiProva p;
        p.avvia();
        constexpr qint64 dimensione = 100LL * 1024 * 1024;
        const QString file = p.percorso("Appunti/Enorme.txt");
        QVERIFY(fileGrande(file, dimensione, testo));
        const QDateTime modificato = QFileInfo(file).lastModified();
        const QByteArray iniPrima = contenuto(p.percorso("velmora.ini"));
        const QStringList recentiPrima = p.cornice().slRecenti;
        QVERIFY(azzeraPiccoDiMemoria());
        const qint64 piccoPrima = piccoDiMemoria();
        QVERIFY(piccoPrima > 0);
        p.servizio.fileDaAprire << QStringList{file};
        p.cornice().ui->FApriAppunti->trigger();
        QCOMPARE(p.servizio.eccezioni(),
                 QStringList{QStringLiteral("Il file \"%1\" è troppo grande per il blocco appunti "
                                            "(più di 50 MB).")
                                 .arg(QDir::toNativeSeparators(file))});
        QVERIFY2(piccoDiMemoria() - piccoPrima < dimensione / 2,
                 qPrintable(QString::number(piccoDiMemoria() - piccoPrima)));
        QVERIFY(p.servizio.domandeDi(Tipo::Modale).isEmpty());
        QCOMPARE(p.cornice().slRecenti, recentiPrima);
        QCOMPARE(contenuto(p.percorso("velmora.ini")), iniPrima);
        QCOMPARE(QFileInfo(file).size(), dimensione);
        QCOMPARE(QFileInfo(file).lastModified(), modificato);
    }
};

QTEST_MAIN(TestGuasti)
#include "test_guasti.moc"

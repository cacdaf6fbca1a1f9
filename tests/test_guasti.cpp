// Writes that fail: a list, a note and the settings file saved into a read-only file, a
// read-only folder, a folder deleted meanwhile, a full file system, a FIFO, a device and a
// socket. Each time the old file stays byte for byte, no temporary file is left, the user
// is told in Italian with the file's name, and the program goes on. Reads that must be
// refused without waiting: files without read permission, FIFOs, devices, sockets, files
// over the size limit or growing past it, a note far too large for the pad, a file whose
// reading runs out of memory. A symbolic link is followed and stays.
#include "limite_memoria.h"
#include "lists/modello_contatti.h"
#include "notes/file_appunto.h"
#include "notes/frm_appunti.h"
#include "platform/file/file_interi.h"
#include "platform/file/file_profilo.h"
#include "platform/servizio/errore.h"
#include "platform/servizio/guardia.h"
#include "programma_di_prova.h"
#include "sola_lettura.h"
#include "ui_frmAppunti.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using Tipo = ServizioCopione::Tipo;
using R = Servizio::Risposta;

namespace {

// Everything a folder holds, hidden entries included.
constexpr QDir::Filters tutteLeVoci = QDir::AllEntries | QDir::Hidden | QDir::System;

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

// Makes at `percorso` a special file of the kind named; empty when made, else why this
// machine cannot make it.
QString creaSpeciale(const QString& tipo, const QString& percorso) {
    const QByteArray nome = QFile::encodeName(percorso);
    if (tipo == "FIFO")
        return ::mkfifo(nome, 0600) == 0 ? QString() : "mkfifo non è riuscito";
    if (tipo == "dispositivo") {
        // A node of its own like /dev/null: a fault that replaced it harms nothing else.
        if (::mknod(nome, S_IFCHR | 0600, makedev(1, 3)) == 0)
            return {};
        return "per creare un dispositivo servono i permessi di root";
    }
    if (tipo == "socket") {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un indirizzo{};
        indirizzo.sun_family = AF_UNIX;
        if (s < 0 || nome.size() >= qsizetype(sizeof indirizzo.sun_path))
            return "socket non disponibile";
        std::copy(nome.begin(), nome.end(), indirizzo.sun_path);
        const bool fatto =
            ::bind(s, reinterpret_cast<const sockaddr*>(&indirizzo), sizeof indirizzo) == 0;
        ::close(s);
        return fatto ? QString() : "bind del socket non riuscito";
    }
    if (tipo == "collegamenti in tondo") {
        const QString nome = QFileInfo(percorso).fileName();
        return QFile::link(nome + ".anello", percorso) && QFile::link(nome, percorso + ".anello")
                   ? QString()
                   : "collegamento non riuscito";
    }
    if (tipo == "collegamento a un dispositivo") {
        // Saved through, it must not replace the node it points to.
        if (const QString motivo = creaSpeciale("dispositivo", percorso + ".nodo");
            !motivo.isEmpty())
            return motivo;
        return QFile::link(QFileInfo(percorso).fileName() + ".nodo", percorso)
                   ? QString()
                   : "collegamento non riuscito";
    }
    // Reading it would never end.
    return QFile::link("/dev/zero", percorso) ? QString() : "collegamento non riuscito";
}

QString descrizione(const QString& tipo) {
    if (tipo == "FIFO")
        return "Non è un file ma una pipe con nome (FIFO)";
    if (tipo == "socket")
        return "Non è un file ma un socket";
    return "Non è un file ma un dispositivo";
}

QString messaggioSpeciale(const QString& tipo, const QString& file, bool scrittura) {
    if (tipo == "collegamenti in tondo")
        return QStringLiteral("Impossibile %1 il file \"%2\". Il percorso gira in tondo tra "
                              "collegamenti simbolici.")
            .arg(scrittura ? "scrivere" : "leggere", file);
    return (scrittura ? QStringLiteral("Impossibile scrivere il file \"%1\". %2: Velmora salva "
                                       "soltanto in file normali.")
                      : QStringLiteral("Impossibile leggere il file \"%1\". %2: Velmora legge "
                                       "soltanto file normali."))
        .arg(QDir::toNativeSeparators(file), descrizione(tipo));
}

// The node at the path is still the special file made there.
bool ancoraSpeciale(const QString& tipo, const QString& percorso) {
    struct stat info {};
    if (::lstat(QFile::encodeName(percorso), &info) != 0)
        return false;
    if (tipo == "FIFO")
        return S_ISFIFO(info.st_mode);
    if (tipo == "dispositivo")
        return S_ISCHR(info.st_mode);
    if (tipo == "socket")
        return S_ISSOCK(info.st_mode);
    if (!S_ISLNK(info.st_mode))
        return false;
    if (tipo == "collegamento a un dispositivo")
        return ancoraSpeciale("dispositivo", percorso + ".nodo");
    if (tipo == "collegamenti in tondo")
        return QFile::symLinkTarget(percorso + ".anello") == percorso;
    return QFileInfo(percorso).symLinkTarget() == "/dev/zero";
}

// Should a reading block on a FIFO, after a few seconds a writer comes, gives it a line and
// goes: the test then fails instead of hanging.
class SbloccoFifo {
public:
    explicit SbloccoFifo(const QString& percorso)
        : nome(QFile::encodeName(percorso)), filo([this] { attendi(); }) {}
    ~SbloccoFifo() {
        {
            const std::lock_guard blocco(mutex);
            finito = true;
        }
        cambiato.notify_all();
        filo.join();
    }
    bool bloccato() const { return sbloccato; }

private:
    void attendi() {
        std::unique_lock blocco(mutex);
        if (cambiato.wait_for(blocco, std::chrono::seconds(5), [this] { return finito; }))
            return;
        // Without a reader the open fails at once; it is tried until one comes.
        while (
            !cambiato.wait_for(blocco, std::chrono::milliseconds(20), [this] { return finito; })) {
            const int fd = ::open(nome.constData(), O_WRONLY | O_NONBLOCK);
            if (fd < 0)
                continue;
            sbloccato = true;
            [[maybe_unused]] const ssize_t scritti = ::write(fd, "bloccato\n", 9);
            ::close(fd);
            return;
        }
    }

    QByteArray nome;
    std::mutex mutex;
    std::condition_variable cambiato;
    bool finito = false;
    std::atomic<bool> sbloccato = false;
    std::thread filo;
};

// The process may take only `margine` bytes more address space than it has now.
ino_t nodo(const QString& percorso) {
    struct stat info {};
    return ::stat(QFile::encodeName(percorso), &info) == 0 ? info.st_ino : 0;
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
    // Either form of a list's text: one byte a character, or UTF-16 for a letter past
    // Latin-1.
    void elenco_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("nome");
        for (const char* c : {"file di sola lettura", "cartella di sola lettura",
                              "cartella cancellata", "disco pieno"}) {
            QTest::newRow(c) << QString(c) << QStringLiteral("Contatto");
            QTest::newRow(qPrintable(QStringLiteral("%1, UTF-16").arg(c)))
                << QString(c) << QStringLiteral("Łukasz");
        }
    }
    void elenco() {
        QFETCH(QString, caso);
        QFETCH(QString, nome);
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
        p.voce("FApriElenco")->trigger();
        TfrmElenchi* f = p.cornice().attiva();
        for (int i = 0; i < 2000; ++i)
            f->elenco->contatti->aggiungi(
                QStringLiteral("%1 numero %2 con un testo abbastanza lungo").arg(nome).arg(i));
        QCOMPARE(f->elenco->contatti->righe().inUnByte(), nome == "Contatto");
        f->elenco->marcaModificato();
        std::unique_ptr<SolaLettura> blocco;
        if (const QString motivo = guasta(caso, file, cartella, blocco, disco.get());
            !motivo.isEmpty())
            QSKIP(qPrintable(motivo));
        azione(f, "FSalva")->trigger();
        controlla(p, file, vecchio, caso, cartella, 1);
        QVERIFY(f->elenco->modificato());
        QCOMPARE(f->elenco->contatti->conta(), 2001);
        // The program goes on: the list can still be saved elsewhere.
        p.servizio.fileDaSalvare << p.percorso("Elenchi/Altrove.lst");
        azione(f, "FSalvaConNome")->trigger();
        QCOMPARE(contenuto(p.percorso("Elenchi/Altrove.lst")).count("\r\n"), 2001);
        QVERIFY(!f->elenco->modificato());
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
            TfrmAppunti& b = *p.finestre->frmAppunti;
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
        p.voce("FApriAppunti")->trigger();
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
        // A new reminder, repeating, is written at once: the write fails, the reminder and
        // its repetition stay in the run.
        p.cornice().stato().slPromemoria << "17/06/2006 9.00=Domani";
        p.cornice().stato().slRipetizioni << "17/06/2006 9.00=giorno 17/06/2006 9.00 Domani";
        p.cornice().registraImpostazioni();
        QCOMPARE(p.cornice().stato().slPromemoria.size(), 1);
        QCOMPARE(p.cornice().stato().slRipetizioni.size(), 1);
        // Ended without questions, as by a signal: no box to wait on.
        p.termina();
        const QString nativo = QDir::toNativeSeparators(file);
        QCOMPARE(p.servizio.eccezioni().size(), 1);
        QVERIFY2(p.servizio.eccezioni()[0].contains(nativo), qPrintable(p.servizio.eccezioni()[0]));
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
        p.voce("FApriElenco")->trigger();
        QVERIFY(p.servizio.eccezioni().isEmpty());
        QCOMPARE(contenuto(file), caso);
        // Read up to its first NUL byte, one contact a line, each at most 120 characters.
        const TfrmElenchi* f = p.cornice().attiva();
        if (f->windowTitle() == "caso.lst")
            for (const RigaContatto r : f->elenco->contatti->righe())
                QVERIFY(!r.isEmpty() && r.size() <= 120 && !r.toString().contains('\n') &&
                        !r.toString().contains('\r'));
    }

    void impostazioniConUnaRigaDiUnMega() {
        ProgrammaDiProva p;
        const QByteArray lunga = "[Recenti]\r\nFile1=" + QByteArray(1024 * 1024, 'r') + "\r\n";
        QVERIFY(scriviGrezzo(p.percorso("velmora.ini"), lunga));
        p.avvia();
        QVERIFY(p.servizio.eccezioni().isEmpty());
        QCOMPARE(p.cornice().stato().slRecenti.size(), 16);
        QCOMPARE(p.cornice().stato().slRecenti[0].size(), FileProfilo::lunghezzaMassimaValore);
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
        const QStringList recentiPrima =
            impostazioni ? QStringList() : p.cornice().stato().slRecenti;
        if (impostazioni) {
            p.avvia();
            QVERIFY(p.cornice().stato().slPromemoria.isEmpty());
            QCOMPARE(p.cornice().didascalia(), QStringLiteral("Velmora"));
            QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});
            // The shut-down does not replace a file it could not read, and, ended without
            // questions, shows nothing more.
            p.termina();
        } else {
            p.servizio.fileDaAprire << QStringList{file};
            (nome.startsWith("Elenchi") ? p.voce("FApriElenco") : p.voce("FApriAppunti"))
                ->trigger();
            QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});
            QVERIFY(p.cornice().stato().slAperti.isEmpty());
            QVERIFY(p.servizio.domandeDi(Tipo::Modale).isEmpty());
            QCOMPARE(p.cornice().stato().slRecenti, recentiPrima);
            QCOMPARE(contenuto(ini), iniPrima);
        }
        QCOMPARE(p.servizio.eccezioni(), QStringList{messaggioLettura(file)});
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
        const QStringList recentiPrima = p.cornice().stato().slRecenti;
        QVERIFY(azzeraPiccoDiMemoria());
        const qint64 piccoPrima = piccoDiMemoria();
        QVERIFY(piccoPrima > 0);
        p.servizio.fileDaAprire << QStringList{file};
        p.voce("FApriAppunti")->trigger();
        QCOMPARE(p.servizio.eccezioni(),
                 QStringList{
                     QStringLiteral("Impossibile leggere il file \"%1\". Il file è troppo grande: "
                                    "104.857.600 byte, più dei 52.428.800 byte (50 MB) "
                                    "che si possono aprire.")
                         .arg(QDir::toNativeSeparators(file))});
        QVERIFY2(piccoDiMemoria() - piccoPrima < dimensione / 2,
                 qPrintable(QString::number(piccoDiMemoria() - piccoPrima)));
        QVERIFY(p.servizio.domandeDi(Tipo::Modale).isEmpty());
        QCOMPARE(p.cornice().stato().slRecenti, recentiPrima);
        QCOMPARE(contenuto(p.percorso("velmora.ini")), iniPrima);
        QCOMPARE(QFileInfo(file).size(), dimensione);
        QCOMPARE(QFileInfo(file).lastModified(), modificato);
    }

    // A special file met where the program reads a list, a note or its settings: refused
    // at once with its name, nothing recorded, the program goes on, the node untouched.
    void specialeLetto_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("dove");
        const auto riga = [](const QString& tipo, const QString& dove) {
            QTest::newRow(qPrintable(tipo + ", " + dove)) << tipo << dove;
        };
        for (const char* tipo : {"FIFO", "dispositivo", "socket", "collegamento a /dev/zero"})
            for (const char* dove : {"Apri elenco", "Apri appunti", "appunto recente",
                                     "elenco predefinito", "impostazioni"})
                riga(tipo, dove);
        // Where the program looks for a file of its own, a loop of links is no file at all
        // and is passed over as a missing one.
        riga("collegamenti in tondo", "Apri elenco");
        riga("collegamenti in tondo", "Apri appunti");
    }
    void specialeLetto() {
        QFETCH(QString, tipo);
        QFETCH(QString, dove);
        ProgrammaDiProva p;
        const QString ini = p.percorso("velmora.ini");
        const QString file = dove == "impostazioni" ? ini : p.percorso("speciale.lst");
        if (const QString motivo = creaSpeciale(tipo, file); !motivo.isEmpty())
            QSKIP(qPrintable(motivo));
        const SbloccoFifo sblocco(file);
        if (dove == "elenco predefinito")
            QVERIFY(scriviGrezzo(ini, "[Elenchi]\r\nFile1=" + file.toUtf8() + "\r\n"));
        if (dove == "appunto recente")
            QVERIFY(scriviGrezzo(ini, "[Recenti]\r\nFile1=" + file.toUtf8() + "\r\n"));
        p.avvia();
        const QStringList recentiPrima = p.cornice().stato().slRecenti;
        if (dove == "Apri elenco" || dove == "Apri appunti") {
            p.servizio.fileDaAprire << QStringList{file};
            (dove == "Apri elenco" ? p.voce("FApriElenco") : p.voce("FApriAppunti"))->trigger();
        } else if (dove == "appunto recente") {
            Q_EMIT p.dellaCornice<QMenu>("FRecenti")->aboutToShow();
            p.dellaCornice<QMenu>("FRecenti")->actions().first()->trigger();
        }
        QVERIFY2(!sblocco.bloccato(), "la lettura ha atteso uno scrittore sulla FIFO");
        const QString atteso = messaggioSpeciale(tipo, file, false);
        QVERIFY(!p.servizio.eccezioni().isEmpty());
        for (const QString& e : p.servizio.eccezioni())
            QCOMPARE(e, atteso);
        QVERIFY(p.servizio.domandeDi(Tipo::Modale).isEmpty());
        QCOMPARE(p.cornice().stato().slRecenti, recentiPrima);
        if (dove != "elenco predefinito") {
            QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});
            QVERIFY(p.cornice().stato().slAperti.isEmpty());
        }
        // The program goes on: a new list, and the settings written again at exit.
        p.voce("FNElenco")->trigger();
        QVERIFY(p.cornice().attiva() != nullptr);
        p.termina();
        QVERIFY(ancoraSpeciale(tipo, file));
    }

    // Saving over a path that is not a regular file is refused and leaves the node.
    void specialeScritto_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("cosa");
        for (const char* tipo : {"FIFO", "dispositivo", "socket", "collegamento a un dispositivo",
                                 "collegamenti in tondo"})
            for (const char* cosa : {"elenco", "appunto", "impostazioni"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(tipo, cosa)))
                    << QString(tipo) << QString(cosa);
    }
    void specialeScritto() {
        QFETCH(QString, tipo);
        QFETCH(QString, cosa);
        ProgrammaDiProva p;
        p.avvia();
        const QString cartella = p.percorso("Speciali");
        QVERIFY(QDir().mkpath(cartella));
        const QString file =
            cosa == "impostazioni" ? p.percorso("velmora.ini") : cartella + "/speciale.txt";
        const SbloccoFifo sblocco(file);
        QStringList prima;
        if (cosa == "elenco") {
            if (const QString motivo = creaSpeciale(tipo, file); !motivo.isEmpty())
                QSKIP(qPrintable(motivo));
            prima = nomiIn(cartella, {}, tutteLeVoci);
            TfrmElenchi* f = p.cornice().attiva();
            f->elenco->contatti->aggiungi("Rossi 1");
            f->elenco->marcaModificato();
            p.servizio.fileDaSalvare << file;
            azione(f, "FSalvaConNome")->trigger();
            QVERIFY(f->elenco->modificato());
            QCOMPARE(p.servizio.eccezioni(), QStringList{messaggioSpeciale(tipo, file, true)});
        } else if (cosa == "appunto") {
            // The note is replaced by a special file while the pad shows it.
            QVERIFY(scriviGrezzo(file, "vecchia\r\n"));
            QString motivo;
            bool restaModificato = false;
            p.servizio.risposte << R::No;
            p.servizio.alMostrare = [&](QWidget*) {
                TfrmAppunti& b = *p.finestre->frmAppunti;
                b.show();
                b.ui->memAppunti->insertPlainText("nuova");
                QFile::remove(file);
                motivo = creaSpeciale(tipo, file);
                prima = nomiIn(cartella, {}, tutteLeVoci);
                b.ui->btnOK->click();
                restaModificato = b.ui->memAppunti->document()->isModified();
                return b.result();
            };
            p.servizio.fileDaAprire << QStringList{file};
            p.voce("FApriAppunti")->trigger();
            if (!motivo.isEmpty())
                QSKIP(qPrintable(motivo));
            QVERIFY(restaModificato);
            QCOMPARE(p.servizio.eccezioni(), QStringList{messaggioSpeciale(tipo, file, true)});
        } else {
            QVERIFY(QFile::remove(file));
            if (const QString motivo = creaSpeciale(tipo, file); !motivo.isEmpty())
                QSKIP(qPrintable(motivo));
            prima = nomiIn(p.percorso("."), {}, tutteLeVoci);
            p.cornice().stato().slPromemoria << "17/06/2006 9.00=Domani";
            p.cornice().registraImpostazioni();
            QCOMPARE(p.cornice().stato().slPromemoria.size(), 1);
            // Read first, to keep what it holds: the reading is refused. A loop of links
            // is no file to read, and the writing is refused.
            const bool letto = tipo != "collegamenti in tondo";
            QCOMPARE(p.servizio.eccezioni(), QStringList{messaggioSpeciale(tipo, file, !letto)});
        }
        QVERIFY(!sblocco.bloccato());
        QVERIFY(ancoraSpeciale(tipo, file));
        QCOMPARE(nomiIn(QFileInfo(file).path(), {}, tutteLeVoci), prima);
    }

    // Saved through a symbolic link, the file it points to is replaced in one step, never
    // written in place (the old file, held open, keeps its bytes), and the link stays:
    // lists, notes and the settings file alike.
    void collegamentoSeguito_data() {
        QTest::addColumn<QString>("cosa");
        QTest::newRow("elenco") << "elenco";
        QTest::newRow("appunto") << "appunto";
        QTest::newRow("impostazioni") << "impostazioni";
    }
    void collegamentoSeguito() {
        QFETCH(QString, cosa);
        ProgrammaDiProva p;
        const QString veri = p.percorso("Veri");
        QVERIFY(QDir().mkpath(veri));
        const bool impostazioni = cosa == "impostazioni";
        const QString collegamento =
            impostazioni ? p.percorso("velmora.ini") : p.percorso("collegato.txt");
        const QString vero = veri + "/vero.txt";
        const QByteArray vecchio = impostazioni ? "[Elenchi]\r\n" : "Vecchio 1\r\n";
        QVERIFY(scriviGrezzo(vero, vecchio));
        QVERIFY(QFile::link("Veri/vero.txt", collegamento));
        const ino_t nodoPrima = nodo(vero);
        QFile primo(vero);
        QVERIFY(primo.open(QIODevice::ReadOnly));
        p.avvia();
        QByteArray atteso;
        if (cosa == "elenco") {
            TfrmElenchi* f = apri(p, collegamento);
            f->elenco->contatti->aggiungi("Nuovo 2");
            f->elenco->marcaModificato();
            azione(f, "FSalva")->trigger();
            atteso = "Nuovo 2\r\nVecchio 1\r\n";
        } else if (cosa == "appunto") {
            p.servizio.alMostrare = [&](QWidget*) {
                TfrmAppunti& b = *p.finestre->frmAppunti;
                b.show();
                b.ui->memAppunti->selectAll();
                b.ui->memAppunti->insertPlainText("nuova");
                b.ui->btnOK->click();
                return b.result();
            };
            p.servizio.fileDaAprire << QStringList{collegamento};
            p.voce("FApriAppunti")->trigger();
            atteso = "nuova\r\n";
        } else {
            p.cornice().stato().slPromemoria << "17/06/2006 9.00=Domani";
            p.cornice().registraImpostazioni();
        }
        QVERIFY2(p.servizio.eccezioni().isEmpty(), qPrintable(p.servizio.eccezioni().join('\n')));
        QCOMPARE(QFileInfo(collegamento).symLinkTarget(), vero);
        QVERIFY(nodo(vero) != nodoPrima);
        QCOMPARE(primo.readAll(), vecchio);
        if (impostazioni)
            QVERIFY(contenuto(vero).contains("17/06/2006 9.00=Domani\r\n"));
        else
            QCOMPARE(contenuto(vero), atteso);
        QCOMPARE(nomiIn(veri, {}, tutteLeVoci), QStringList{"vero.txt"});
    }

    // The limit of a reading: a file of exactly the limit is read, one byte more is refused
    // before reading, and a file that says 0 bytes but goes on (as /proc does, or one that
    // grows meanwhile) is refused once past the limit.
    void limiteDiLettura_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("dimensione");
        QTest::addColumn<qint64>("massimo");
        QTest::addColumn<QString>("errore");
        QTest::newRow("alla misura") << "" << qint64(100) << qint64(100) << "";
        QTest::newRow("un byte di più")
            << "" << qint64(101) << qint64(100)
            << "Il file è troppo grande: 101 byte, più dei 100 byte che si possono aprire.";
        QTest::newRow("vuoto") << "" << qint64(0) << qint64(0) << "";
        QTest::newRow("dice 0 byte e va oltre") << "/proc/self/status" << qint64(-1) << qint64(64)
                                                << "Il file è cresciuto durante la lettura oltre i "
                                                   "64 byte che si possono aprire.";
        QTest::newRow("dice 0 byte e sta nel limite")
            << "/proc/self/status" << qint64(-1) << FileInteri::dimensioneMassima << "";
    }
    void limiteDiLettura() {
        QFETCH(QString, file);
        QFETCH(qint64, dimensione);
        QFETCH(qint64, massimo);
        QFETCH(QString, errore);
        QTemporaryDir cartella;
        if (file.isEmpty()) {
            file = cartella.filePath("f.lst");
            QVERIFY(scriviGrezzo(file, QByteArray(dimensione, 'x')));
        }
        try {
            const QByteArray letti = FileInteri::leggi(file, massimo);
            QVERIFY2(errore.isEmpty(), "la lettura doveva essere rifiutata");
            if (dimensione >= 0)
                QCOMPARE(letti, QByteArray(dimensione, 'x'));
            else
                QVERIFY(letti.startsWith("Name:"));
        } catch (const ErroreVelmora& e) {
            QCOMPARE(e.messaggio(),
                     QStringLiteral("Impossibile leggere il file \"%1\". %2").arg(file, errore));
        }
    }

    // A list file over the limit, opened or recalled as a default list, is refused by its
    // size before a byte of it is read.
    void elencoOltreIlLimite_data() {
        QTest::addColumn<bool>("predefinito");
        QTest::newRow("Apri elenco") << false;
        QTest::newRow("elenco predefinito") << true;
    }
    void elencoOltreIlLimite() {
        QFETCH(bool, predefinito);
        ProgrammaDiProva p;
        const QString file = p.percorso("Enorme.lst");
        const qint64 dimensione = FileInteri::dimensioneMassima + 1;
        QVERIFY(fileGrande(file, dimensione, false));
        if (predefinito)
            QVERIFY(scriviGrezzo(p.percorso("velmora.ini"),
                                 "[Elenchi]\r\nFile1=" + file.toUtf8() + "\r\n"));
        QVERIFY(azzeraPiccoDiMemoria());
        const qint64 piccoPrima = piccoDiMemoria();
        p.avvia();
        if (!predefinito) {
            apri(p, file);
            QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});
            QVERIFY(p.cornice().stato().slAperti.isEmpty());
        }
        QCOMPARE(p.servizio.eccezioni(),
                 QStringList{
                     QStringLiteral("Impossibile leggere il file \"%1\". Il file è troppo grande: "
                                    "402.653.185 byte, più dei 402.653.184 byte (384 MB) "
                                    "che si possono aprire.")
                         .arg(file)});
        QVERIFY2(piccoDiMemoria() - piccoPrima < dimensione / 2,
                 qPrintable(QString::number(piccoDiMemoria() - piccoPrima)));
        QCOMPARE(QFileInfo(file).size(), dimensione);
    }

    // Out of memory while a list is read: the Italian message, no window, and the next
    // opening works.
    void memoriaEsaurita() {
        if (conSanitizer)
            QSKIP("AddressSanitizer riserva più memoria virtuale di qualunque limite utile");
        ProgrammaDiProva p;
        p.avvia();
        const QString grande = p.percorso("Elenchi/Grande.lst");
        QVERIFY(fileGrande(grande, 200LL * 1024 * 1024, false));
        const QString piccolo = p.percorso("Elenchi/Piccolo.lst");
        QVERIFY(scriviGrezzo(piccolo, "Rossi 1\r\n"));
        {
            const LimiteDiMemoria limite(64LL * 1024 * 1024);
            if (!limite.attivo)
                QSKIP("impossibile limitare la memoria del processo");
            apri(p, grande);
        }
        QCOMPARE(p.servizio.eccezioni(), QStringList{messaggioMemoriaEsaurita()});
        QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});
        QVERIFY(p.cornice().stato().slAperti.isEmpty());
        QCOMPARE(QFileInfo(grande).size(), 200LL * 1024 * 1024);
        apri(p, piccolo);
        QCOMPARE(p.titoli(), (QStringList{"Piccolo.lst", "NuovoElenco1.lst"}));
    }

    // The pad never writes a note it could not open again: one byte over the limit, or a
    // NUL, and the save is refused before the old file is touched. The limit is small but
    // in one case, the real one.
    void appuntoOltreIlLimite_data() {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<qint64>("massimo");
        QTest::addColumn<QString>("errore");
        QTest::newRow("alla misura") << QString(8, 'a') + "\n" << qint64(10) << "";
        QTest::newRow("tre caratteri di più")
            << QString(13, 'a') << qint64(10)
            << "Il file sarebbe troppo grande: 13 byte, più dei 10 byte che si possono riaprire.";
        QTest::newRow("a capo che diventano CR LF")
            << QString(6, '\n') << qint64(10)
            << "Il file sarebbe troppo grande: 12 byte, più dei 10 byte che si possono riaprire.";
        QTest::newRow("la marca conta")
            << QString(8, QChar(0xFEFF)) << qint64(24)
            << "Il file sarebbe troppo grande: 27 byte, più dei 24 byte che si possono riaprire.";
        QTest::newRow("NUL") << QString("a") + QChar(0) + "b\n"
                             << qint64(10)
                             << "L'appunto contiene un carattere NUL, che il blocco appunti non "
                                "potrebbe riaprire.";
        // Built by the test itself: 50 MB and three characters.
        QTest::newRow("50 MB e tre caratteri") << QString() << FileAppunti::dimensioneMassima
                                               << "Il file sarebbe troppo grande: 52.428.803 byte, "
                                                  "più dei 52.428.800 byte (50 MB) che si "
                                                  "possono riaprire.";
    }
    void appuntoOltreIlLimite() {
        QFETCH(QString, testo);
        QFETCH(qint64, massimo);
        QFETCH(QString, errore);
        const bool vero = massimo == FileAppunti::dimensioneMassima;
        if (vero)
            testo = QString(massimo + 3, 'a');
        QTemporaryDir cartella;
        const QString nota = cartella.filePath("nota.txt");
        QVERIFY(scriviGrezzo(nota, "vecchia\r\n"));
        try {
            const Appunto appunto{testo, Codifica::Windows1252};
            if (vero)
                FileAppunti::scrivi(nota, appunto);
            else
                FileAppunti::scrivi(nota, appunto, nullptr, massimo);
            QVERIFY2(errore.isEmpty(), "il salvataggio doveva essere rifiutato");
            QCOMPARE(FileAppunti::leggi(nota, massimo).testo, testo);
        } catch (const ErroreVelmora& e) {
            QCOMPARE(e.messaggio(),
                     QStringLiteral("Impossibile scrivere il file \"%1\". %2").arg(nota, errore));
            QCOMPARE(contenuto(nota), QByteArray("vecchia\r\n"));
        }
        QCOMPARE(nomiIn(cartella.path(), {}, tutteLeVoci), QStringList{"nota.txt"});
    }

    // A settings file with a UTF-8 mark: its first section is found, and a writing pass
    // keeps the mark at the start, once.
    void impostazioniConMarca() {
        ProgrammaDiProva p;
        const QString elenco = p.percorso("Casa.lst");
        QVERIFY(scriviGrezzo(elenco, "Rossi 1\r\n"));
        const QString ini = p.percorso("velmora.ini");
        QVERIFY(scriviGrezzo(ini, "\xef\xbb\xbf[Elenchi]\r\nFile1=" + elenco.toUtf8() +
                                      "\r\n[Promemoria]\r\n"));
        p.avvia();
        QCOMPARE(p.titoli(), QStringList{"Casa.lst"});
        p.cornice().stato().slPromemoria << "17/06/2006 9.00=Domani";
        p.cornice().registraImpostazioni();
        const QByteArray dopo = contenuto(ini);
        QVERIFY2(dopo.startsWith("\xef\xbb\xbf[Elenchi]\r\nFile1="), dopo.left(40).constData());
        QCOMPARE(dopo.count("\xef\xbb\xbf"), 1);
        QVERIFY(dopo.contains("[Promemoria]\r\n17/06/2006 9.00=Domani\r\n"));
        QVERIFY(p.servizio.eccezioni().isEmpty());
    }
};

QTEST_MAIN(TestGuasti)
#include "test_guasti.moc"

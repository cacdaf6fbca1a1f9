// Every kind of save against a power cut at every moment of it (simulatore_interruzione.h):
// the file is the old one or the new one, whole; a version under Versioni/ is whole or
// absent, and there before the file it keeps is replaced; the settings file reads back
// with every reminder of the last write that had completed; a journal replays to a prefix
// of the changes, at least up to its last sync. How many states each kind checked is told.
#include "file_di_prova.h"
#include "frame/passi_impostazioni.h"
#include "frame/ripristino.h"
#include "lists/file_elenco.h"
#include "lists/registro_elenco.h"
#include "lists/unione_elenco.h"
#include "notes/file_appunto.h"
#include "platform/file/archivio_versioni.h"
#include "platform/file/file_interi.h"
#include "platform/file/file_profilo.h"
#include "simulatore_interruzione.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QDateTime momento(QDate(2026, 12, 17), QTime(15, 2, 5));

// Every file under `cartella`, hidden ones too, by path relative to it.
QMap<QString, QByteArray> fileIn(const QString& cartella) {
    QMap<QString, QByteArray> trovati;
    QDirIterator tutti(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (tutti.hasNext()) {
        const QString p = tutti.next();
        trovati.insert(QDir(cartella).relativeFilePath(p), contenuto(p));
    }
    return trovati;
}

QStringList lineeDi(const QByteArray& byte) {
    return FileElenchi::righe(byte).righe.comeLista();
}

} // namespace

class TestInterruzioni : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    int prova = 0;

    // A program folder of its own for each case.
    QString cartellaNuova() {
        const QString c = dir.filePath(QStringLiteral("programma%1").arg(++prova));
        QDir().mkpath(c + "/Elenchi");
        QDir().mkpath(c + "/Appunti");
        return c;
    }

    // The versions of `nome` in a rebuilt folder: each one whole, one of `ammesse`.
    static void versioniIntere(const QMap<QString, QByteArray>& file, const QString& nome,
                               const QList<QByteArray>& ammesse) {
        for (auto f = file.cbegin(); f != file.cend(); ++f) {
            // A temporary file a crash left beside its name is hidden, and no version.
            if (!f.key().startsWith("Versioni/" + nome + "/") ||
                QFileInfo(f.key()).fileName().startsWith(QLatin1Char('.')))
                continue;
            QVERIFY2(ammesse.contains(f.value()), qPrintable("versione non intera: " + f.key()));
        }
    }
    static bool versioneDi(const QMap<QString, QByteArray>& file, const QString& nome,
                           const QByteArray& byte) {
        for (auto f = file.cbegin(); f != file.cend(); ++f)
            if (f.key().startsWith("Versioni/" + nome + "/") && f.value() == byte)
                return true;
        return false;
    }

private Q_SLOTS:
    // Two saves of a list over its file, each keeping the content it replaces.
    void salvataggioDiUnElenco() {
        const QString cartella = cartellaNuova();
        const QString amici = cartella + "/Elenchi/Amici.lst";
        const QByteArray vecchio("Anna 1\r\nBruno 2\r\n");
        const QByteArray primo("Anna 1\r\nBruno 2\r\nCarla 3\r\n");
        const QByteArray secondo("Anna 1\r\nCarla 3\r\n");
        QVERIFY(scriviGrezzo(amici, vecchio));
        ArchivioVersioni versioni(cartella + "/Versioni", cartella, [] { return momento; });
        SimulatoreInterruzione simulatore(cartella);
        FileElenchi::scrivi(amici, lineeDi(primo), Codifica::Windows1252, &versioni);
        simulatore.segna("primo");
        FileElenchi::scrivi(amici, lineeDi(secondo), Codifica::Windows1252, &versioni);
        simulatore.segna("secondo");
        const int stati =
            simulatore.controllaOgniInterruzione([&](const QString& c, const QStringList& segni) {
                const QMap<QString, QByteArray> file = fileIn(c);
                const QByteArray elenco = file.value("Elenchi/Amici.lst");
                QList<QByteArray> ammessi{primo, secondo};
                if (!segni.contains("primo"))
                    ammessi << vecchio;
                if (segni.contains("secondo"))
                    ammessi = {secondo};
                QVERIFY2(ammessi.contains(elenco), elenco.constData());
                versioniIntere(file, "Amici.lst", {vecchio, primo});
                // What a save replaced was on the disk before it was replaced.
                if (elenco != vecchio)
                    QVERIFY(versioneDi(file, "Amici.lst", vecchio));
                if (elenco == secondo)
                    QVERIFY(versioneDi(file, "Amici.lst", primo));
            });
        qInfo("Salvataggio di un elenco, due volte: %d stati di interruzione controllati", stati);
        QVERIFY(stati > 100);
    }

    // The save that joins what another program wrote into the list's file: their lines are
    // in the file, or in the version kept of it, at every moment.
    void salvataggioUnitoAUnAltroProgramma() {
        const QString cartella = cartellaNuova();
        const QString amici = cartella + "/Elenchi/Amici.lst";
        const QByteArray base("Anna 1\r\nBruno 2\r\n");
        const QByteArray loro("Anna 1\r\nBruno 2\r\nElena 5\r\n");
        QVERIFY(scriviGrezzo(amici, loro));
        const UnioneElenco unione = UnioneElenchi::unisci(
            FileElenchi::righe(loro).righe, lineeDi("Anna 1\r\nBruno 2\r\nCarla 3\r\n"),
            ImprontaElenco(FileElenchi::righe(base).righe));
        ArchivioVersioni versioni(cartella + "/Versioni", cartella, [] { return momento; });
        SimulatoreInterruzione simulatore(cartella);
        FileElenchi::scrivi(amici, unione.righe, Codifica::Windows1252, &versioni);
        simulatore.segna("unito");
        const QByteArray unito("Anna 1\r\nBruno 2\r\nCarla 3\r\nElena 5\r\n");
        const int stati =
            simulatore.controllaOgniInterruzione([&](const QString& c, const QStringList& segni) {
                const QMap<QString, QByteArray> file = fileIn(c);
                const QByteArray elenco = file.value("Elenchi/Amici.lst");
                QVERIFY(elenco == unito || (elenco == loro && !segni.contains("unito")));
                versioniIntere(file, "Amici.lst", {loro});
                if (elenco == unito)
                    QVERIFY(versioneDi(file, "Amici.lst", loro));
            });
        qInfo("Salvataggio unito a un altro programma: %d stati di interruzione controllati",
              stati);
        QVERIFY(stati > 50);
    }

    // The pad's save over a note another program changed: the other version beside it
    // first, then the note.
    void salvataggioDiUnAppuntoInConflitto() {
        const QString cartella = cartellaNuova();
        const QString nota = cartella + "/Appunti/17dic26.txt";
        const QString copia = FileAppunti::nomeConflitto(nota, momento);
        const QByteArray loro("Testo dell'altro\r\n");
        QVERIFY(scriviGrezzo(nota, loro));
        ArchivioVersioni versioni(cartella + "/Versioni", cartella, [] { return momento; });
        SimulatoreInterruzione simulatore(cartella);
        FileInteri::scrivi(copia, loro);
        FileAppunti::scrivi(nota, Appunto{"Testo di qui\n", Codifica::Windows1252}, &versioni);
        simulatore.segna("salvato");
        const QString nomeCopia = "Appunti/" + QFileInfo(copia).fileName();
        const int stati =
            simulatore.controllaOgniInterruzione([&](const QString& c, const QStringList& segni) {
                const QMap<QString, QByteArray> file = fileIn(c);
                const QByteArray n = file.value("Appunti/17dic26.txt");
                const QList<QByteArray> ammesse = segni.contains("salvato")
                                                      ? QList<QByteArray>{"Testo di qui\r\n"}
                                                      : QList<QByteArray>{loro, "Testo di qui\r\n"};
                QVERIFY2(ammesse.contains(n), n.constData());
                QVERIFY(!file.contains(nomeCopia) || file.value(nomeCopia) == loro);
                // The other's text is never lost: in the note, in its copy or its version.
                if (n != loro)
                    QVERIFY(file.value(nomeCopia) == loro || versioneDi(file, "17dic26.txt", loro));
            });
        qInfo("Salvataggio di un appunto in conflitto: %d stati di interruzione controllati",
              stati);
        QVERIFY(stati > 50);
    }

    // Three writes of the settings, a reminder more each time.
    void scritturaDelleImpostazioni() {
        const QString cartella = cartellaNuova();
        const QString ini = cartella + "/velmora.ini";
        ArchivioVersioni versioni(cartella + "/Versioni", cartella, [] { return momento; });
        StatoCondiviso stato;
        BaseImpostazioni base;
        {
            FileProfilo file(ini, &versioni);
            PassiImpostazioni::lettura(file, stato, &base);
        }
        SimulatoreInterruzione simulatore(cartella);
        QList<QStringList> scritti;
        for (int i = 1; i <= 3; ++i) {
            stato.slPromemoria << QStringLiteral("1%1/12/2026 9.00=Promemoria %1").arg(i);
            FileProfilo file(ini, &versioni);
            PassiImpostazioni::scrittura(file, stato, &base);
            scritti << stato.slPromemoria;
            simulatore.segna(QString::number(i));
        }
        const int stati =
            simulatore.controllaOgniInterruzione([&](const QString& c, const QStringList& segni) {
                StatoCondiviso letto;
                FileProfilo file(c + "/velmora.ini");
                PassiImpostazioni::lettura(file, letto);
                QCOMPARE(letto.slRecenti.size(), 16);
                // The last write that completed, or one after it.
                const int fatte = int(segni.size());
                bool trovato = false;
                for (int j = fatte; j <= 3 && !trovato; ++j)
                    trovato = j == 0 ? letto.slPromemoria.isEmpty()
                                     : letto.slPromemoria == scritti[j - 1];
                QVERIFY2(trovato, qPrintable(letto.slPromemoria.join(" | ")));
            });
        qInfo("Scrittura delle impostazioni, tre volte: %d stati di interruzione controllati",
              stati);
        QVERIFY(stati > 100);
    }

    // A list's journal written change by change, synced now and then: it gives back the
    // list as it was after some change, never one before the last sync.
    void giornaleDiUnElenco() {
        const QString cartella = cartellaNuova();
        const QString amici = cartella + "/Elenchi/Amici.lst";
        QVERIFY(scriviGrezzo(amici, "Anna 1\r\nBruno 2\r\n"));
        Giornali giornali(
            cartella + "/Ripristino/questo", [](const QString&) {}, cartella);
        ModelloContatti elenco;
        RegistroElenco::Stato s{amici, "Amici.lst", Codifica::Windows1252};
        RegistroElenco registro(&giornali, elenco, [&] { return s; });
        registro.leggiBase(amici, LetturaBase::Filtrata);
        QList<QStringList> dopo{elenco.righe().comeLista()};
        SimulatoreInterruzione simulatore(cartella);
        int sincronizzati = 0;
        const auto passo = [&](auto cambia, bool sincronizza) {
            cambia();
            dopo << elenco.righe().comeLista();
            if (sincronizza) {
                const_cast<ScritturaGiornale*>(registro.giornale())->sincronizza();
                sincronizzati = int(dopo.size()) - 1;
                simulatore.segna(QString::number(sincronizzati));
            }
        };
        passo([&] { elenco.aggiungi(QStringLiteral("Carla 3")); }, false);
        passo([&] { elenco.rimuovi(0); }, true);
        passo([&] { elenco.aggiungi(QStringLiteral("Dario 4")); }, false);
        passo([&] { elenco.svuota(); }, false);
        // Two lines in one change, as a merge adds them.
        passo([&] { elenco.aggiungiOrdinate(QStringList{"Elena 5", "Fabio 6"}); }, true);
        passo([&] { elenco.aggiungi(QStringLiteral("Gina 7")); }, false);
        const int stati =
            simulatore.controllaOgniInterruzione([&](const QString& c, const QStringList& segni) {
                Giornali ricostruiti(
                    c + "/Ripristino/questo", [](const QString&) {}, c);
                const Ripristino r(ricostruiti);
                const int almeno = segni.isEmpty() ? 0 : segni.last().toInt();
                // A journal whose header the cut lost is set aside; only before its sync.
                if (!r.scartati.isEmpty()) {
                    QCOMPARE(almeno, 0);
                    return;
                }
                if (r.elenchi.isEmpty()) {
                    // No journal on the disk yet: nothing had been synced.
                    QCOMPARE(almeno, 0);
                    return;
                }
                ModelloContatti ripreso;
                RegistroElenco copia(nullptr, ripreso, [&] { return s; });
                copia.ripristina(r.elenchi.first());
                const QStringList righe = ripreso.righe().comeLista();
                bool prefisso = false;
                for (qsizetype j = almeno; j < dopo.size() && !prefisso; ++j)
                    prefisso = righe == dopo[j];
                QVERIFY2(prefisso, qPrintable(righe.join(" | ")));
            });
        qInfo("Giornale di un elenco, sei modifiche: %d stati di interruzione controllati", stati);
        QVERIFY(stati > 50);
    }
};

QTEST_GUILESS_MAIN(TestInterruzioni)
#include "test_interruzioni.moc"

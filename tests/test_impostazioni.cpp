#include "file_di_prova.h"
#include "frame/passi_impostazioni.h"
#include "platform/errore.h"
#include "platform/file_profilo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestImpostazioni : public QObject {
    Q_OBJECT

    QTemporaryDir cartella;
    QString ini;

    static QByteArray recentiVuoti() {
        QByteArray r;
        for (int k = 1; k <= 16; ++k)
            r += "File" + QByteArray::number(k) + "=\r\n";
        return r;
    }

private Q_SLOTS:
    void init() {
        QFile::remove(ini = cartella.filePath("velmora.ini"));
        QDir(cartella.path()).rmdir("velmora.ini");
    }

    void primoAvvio() {
        FileProfilo file(ini);
        StatoCondiviso stato;
        PassiImpostazioni::lettura(file, stato);
        QCOMPARE(contenuto(ini), "[Elenchi]\r\n[Promemoria]\r\n[Recenti]\r\n" + recentiVuoti());
        QCOMPARE(stato.slRecenti, QStringList(16, QString()));
        QVERIFY(stato.slPredefiniti.isEmpty());
        QVERIFY(stato.slPromemoria.isEmpty());

        // A second start changes nothing in the file.
        StatoCondiviso ancora;
        PassiImpostazioni::lettura(file, ancora);
        QCOMPARE(contenuto(ini), "[Elenchi]\r\n[Promemoria]\r\n[Recenti]\r\n" + recentiVuoti());
    }

    void elenchiPredefiniti() {
        const QString esiste = cartella.filePath("casa.lst");
        QVERIFY(scriviGrezzo(esiste, QByteArray()));
        // Keys 1 and 3: n is 2, so File2 reads empty and File3 is never read.
        QVERIFY(scriviGrezzo(ini, ("[Elenchi]\r\nFile1=" + esiste + "\r\nFile3=" + esiste +
                                   "\r\n[Promemoria]\r\n[Recenti]\r\n")
                                          .toUtf8() +
                                      recentiVuoti()));
        FileProfilo file(ini);
        StatoCondiviso stato;
        PassiImpostazioni::lettura(file, stato);
        QCOMPARE(stato.slPredefiniti, QStringList{esiste});

        QVERIFY(scriviGrezzo(ini, ("[Elenchi]\r\nFile1=" + cartella.filePath("sparito.lst") +
                                   "\r\nFile2=" + cartella.path() + "\r\n")
                                      .toUtf8()));
        StatoCondiviso senza;
        PassiImpostazioni::lettura(file, senza);
        QVERIFY(senza.slPredefiniti.isEmpty());
        QVERIFY(contenuto(ini).contains("sparito.lst"));
    }

    void promemoriaConLaStessaChiave() {
        FileProfilo file(ini);
        StatoCondiviso stato;
        PassiImpostazioni::lettura(file, stato);
        stato.slPromemoria =
            QStringList{"16/06/2006 9.05=Prima", "17/06/2006 10.00=Altro", "16/06/2006 9.05=Dopo"};
        PassiImpostazioni::scrittura(file, stato);
        StatoCondiviso dopo;
        PassiImpostazioni::lettura(file, dopo);
        QCOMPARE(dopo.slPromemoria,
                 (QStringList{"16/06/2006 9.05=Prima; Dopo", "17/06/2006 10.00=Altro"}));

        // None left at exit: the section stays with its header and no key.
        dopo.slPromemoria.clear();
        PassiImpostazioni::scrittura(file, dopo);
        QCOMPARE(contenuto(ini), "[Elenchi]\r\n[Promemoria]\r\n[Recenti]\r\n" + recentiVuoti());
    }

    void recentiIncompleti() {
        QVERIFY(scriviGrezzo(ini, "[Recenti]\r\nFile2=/b.txt\r\nFile16=/p.txt\r\n"));
        FileProfilo file(ini);
        StatoCondiviso stato;
        PassiImpostazioni::lettura(file, stato);
        QCOMPARE(stato.slRecenti.size(), 16);
        QCOMPARE(stato.slRecenti[1], QStringLiteral("/b.txt"));
        QCOMPARE(stato.slRecenti[15], QStringLiteral("/p.txt"));
        QCOMPARE(stato.slRecenti[0], QString());
        stato.slRecenti[0] = "/a.txt";
        PassiImpostazioni::scrittura(file, stato);
        QCOMPARE(FileProfilo(ini).chiavi("Recenti").size(), 16);
        QCOMPARE(FileProfilo(ini).leggi("Recenti", "File1"), QStringLiteral("/a.txt"));
    }

    void scritturaRifiutata() {
        // A folder in the place of the settings file: every write is refused.
        QVERIFY(QDir(cartella.path()).mkdir("velmora.ini"));
        FileProfilo file(ini);
        StatoCondiviso stato;
        try {
            PassiImpostazioni::lettura(file, stato);
            QFAIL("la lettura doveva fallire");
        } catch (const ErroreVelmora& e) {
            QVERIFY2(e.messaggio().contains(ini), qPrintable(e.messaggio()));
        }
        QCOMPARE(stato.slRecenti, QStringList(16, QString()));
        QVERIFY_THROWS_EXCEPTION(ErroreVelmora, PassiImpostazioni::scrittura(file, stato));
    }
};

QTEST_GUILESS_MAIN(TestImpostazioni)
#include "test_impostazioni.moc"

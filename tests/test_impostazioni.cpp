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

    // Many reminders of one minute: joined under its key while the value reads back whole,
    // then on further lines of the same key, so that no message is cut at the next start.
    void promemoriaOltreLaLunghezzaDiUnValore_data() {
        QTest::addColumn<int>("quanti");
        QTest::addColumn<int>("righeNelFile");
        // 120 characters each, 122 with "; ": 16 fit in 2047, the 17th does not.
        QTest::newRow("sedici in una chiave") << 16 << 1;
        QTest::newRow("diciassette in due") << 17 << 2;
        QTest::newRow("trentacinque in tre") << 35 << 3;
    }
    void promemoriaOltreLaLunghezzaDiUnValore() {
        QFETCH(int, quanti);
        QFETCH(int, righeNelFile);
        FileProfilo file(ini);
        StatoCondiviso stato;
        PassiImpostazioni::lettura(file, stato);
        QStringList messaggi;
        for (int i = 0; i < quanti; ++i) {
            messaggi << QString::number(i).leftJustified(120, QChar(u'a' + i % 26));
            stato.slPromemoria << "16/06/2006 10.00=" + messaggi.last();
        }
        stato.slPromemoria << "16/06/2006 11.00=Un altro";
        PassiImpostazioni::scrittura(file, stato);
        StatoCondiviso dopo;
        PassiImpostazioni::lettura(file, dopo);
        QCOMPARE(dopo.slPromemoria.size(), righeNelFile + 1);
        QCOMPARE(dopo.slPromemoria.last(), QStringLiteral("16/06/2006 11.00=Un altro"));
        QStringList letti;
        for (const QString& riga : dopo.slPromemoria.first(righeNelFile)) {
            QVERIFY(riga.startsWith("16/06/2006 10.00="));
            QVERIFY(riga.size() - 17 <= FileProfilo::lunghezzaMassimaValore);
            letti += riga.mid(17).split("; ");
        }
        QCOMPARE(letti, messaggi);
        // Written again as read, the file does not change.
        const QByteArray prima = contenuto(ini);
        PassiImpostazioni::scrittura(file, dopo);
        QCOMPARE(contenuto(ini), prima);
    }

    // Comments and other lines of the reminders' section stay; only its keys are rewritten.
    void promemoriaConCommenti() {
        QVERIFY(scriviGrezzo(ini, "[Promemoria]\r\n; scritto a mano\r\n16/06/2006 9.05=Vecchio"
                                  "\r\n\r\n[Recenti]\r\n" +
                                      recentiVuoti()));
        FileProfilo file(ini);
        StatoCondiviso stato;
        PassiImpostazioni::lettura(file, stato);
        stato.slPromemoria = QStringList{"17/06/2006 8.00=Nuovo", "16/06/2006 9.05= spazi "};
        PassiImpostazioni::scrittura(file, stato);
        QCOMPARE(contenuto(ini), "[Promemoria]\r\n17/06/2006 8.00=Nuovo\r\n"
                                 "16/06/2006 9.05=\" spazi \"\r\n; scritto a mano\r\n\r\n"
                                 "[Recenti]\r\n" +
                                     recentiVuoti() + "[Elenchi]\r\n");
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

#include "frame/passi_impostazioni.h"
#include "notes/appunti_recenti.h"
#include "notes/frm_appunti.h"
#include "platform/file/file_profilo.h"
#include "platform/servizio/errore.h"
#include "programma_di_prova.h"
#include "ui_frmAppunti.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestImpostazioni : public QObject {
    Q_OBJECT

    QTemporaryDir cartella;
    QString ini;

    // The message of the one error that `passo` raises, empty when it raises none.
    template <class Passo> static QString erroreDi(Passo passo) {
        try {
            passo();
        } catch (const ErroreVelmora& e) {
            return e.messaggio();
        }
        return {};
    }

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

    // An entry that no value of the file can hold is left out; every other one is written,
    // and one error names it once the file is written.
    void voceNonScrivibile_data() {
        QTest::addColumn<QString>("promemoriaCattivo");
        QTest::addColumn<QString>("recenteCattivo");
        QTest::addColumn<QString>("nominato");
        QTest::newRow("promemoria con LF") << "16/06/2006 9.30=Riga\nseconda"
                                           << ""
                                           << "il promemoria \"16/06/2006 9.30=Riga↵seconda\"";
        QTest::newRow("promemoria con CR LF") << "16/06/2006 9.30=Riga\r\nseconda"
                                              << ""
                                              << "\"16/06/2006 9.30=Riga↵seconda\"";
        QTest::newRow("promemoria con NUL")
            << QStringLiteral("16/06/2006 9.30=Nul") + QChar() + "lo"
            << ""
            << "\"16/06/2006 9.30=Nul␀lo\"";
        QTest::newRow("chiave con LF") << "16/06/2006\n9.30=Messaggio"
                                       << ""
                                       << "\"16/06/2006↵9.30=Messaggio\"";
        QTest::newRow("appunto recente con LF") << ""
                                                << "/a/due\nrighe.txt"
                                                << "l'appunto recente \"/a/due↵righe.txt\"";
    }
    void voceNonScrivibile() {
        QFETCH(QString, promemoriaCattivo);
        QFETCH(QString, recenteCattivo);
        QFETCH(QString, nominato);
        FileProfilo file(ini);
        StatoCondiviso stato;
        PassiImpostazioni::lettura(file, stato);
        const QStringList buoni{"16/06/2006 9.05=Prima", "17/06/2006 10.00=Dopo"};
        stato.slPromemoria = buoni;
        if (!promemoriaCattivo.isEmpty())
            stato.slPromemoria.insert(1, promemoriaCattivo);
        stato.slRecenti[0] = "/a/primo.txt";
        stato.slRecenti[1] = recenteCattivo;
        stato.slRecenti[2] = "/a/terzo.txt";

        const QString errore = erroreDi([&] { PassiImpostazioni::scrittura(file, stato); });
        QVERIFY2(errore.contains(ini), qPrintable(errore));
        QVERIFY2(errore.count(nominato) == 1, qPrintable(errore));
        QCOMPARE(errore.count('"'), 2);

        QCOMPARE(contenuto(ini), "[Elenchi]\r\n[Promemoria]\r\n16/06/2006 9.05=Prima\r\n"
                                 "17/06/2006 10.00=Dopo\r\n[Recenti]\r\nFile1=/a/primo.txt\r\n"
                                 "File2=\r\nFile3=/a/terzo.txt\r\n" +
                                     recentiVuoti().sliced(24));
        StatoCondiviso dopo;
        PassiImpostazioni::lettura(file, dopo);
        QCOMPARE(dopo.slPromemoria, buoni);
    }

    // A NUL written into the file by hand: the entry does not enter the schedule or the
    // recent notes, which could not write it back; the rest is read, and the next writing
    // pass fails for nothing.
    void valoreConNulNelFile() {
        static const char byte[] = "[Promemoria]\r\n16/06/2006 9.05=Buono\r\n"
                                   "16/06/2006 9.30=Nul\0lo\r\n"
                                   "[Recenti]\r\nFile1=/a/n\0l.txt\r\nFile2=/a/b.txt\r\n";
        QVERIFY(scriviGrezzo(ini, QByteArray(byte, sizeof byte - 1)));
        FileProfilo file(ini);
        StatoCondiviso stato;
        const QString errore = erroreDi([&] { PassiImpostazioni::lettura(file, stato); });
        QVERIFY2(errore.contains(ini), qPrintable(errore));
        QVERIFY2(errore.contains("il promemoria \"16/06/2006 9.30=Nul␀lo\""), qPrintable(errore));
        QVERIFY2(errore.contains("l'appunto recente \"/a/n␀l.txt\""), qPrintable(errore));
        QCOMPARE(stato.slPromemoria, QStringList{"16/06/2006 9.05=Buono"});
        QCOMPARE(stato.slRecenti.size(), 16);
        QCOMPARE(stato.slRecenti.mid(0, 2), (QStringList{QString(), "/a/b.txt"}));

        QCOMPARE(erroreDi([&] { PassiImpostazioni::scrittura(file, stato); }), QString());
        QVERIFY(!contenuto(ini).contains('\0'));
        QVERIFY(contenuto(ini).contains("16/06/2006 9.05=Buono\r\n"));
    }

    // Recording the default lists: File1..Fk go (k the number of keys), other keys stay;
    // a path that no value can hold is left out, the others numbered without a gap.
    void registraPredefiniti() {
        QVERIFY(scriviGrezzo(ini, "[Elenchi]\r\nFile1=/v/uno.lst\r\nAltro=x\r\nFile2=/v/due.lst"
                                  "\r\nFile9=/v/nove.lst\r\n; nota\r\n[Recenti]\r\nFile1=\r\n"));
        FileProfilo file(ini);
        StatoCondiviso stato;
        const QString errore = erroreDi([&] {
            PassiImpostazioni::registraPredefiniti(file, stato,
                                                   {"/n/a.lst", "/n/b\nc.lst", "/n/d.lst"});
        });
        QVERIFY2(errore.contains("l'elenco \"/n/b↵c.lst\""), qPrintable(errore));
        QCOMPARE(stato.slPredefiniti, (QStringList{"/n/a.lst", "/n/d.lst"}));
        QCOMPARE(contenuto(ini), "[Elenchi]\r\nAltro=x\r\nFile9=/v/nove.lst\r\nFile1=/n/a.lst\r\n"
                                 "File2=/n/d.lst\r\n; nota\r\n[Recenti]\r\nFile1=\r\n");

        // Nothing left out: no error, and the keys of the last recording are replaced.
        QCOMPARE(
            erroreDi([&] { PassiImpostazioni::registraPredefiniti(file, stato, {"/n/e.lst"}); }),
            QString());
        QCOMPARE(stato.slPredefiniti, QStringList{"/n/e.lst"});
        QCOMPARE(file.righe("Elenchi"),
                 (QStringList{"Altro=x", "File9=/v/nove.lst", "File1=/n/e.lst"}));
    }

    // A note whose file name holds a line break opens, but is not recorded as recent: the
    // recent notes and the settings file stay as they were.
    void appuntoConInterruzioneNelNome() {
        QStringList recenti{"/a/uno.txt", "/a/due.txt"};
        AppuntiRecenti::registra(recenti, "/a/tre\nrighe.txt");
        QCOMPARE(recenti, (QStringList{"/a/uno.txt", "/a/due.txt"}));

        ProgrammaDiProva p;
        p.avvia();
        const QString strano = p.percorso("Appunti/due\nrighe.txt");
        QVERIFY(scriviGrezzo(strano, "Nota\r\n"));
        const QString normale = p.percorso("Appunti/normale.txt");
        QVERIFY(scriviGrezzo(normale, "Altra\r\n"));
        QString letto;
        p.servizio.alMostrare = [&](QWidget* w) {
            letto = p.finestre->frmAppunti->ui->memAppunti->toPlainText();
            return static_cast<QDialog*>(w)->result();
        };
        p.finestre->frmAppunti->apri(normale);
        p.finestre->frmAppunti->apri(strano);
        QCOMPARE(letto, QStringLiteral("Nota\n"));
        QCOMPARE(p.cornice().stato().slRecenti.first(), normale);
        QVERIFY(!p.cornice().stato().slRecenti.contains(strano));
        QCOMPARE(p.servizio.eccezioni(), QStringList());
        QCOMPARE(FileProfilo(p.percorso("velmora.ini")).leggi("Recenti", "File1"), normale);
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

QTEST_MAIN(TestImpostazioni)
#include "test_impostazioni.moc"

#include "cornice/cartella_programma.h"
#include "cornice/stato_condiviso.h"
#include "frame/elenchi_da_richiamare.h"
#include "frame/passi_impostazioni.h"
#include "platform/file/file_profilo.h"

#include "file_di_prova.h"
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestElenchiDaRichiamare : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The folder holds velmora (the program's file), a.lst, b.lst and the folder Elenchi;
    // fuori.lst lies elsewhere, named by its full path; solo_qui.lst is in the current
    // directory alone.
    void leggi_data() {
        QTest::addColumn<QByteArray>("impostazioni");
        QTest::addColumn<QStringList>("attesi");
        QTest::newRow("nessun file delle impostazioni") << QByteArray() << QStringList();
        QTest::newRow("nessun elenco")
            << QByteArray("[Elenchi]\r\n[Promemoria]\r\n") << QStringList();
        QTest::newRow("relativo, nella cartella del programma")
            << QByteArray("[Elenchi]\r\nFile1=a.lst\r\n") << QStringList{"a.lst"};
        QTest::newRow("relativo e assoluto")
            << QByteArray("[elenchi]\r\nfile1=b.lst\r\nFile2=FUORI\r\n")
            << QStringList{"b.lst", "FUORI"};
        QTest::newRow("mancante, cartella, vuoto: come non registrati")
            << QByteArray("[Elenchi]\r\nFile1=manca.lst\r\nFile2=Elenchi\r\nFile3=\r\n"
                          "File4=b.lst\r\n")
            << QStringList{"b.lst"};
        QTest::newRow("nella cartella corrente e non in quella del programma")
            << QByteArray("[Elenchi]\r\nFile1=solo_qui.lst\r\n") << QStringList();
        // The reading takes File1..Fn, n the number of keys, whatever their names.
        QTest::newRow("chiavi oltre il loro numero")
            << QByteArray("[Elenchi]\r\nFile1=a.lst\r\nFile3=b.lst\r\n") << QStringList{"a.lst"};
        QTest::newRow("lo stesso elenco due volte")
            << QByteArray("[Elenchi]\r\nFile1=a.lst\r\nFile2=a.lst\r\n")
            << QStringList{"a.lst", "a.lst"};
    }
    // Read from anywhere, before the program folder is the current directory, the lists
    // named as the recall names them once it is: otherwise the recall would not find
    // their readings. Nothing is written.
    void leggi() {
        QFETCH(QByteArray, impostazioni);
        QFETCH(QStringList, attesi);
        QTemporaryDir programma, altrove, corrente;
        const QDir dir(programma.path());
        for (const char* nome : {"velmora", "a.lst", "b.lst"})
            QVERIFY(scriviGrezzo(dir.filePath(QString::fromLatin1(nome)), "x\r\n"));
        QVERIFY(dir.mkdir(QStringLiteral("Elenchi")));
        const QString fuori = altrove.filePath(QStringLiteral("fuori.lst"));
        QVERIFY(scriviGrezzo(fuori, "x\r\n"));
        QVERIFY(scriviGrezzo(corrente.filePath(QStringLiteral("solo_qui.lst")), "x\r\n"));
        attesi.replaceInStrings(QStringLiteral("FUORI"), fuori);
        const CartellaProgramma cartella(dir.filePath(QStringLiteral("velmora")));
        if (!impostazioni.isNull())
            QVERIFY(scriviGrezzo(cartella.fileImpostazioni(),
                                 impostazioni.replace("FUORI", QFile::encodeName(fuori))));
        const QStringList prima = fotografia(dir.path());
        const QString vecchiaCorrente = QDir::currentPath();
        QVERIFY(QDir::setCurrent(corrente.path()));

        const QStringList letti = ElenchiDaRichiamare::leggi(cartella);
        QCOMPARE(fotografia(dir.path()), prima);
        cartella.rendiCorrente();
        StatoCondiviso stato;
        FileProfilo file(cartella.fileImpostazioni());
        PassiImpostazioni::lettura(file, stato);
        QDir::setCurrent(vecchiaCorrente);
        QCOMPARE(letti, attesi);
        QCOMPARE(letti, stato.slPredefiniti);
    }
};

QTEST_GUILESS_MAIN(TestElenchiDaRichiamare)
#include "test_elenchi_da_richiamare.moc"

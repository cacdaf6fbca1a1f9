#include "frame/cartella_programma.h"
#include "frame/pagine_grandi_avvio.h"

#include "file_di_prova.h"
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file of that many bytes; sparse, so that a large one costs nothing to make.
bool fileDi(const QString& percorso, qint64 byte) {
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.resize(byte);
}

} // namespace

class TestPagineGrandi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The folder holds velmora (the program's file), a.lst of 1000 bytes, b.lst of 20 and
    // the folder Elenchi; fuori.lst of 300 bytes lies elsewhere, named by its full path, and
    // the current directory holds an a.lst of 7 bytes.
    void byteDaRichiamare_data() {
        QTest::addColumn<QByteArray>("impostazioni");
        QTest::addColumn<qint64>("attesi");
        QTest::newRow("nessun file delle impostazioni") << QByteArray() << qint64(0);
        QTest::newRow("nessun elenco") << QByteArray("[Elenchi]\r\n[Promemoria]\r\n") << qint64(0);
        QTest::newRow("relativo, nella cartella del programma")
            << QByteArray("[Elenchi]\r\nFile1=a.lst\r\n") << qint64(1000);
        QTest::newRow("relativo e assoluto")
            << QByteArray("[elenchi]\r\nfile1=b.lst\r\nFile2=FUORI\r\n") << qint64(320);
        QTest::newRow("mancante, cartella, vuoto: come non registrati")
            << QByteArray(
                   "[Elenchi]\r\nFile1=manca.lst\r\nFile2=Elenchi\r\nFile3=\r\nFile4=b.lst\r\n")
            << qint64(20);
        // The reading takes File1..Fn, n the number of keys, whatever their names.
        QTest::newRow("chiavi oltre il loro numero")
            << QByteArray("[Elenchi]\r\nFile1=a.lst\r\nFile3=b.lst\r\n") << qint64(1000);
        QTest::newRow("lo stesso elenco due volte")
            << QByteArray("[Elenchi]\r\nFile1=a.lst\r\nFile2=a.lst\r\n") << qint64(2000);
    }
    void byteDaRichiamare() {
        QFETCH(QByteArray, impostazioni);
        QFETCH(qint64, attesi);
        QTemporaryDir programma, altrove, corrente;
        const QDir dir(programma.path());
        QVERIFY(fileDi(dir.filePath(QStringLiteral("velmora")), 10));
        QVERIFY(fileDi(dir.filePath(QStringLiteral("a.lst")), 1000));
        QVERIFY(fileDi(dir.filePath(QStringLiteral("b.lst")), 20));
        QVERIFY(dir.mkdir(QStringLiteral("Elenchi")));
        const QString fuori = altrove.filePath(QStringLiteral("fuori.lst"));
        QVERIFY(fileDi(fuori, 300));
        QVERIFY(fileDi(corrente.filePath(QStringLiteral("a.lst")), 7));
        const CartellaProgramma cartella(dir.filePath(QStringLiteral("velmora")));
        if (!impostazioni.isNull())
            QVERIFY(scriviGrezzo(cartella.fileImpostazioni(),
                                 impostazioni.replace("FUORI", QFile::encodeName(fuori))));
        const QStringList prima = fotografia(dir.path());
        const QString vecchiaCorrente = QDir::currentPath();
        QVERIFY(QDir::setCurrent(corrente.path()));

        const qint64 byte = PagineGrandiAvvio::byteDaRichiamare(cartella);
        QDir::setCurrent(vecchiaCorrente);
        QCOMPARE(byte, attesi);
        QCOMPARE(fotografia(dir.path()), prima);
    }

    void soglia_data() {
        QTest::addColumn<qint64>("byte");
        QTest::addColumn<bool>("convengono");
        QTest::newRow("appena sotto") << PagineGrandiAvvio::soglia - 1 << false;
        QTest::newRow("alla soglia") << PagineGrandiAvvio::soglia << true;
    }
    void soglia() {
        QFETCH(qint64, byte);
        QFETCH(bool, convengono);
        QTemporaryDir programma;
        const QDir dir(programma.path());
        const CartellaProgramma cartella(dir.filePath(QStringLiteral("velmora")));
        QVERIFY(fileDi(dir.filePath(QStringLiteral("grande.lst")), byte));
        QVERIFY(scriviGrezzo(cartella.fileImpostazioni(), "[Elenchi]\r\nFile1=grande.lst\r\n"));
        QCOMPARE(PagineGrandiAvvio::convengono(cartella), convengono);
    }
};

QTEST_GUILESS_MAIN(TestPagineGrandi)
#include "test_pagine_grandi.moc"

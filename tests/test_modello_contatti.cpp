#include "lists/modello_contatti.h"
#include "lists/ordine_contatti.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QTest>

class TestModelloContatti : public QObject {
    Q_OBJECT

    static QStringList righe(const ModelloContatti& m) { return m.righe(); }

private Q_SLOTS:
    void ordine_data() {
        QTest::addColumn<QStringList>("aggiunte");
        QTest::addColumn<QStringList>("attese");
        QTest::newRow("senza maiuscole")
            << QStringList{"bianchi 2", "Aldo 1"} << QStringList{"Aldo 1", "bianchi 2"};
        QTest::newRow("accento accanto alla base")
            << QStringList{"f", "è", "e", "d", "È"} << QStringList{"d", "e", "È", "è", "f"};
        QTest::newRow("maiuscole pari merito")
            << QStringList{"rossi", "Rossi", "ROSSI"} << QStringList{"ROSSI", "Rossi", "rossi"};
        QTest::newRow("spazi contano") << QStringList{"Bianchi 333", " Bianchi 333", "   "}
                                       << QStringList{"   ", " Bianchi 333", "Bianchi 333"};
        QTest::newRow("prefisso prima")
            << QStringList{"Rossi Mario", "Rossi"} << QStringList{"Rossi", "Rossi Mario"};
        QTest::newRow("niccolò") << QStringList{"Nicola", "Niccolò", "Niccolo"}
                                 << QStringList{"Niccolo", "Niccolò", "Nicola"};
    }
    void ordine() {
        QFETCH(QStringList, aggiunte);
        QFETCH(QStringList, attese);
        ModelloContatti m;
        QAbstractItemModelTester controllo(&m,
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const QString& r : aggiunte)
            m.aggiungi(r);
        QCOMPARE(righe(m), attese);
    }

    void ordineTotaleEStabile() {
        // The same lines in any insertion order give the same list.
        QStringList base{"Àlfa", "alfa", "ALFA", "Alfa 2", "beta",  "Bèta",   "béta", "z",
                         "Z",    "",     "ß",    "ss",     "Œuvre", "oeuvre", "€ 3",  "1 uno"};
        ModelloContatti primo;
        for (const QString& r : base)
            primo.aggiungi(r);
        QRandomGenerator caso(7);
        for (int giro = 0; giro < 20; ++giro) {
            QStringList mescolate = base;
            std::shuffle(mescolate.begin(), mescolate.end(), caso);
            ModelloContatti m;
            for (const QString& r : mescolate)
                m.aggiungi(r);
            QCOMPARE(m.righe(), primo.righe());
        }
        for (qsizetype i = 1; i < primo.conta(); ++i)
            QVERIFY(OrdineContatti::confronta(primo.righe()[i - 1], primo.righe()[i]) < 0);
    }

    void uguale_data() {
        QTest::addColumn<QString>("cercato");
        QTest::addColumn<qsizetype>("riga");
        QTest::newRow("stesso") << QStringLiteral("Rossi Mario 347") << qsizetype(2);
        QTest::newRow("maiuscole") << QStringLiteral("ROSSI MARIO 347") << qsizetype(2);
        QTest::newRow("accento maiuscolo") << QStringLiteral("NICCOLÒ 1") << qsizetype(1);
        QTest::newRow("accento diverso") << QStringLiteral("Niccolo 1") << qsizetype(-1);
        QTest::newRow("spazio in testa") << QStringLiteral(" Rossi Mario 347") << qsizetype(-1);
        QTest::newRow("prefisso") << QStringLiteral("Rossi") << qsizetype(-1);
        QTest::newRow("vuoto") << QString() << qsizetype(-1);
    }
    void uguale() {
        QFETCH(QString, cercato);
        QFETCH(qsizetype, riga);
        ModelloContatti m;
        for (const char* r : {"Rossi Mario 347", "niccolò 1", "Aldo", "Zeta"})
            m.aggiungi(QString::fromUtf8(r));
        QCOMPARE(m.rigaUguale(cercato), riga);
        QCOMPARE(m.contiene(cercato), riga >= 0);
    }

    void rimuoviESvuota() {
        ModelloContatti m;
        QAbstractItemModelTester controllo(&m,
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const char* r : {"c", "a", "b"})
            m.aggiungi(QString::fromLatin1(r));
        m.rimuovi(1);
        QCOMPARE(m.righe(), (QStringList{"a", "c"}));
        QVERIFY(!m.contiene(QStringLiteral("B")));
        QCOMPARE(m.data(m.index(1)).toString(), QStringLiteral("c"));
        m.svuota();
        QCOMPARE(m.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestModelloContatti)
#include "test_modello_contatti.moc"

#include "confronto_righe.h"
#include "limite_memoria.h"
#include "lists/modello_contatti.h"
#include "lists/ordine_contatti.h"

#include <QAbstractItemModelTester>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <numeric>

class TestModelloContatti : public QObject {
    Q_OBJECT

    static QStringList righe(const ModelloContatti& m) { return m.righe().comeLista(); }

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

    // The lines' order agrees with the comparisons, ties by position, and the first of each
    // group of equal lines is the one of lowest position, however many
    // characters a packed key holds (from sixteen down to three, by how many keys differ;
    // twelve with 39, the most whose largest number still fits), when texts share more
    // than the characters that the sort packs ahead or are longer, and on a list large
    // enough to be sorted in two halves.
    void ordinate_data() {
        QTest::addColumn<QString>("alfabeto");
        QTest::addColumn<int>("inizioComune");
        QTest::addColumn<int>("quante");
        QTest::addColumn<int>("lunghezzaMassima");
        // 0: every line but one in seven; n: only one line in n.
        QTest::addColumn<int>("unaOgni");
        QTest::newRow("poche lettere") << QStringLiteral("aAbBeEèÈéÉ oO1") << 0 << 3000 << 5 << 0;
        QTest::newRow("inizio comune lungo") << QStringLiteral("aAbBèÈ ") << 30 << 3000 << 5 << 0;
        // Each character a key of its own.
        const auto lettere = [](int n) {
            QString a;
            for (int i = 0; i < n; ++i)
                a += QChar(char16_t(0x4E00 + i));
            return a;
        };
        QTest::newRow("16 per numero, righe lunghe")
            << QStringLiteral("aB") << 0 << 3000 << 40 << 0;
        QTest::newRow("14 per numero, righe lunghe") << lettere(20) << 0 << 3000 << 40 << 0;
        QTest::newRow("12 per numero, righe lunghe") << lettere(39) << 0 << 3000 << 40 << 0;
        QTest::newRow("11 per numero, righe lunghe") << lettere(40) << 0 << 3000 << 40 << 0;
        QTest::newRow("9 per numero, inizio comune") << lettere(100) << 16 << 3000 << 12 << 0;
        QString molte;
        for (char16_t c = 0x4E00; c < 0x4E00 + 400; ++c)
            molte += QChar(c);
        QTest::newRow("più di 255 chiavi")
            << molte + QStringLiteral("aAèÈ ") << 0 << 3000 << 5 << 0;
        QTest::newRow("più di 255 chiavi, inizio comune")
            << molte + QStringLiteral("aA") << 14 << 3000 << 5 << 0;
        QTest::newRow("in due metà") << QStringLiteral("aAbBèÈ ") << 10 << 150000 << 5 << 0;
        QTest::newRow("nomi e numeri, in due metà")
            << QStringLiteral("aAbBcCdDeEfFgGhHiIlLmMnNoOpPqQrRsStTuUvVzZ'0123456789 àèéìòù") << 0
            << 150000 << 30 << 0;
        // A third of the lines: each line's first characters are looked at, not the whole text.
        QTest::newRow("un terzo delle righe")
            << QStringLiteral("aAbBeEèÈéÉ oO1") << 0 << 3000 << 40 << 3;
        // Accented letters, which their base letter orders, but their code after others.
        QTest::newRow("un terzo delle righe, oltre Latin-1, inizio comune")
            << lettere(37) + QStringLiteral("éÉfF") << 3 << 3000 << 40 << 3;
        QTest::newRow("un terzo delle righe, in due metà")
            << QStringLiteral("aAéÉfF ") << 10 << 300000 << 5 << 3;
    }
    void ordinate() {
        QFETCH(QString, alfabeto);
        QFETCH(int, inizioComune);
        QFETCH(int, quante);
        QFETCH(int, lunghezzaMassima);
        QFETCH(int, unaOgni);
        QRandomGenerator caso(5);
        const QString comune = QString(inizioComune, QChar('R'));
        QStringList testi;
        for (int r = 0; r < quante; ++r) {
            QString t = comune;
            const int lunghezza = caso.bounded(0, lunghezzaMassima);
            for (int i = 0; i < lunghezza; ++i)
                t += alfabeto[caso.bounded(alfabeto.size())];
            testi << t;
        }
        // Not in file order.
        std::vector<quint32> posizioni;
        for (int r = quante; r-- > 0;)
            if (unaOgni == 0 ? r % 7 != 0 : r % unaOgni == 0)
                posizioni.push_back(static_cast<quint32>(r));
        std::vector<quint32> attese = posizioni;
        std::sort(attese.begin(), attese.end(), [&](quint32 a, quint32 b) {
            const int r = OrdineContatti::confronta(testi[a], testi[b]);
            return r != 0 ? r < 0 : a < b;
        });
        const RigheContatti righe(testi);
        QCOMPARE(OrdineContatti::ordinate(righe, posizioni), attese);
        std::vector<quint32> prime;
        for (std::size_t k = 0; k < attese.size(); ++k) {
            const bool nuovo =
                k == 0 || !OrdineContatti::uguali(testi[attese[k - 1]], testi[attese[k]]);
            if (nuovo)
                prime.push_back(attese[k]);
            else
                prime.back() = std::min(prime.back(), attese[k]);
        }
        QCOMPARE(OrdineContatti::primaPerGruppo(righe, posizioni), prime);
    }

    // Many new lines at once go to the same places as one by one, wherever they fall:
    // before, between and after the lines already there.
    void aggiungiMolte_data() {
        QTest::addColumn<int>("presenti");
        QTest::addColumn<int>("nuove");
        QTest::addColumn<int>("zona"); // 0 everywhere, 1 before all, 2 after all
        QTest::newRow("lista vuota") << 0 << 40 << 0;
        QTest::newRow("poche in una lista lunga") << 5000 << 17 << 0;
        QTest::newRow("più nuove che presenti") << 300 << 4000 << 0;
        QTest::newRow("tutte prima") << 500 << 60 << 1;
        QTest::newRow("tutte dopo") << 500 << 60 << 2;
    }
    void aggiungiMolte() {
        QFETCH(int, presenti);
        QFETCH(int, nuove);
        QFETCH(int, zona);
        QRandomGenerator caso(11);
        const auto riga = [&](const char* inizio) {
            return QString::fromLatin1(inizio) + QString::number(caso.bounded(1000000)) +
                   QStringList{"", " Èlia", " elia", " Zoe"}[caso.bounded(4)];
        };
        const char* prefissoNuove = zona == 1 ? "A" : zona == 2 ? "Z" : "M";
        ModelloContatti m;
        QStringList attese;
        for (int i = 0; i < presenti; ++i) {
            const QString r = riga(zona == 0 ? "M" : "N");
            if (!m.contiene(r)) {
                m.aggiungi(r);
                attese << r;
            }
        }
        QStringList aggiunte;
        for (int i = 0; i < nuove; ++i) {
            const QString r = riga(prefissoNuove);
            if (!m.contiene(r) && !aggiunte.contains(r, Qt::CaseInsensitive))
                aggiunte << r;
        }
        attese += aggiunte;
        std::sort(attese.begin(), attese.end(), [](const QString& a, const QString& b) {
            return OrdineContatti::confronta(a, b) < 0;
        });
        QAbstractItemModelTester controllo(&m,
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.aggiungiMolte(aggiunte);
        QCOMPARE(m.righe(), attese);
        // The list still finds every line, old and new.
        for (const QString& r : std::as_const(aggiunte))
            QVERIFY(m.contiene(r.toUpper()));
    }

    // A list held in one byte a character turns to UTF-16 at the first line that needs it,
    // added alone or with others, and a list in UTF-16 takes lines of one byte each: the
    // lines stay the same, in order, and are all found.
    void formeDiverse_data() {
        QTest::addColumn<QStringList>("nuove");
        QTest::addColumn<bool>("presentiLatine");
        QTest::addColumn<bool>("inUnByte");
        QTest::newRow("una oltre Latin-1 in un elenco a un byte")
            << QStringList{"Łukasz 5"} << true << false;
        QStringList molteLarghe, molteLatine;
        for (int i = 0; i < 100; ++i) {
            molteLarghe << QStringLiteral("Łucja %1").arg(i * 7919 % 1000);
            molteLatine << QStringLiteral("Città %1").arg(i * 7919 % 1000);
        }
        QTest::newRow("molte oltre Latin-1 in un elenco a un byte") << molteLarghe << true << false;
        QTest::newRow("molte latine in un elenco in UTF-16") << molteLatine << false << false;
        QTest::newRow("una latina in un elenco in UTF-16")
            << QStringList{"Èlia 3"} << false << false;
        QTest::newRow("molte latine in un elenco a un byte") << molteLatine << true << true;
    }
    void formeDiverse() {
        QFETCH(QStringList, nuove);
        QFETCH(bool, presentiLatine);
        QFETCH(bool, inUnByte);
        QRandomGenerator caso(3);
        QStringList attese;
        for (int i = 0; i < 2000; ++i)
            attese << QStringLiteral("%1 Èlia %2")
                          .arg(presentiLatine || i % 500 ? QStringLiteral("Rossi")
                                                         : QStringLiteral("Wałęsa"))
                          .arg(caso.bounded(1000000));
        ModelloContatti m;
        m.aggiungiMolte(attese);
        QCOMPARE(m.righe().inUnByte(), presentiLatine);
        m.aggiungiMolte(nuove);
        attese += nuove;
        std::sort(attese.begin(), attese.end(), [](const QString& a, const QString& b) {
            return OrdineContatti::confronta(a, b) < 0;
        });
        QCOMPARE(m.righe().inUnByte(), inUnByte);
        QCOMPARE(m.righe(), attese);
        for (const QString& r : std::as_const(attese))
            QVERIFY(m.contiene(r.toUpper()));
        QCOMPARE(m.rigaUguale(attese.back()), attese.size() - 1);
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

    // A list has one column and no children: anything else is no place.
    void indici_data() {
        QTest::addColumn<int>("riga");
        QTest::addColumn<int>("colonna");
        QTest::addColumn<bool>("figlio");
        QTest::addColumn<bool>("valido");
        QTest::newRow("prima") << 0 << 0 << false << true;
        QTest::newRow("ultima") << 2 << 0 << false << true;
        QTest::newRow("prima della prima") << -1 << 0 << false << false;
        QTest::newRow("dopo l'ultima") << 3 << 0 << false << false;
        QTest::newRow("seconda colonna") << 0 << 1 << false << false;
        QTest::newRow("colonna negativa") << 0 << -1 << false << false;
        QTest::newRow("figlio di una riga") << 0 << 0 << true << false;
    }
    void indici() {
        QFETCH(int, riga);
        QFETCH(int, colonna);
        QFETCH(bool, figlio);
        QFETCH(bool, valido);
        ModelloContatti m;
        m.aggiungiMolte(QStringList{"b", "a", "c"});
        const QModelIndex indice = m.index(riga, colonna, figlio ? m.index(0) : QModelIndex());
        QCOMPARE(indice.isValid(), valido);
        if (valido) {
            QCOMPARE(indice.row(), riga);
            QCOMPARE(indice.column(), colonna);
            QCOMPARE(indice.model(), &m);
            QCOMPARE(m.data(indice).toString(), QString(QChar(u'a' + riga)));
        }
    }

    // A row shows at most what a screen could: a line of millions of characters is drawn
    // from its start, cut with an ellipsis; the list itself keeps it whole.
    void righeLungheMostrateTagliate_data() {
        const qsizetype n = ModelloContatti::caratteriMostrati;
        QTest::addColumn<QString>("riga");
        QTest::addColumn<QString>("mostrata");
        QTest::newRow("contatto") << "Rossi Mario 0212345"
                                  << "Rossi Mario 0212345";
        QTest::newRow("al limite") << QString(n, 'x') << QString(n, 'x');
        QTest::newRow("uno oltre") << QString(n + 1, 'x') << QString(n, 'x') + u'…';
        QTest::newRow("venti milioni")
            << "Bianchi " + QString(20'000'000, 'y') << "Bianchi " + QString(n - 8, 'y') + u'…';
        // The cut does not split a character written as a surrogate pair.
        QTest::newRow("coppia sul taglio")
            << QString(n - 1, 'a') + QStringLiteral("\U0001F600bb") << QString(n - 1, 'a') + u'…';
    }
    void righeLungheMostrateTagliate() {
        QFETCH(QString, riga);
        QFETCH(QString, mostrata);
        ModelloContatti m;
        m.aggiungiMolte(QStringList{"a", riga, "z"});
        const qsizetype r = m.rigaUguale(riga);
        QCOMPARE(m.data(m.index(static_cast<int>(r))).toString(), mostrata);
        QCOMPARE(m.righe().at(r).toString(), riga);
        QCOMPARE(m.data(m.index(0)).toString(), QStringLiteral("a"));
    }

    // The sort of a large list, in two threads, with the memory running out at every
    // point of it: each time the list comes out sorted or the sort gives up with
    // bad_alloc on the calling thread, never ending the program.
    void ordinamentoSenzaMemoria() {
        if (conSanitizer)
            QSKIP("AddressSanitizer riserva più memoria virtuale di qualunque limite utile");
        int finiti = 0, rinunce = 0;
        for (int margine = 0; margine <= 48; margine += 2) {
            QProcess processo;
            processo.start(QStringLiteral(ORDINA_SOTTO_LIMITE), {QString::number(margine)});
            QVERIFY(processo.waitForFinished(60000));
            QVERIFY2(processo.exitStatus() == QProcess::NormalExit,
                     qPrintable(QStringLiteral("con %1 MB in più l'ordinamento ha fatto finire "
                                               "il programma")
                                    .arg(margine)));
            QVERIFY2(processo.exitCode() <= 1, qPrintable(QString::number(processo.exitCode())));
            (processo.exitCode() == 0 ? finiti : rinunce)++;
        }
        // The limit did bite, and did let it through.
        QVERIFY(rinunce > 0);
        QVERIFY(finiti > 0);
    }
};

QTEST_GUILESS_MAIN(TestModelloContatti)
#include "test_modello_contatti.moc"

// The merges of what another writer did to a file with what this copy did since the same
// base: a list's lines, the settings file's reminders and recent notes. Tables of the cases
// that matter, then random edit sequences on both sides: nothing added on either side is
// lost, nothing deleted on either side comes back, and when the other side did nothing
// the result is this copy's own.
#include "confronto_righe.h"
#include "cornice/file_aperti.h"
#include "file_di_prova.h"
#include "frame/unione_impostazioni.h"
#include "lists/file_elenco.h"
#include "lists/modello_contatti.h"
#include "lists/ordine_contatti.h"
#include "lists/unione_elenco.h"
#include "notes/file_appunto.h"
#include "platform/file/identita_file.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

namespace {

// The lines as a list keeps them: in its order.
RigheContatti inOrdine(const QStringList& righe) {
    RigheContatti r(righe);
    ModelloContatti::ordina(r);
    return r;
}

QStringList ordinate(QStringList righe) {
    return inOrdine(righe).comeLista();
}

bool contieneSenzaMaiuscole(const QStringList& righe, const QString& riga) {
    for (const QString& r : righe)
        if (OrdineContatti::uguali(r, riga))
            return true;
    return false;
}

QString contattoCasuale(QRandomGenerator& caso) {
    static const QStringList nomi{"Rossi", "ROSSI", "Bianchi", "Èlia", "élia", "Verdi", "Neri"};
    return nomi[caso.bounded(nomi.size())] + QLatin1Char(' ') + QString::number(caso.bounded(30));
}

// One side's random changes to a list that follows the entry rules: lines added (never
// one equal to a line there), lines removed, sometimes all of them. Records what it did.
struct Lato {
    QStringList righe;
    QStringList aggiunte;
    QStringList tolte;

    void modifica(QRandomGenerator& caso) {
        for (int i = caso.bounded(12); i > 0; --i) {
            if (caso.bounded(3) > 0 || righe.isEmpty()) {
                const QString nuova = contattoCasuale(caso);
                if (contieneSenzaMaiuscole(righe, nuova))
                    continue;
                righe << nuova;
                aggiunte << nuova;
            } else if (caso.bounded(25) == 0) {
                tolte << righe;
                righe.clear();
            } else {
                tolte << righe.takeAt(caso.bounded(righe.size()));
            }
        }
    }
};

} // namespace

class TestUnione : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void elenco_data() {
        QTest::addColumn<QStringList>("base");
        QTest::addColumn<QStringList>("nostre");
        QTest::addColumn<QStringList>("disco");
        QTest::addColumn<QStringList>("attese");
        QTest::addColumn<int>("dalDisco");
        QTest::addColumn<int>("toltiSulDisco");
        const QStringList base{"Anna 1", "Bruno 2", "Carla 3"};
        QTest::newRow("il disco com'era")
            << base << QStringList{"Anna 1", "Carla 3", "Dario 4"} << base
            << QStringList{"Anna 1", "Carla 3", "Dario 4"} << 0 << 0;
        QTest::newRow("due righe in più sul disco")
            << base << QStringList{"Anna 1", "Bruno 2", "Carla 3", "Dario 4"}
            << QStringList{"Anna 1", "Bruno 2", "Carla 3", "Elena 5", "Fabio 6"}
            << QStringList{"Anna 1", "Bruno 2", "Carla 3", "Dario 4", "Elena 5", "Fabio 6"} << 2
            << 0;
        QTest::newRow("una riga tolta sul disco")
            << base << QStringList{"Anna 1", "Bruno 2", "Carla 3", "Dario 4"}
            << QStringList{"Anna 1", "Carla 3"} << QStringList{"Anna 1", "Carla 3", "Dario 4"} << 0
            << 1;
        QTest::newRow("tolta qui, ancora sul disco")
            << base << QStringList{"Anna 1", "Carla 3"} << base << QStringList{"Anna 1", "Carla 3"}
            << 0 << 0;
        QTest::newRow("cambiata da entrambi")
            << base << QStringList{"Anna 1", "Bruno 20", "Carla 3"}
            << QStringList{"Anna 1", "Bruno 22", "Carla 3"}
            << QStringList{"Anna 1", "Bruno 20", "Bruno 22", "Carla 3"} << 1 << 0;
        QTest::newRow("la stessa riga aggiunta dai due")
            << base << QStringList{"Anna 1", "Bruno 2", "Carla 3", "Dario 4"}
            << QStringList{"Anna 1", "Bruno 2", "Carla 3", "DARIO 4"}
            << QStringList{"Anna 1", "Bruno 2", "Carla 3", "Dario 4"} << 0 << 0;
        QTest::newRow("righe del disco fuori regola")
            << base << base << QStringList{"Anna 1", "Bruno 2", "Carla 3",
                                           "",       "anna 1",  "Zeta " + QString(130, QChar(u'z'))}
            << QStringList{"Anna 1", "Bruno 2", "Carla 3",
                           ("Zeta " + QString(130, QChar(u'z'))).left(120)}
            << 1 << 0;
        QTest::newRow("svuotato sul disco")
            << base << QStringList{"Anna 1", "Bruno 2", "Carla 3", "Dario 4"} << QStringList{}
            << QStringList{"Dario 4"} << 0 << 3;
        // The file on disk holds a letter past Latin-1, so its lines are held in UTF-16, this
        // copy's and the base's in one byte a character: the same text is the same line.
        QTest::newRow("il disco in UTF-16, qui un byte a carattere")
            << base << QStringList{"Anna 1", "Bruno 2", "Carla 3", "Dario 4"}
            << QStringList{"Anna 1", "Carla 3", "Łucja 7"}
            << QStringList{"Anna 1", "Carla 3", "Dario 4", "Łucja 7"} << 1 << 1;
        // A list read plainly keeps what it held, doubles and all, where the file kept it.
        QTest::newRow("elenco letto senza regole")
            << QStringList{"zia 5", "Zia 5", ""} << QStringList{"zia 5", "Zia 5", ""}
            << QStringList{"zia 5", "Zia 5", "", "Zoe 9"}
            << QStringList{"", "zia 5", "Zia 5", "Zoe 9"} << 1 << 0;
    }
    void elenco() {
        QFETCH(QStringList, base);
        QFETCH(QStringList, nostre);
        QFETCH(QStringList, disco);
        QFETCH(QStringList, attese);
        QFETCH(int, dalDisco);
        QFETCH(int, toltiSulDisco);
        const UnioneElenco u = UnioneElenchi::unisci(inOrdine(disco), inOrdine(nostre),
                                                     ImprontaElenco(inOrdine(base)));
        QCOMPARE(u.righe, ordinate(attese));
        QCOMPARE(u.dalDisco, dalDisco);
        QCOMPARE(u.toltiSulDisco, toltiSulDisco);
    }

    // Both sides change a list from the same base, at random, many times over.
    void elencoCasuale() {
        QRandomGenerator caso(20261217);
        for (int giro = 0; giro < 2000; ++giro) {
            Lato base;
            base.modifica(caso);
            Lato noi{base.righe, {}, {}};
            Lato loro{base.righe, {}, {}};
            noi.modifica(caso);
            const bool loroFermi = caso.bounded(4) == 0;
            if (!loroFermi)
                loro.modifica(caso);
            const UnioneElenco u = UnioneElenchi::unisci(inOrdine(loro.righe), inOrdine(noi.righe),
                                                         ImprontaElenco(inOrdine(base.righe)));
            const QStringList risultato = u.righe.comeLista();
            if (loroFermi) {
                QCOMPARE(risultato, ordinate(noi.righe));
                QCOMPARE(u.dalDisco, 0);
                continue;
            }
            // Every line added on either side and still there, one the base did not hold, is
            // in the result (or one equal to it without regard to case). A line of the base
            // deleted and typed again is the base's line, as a three-way merge sees it.
            for (const Lato* lato : {&noi, &loro})
                for (const QString& r : lato->righe)
                    if (lato->aggiunte.contains(r) && !base.righe.contains(r))
                        QVERIFY2(contieneSenzaMaiuscole(risultato, r), qPrintable(r));
            // A line of the base that one side deleted, and has not now, is gone.
            for (const Lato* lato : {&noi, &loro})
                for (const QString& r : lato->tolte)
                    if (base.righe.contains(r) && !lato->righe.contains(r))
                        QVERIFY2(!risultato.contains(r), qPrintable(r));
            // Every line this side has and the other did not delete stays.
            for (const QString& r : noi.righe)
                if (!loro.tolte.contains(r) ||
                    (noi.aggiunte.contains(r) && !base.righe.contains(r)))
                    QVERIFY2(risultato.contains(r), qPrintable(r));
            // The result follows the entry rules.
            QSet<QString> visti;
            for (const QString& r : risultato) {
                QVERIFY(!r.isEmpty());
                QVERIFY2(!visti.contains(r.toCaseFolded()), qPrintable(r));
                visti.insert(r.toCaseFolded());
            }
        }
    }

    void promemoria_data() {
        QTest::addColumn<QStringList>("nostre");
        QTest::addColumn<QStringList>("base");
        QTest::addColumn<QStringList>("loro");
        QTest::addColumn<QStringList>("attese");
        const QString a = "17/12/2026 9.00=Dentista", b = "18/12/2026 10.30=Bollette",
                      c = "19/12/2026 8.15=Treno", d = "20/12/2026 18.00=Cena";
        QTest::newRow("l'altro non ha fatto nulla")
            << QStringList{a, c} << QStringList{a, b} << QStringList{a, b} << QStringList{a, c};
        QTest::newRow("l'altro ne ha aggiunto uno")
            << QStringList{a, b, c} << QStringList{a, b} << QStringList{a, b, d}
            << QStringList{a, b, c, d};
        QTest::newRow("l'altro ne ha tolto uno")
            << QStringList{a, b, c} << QStringList{a, b} << QStringList{b} << QStringList{b, c};
        QTest::newRow("aggiunto da entrambi")
            << QStringList{a, d} << QStringList{a} << QStringList{a, d} << QStringList{a, d};
        QTest::newRow("tolto da entrambi")
            << QStringList{a} << QStringList{a, b} << QStringList{a} << QStringList{a};
        // This run's reminders of one minute, written joined in one line that the other
        // writer deleted: they go, the other reminders of the minute stay.
        QTest::newRow("righe unite nel file")
            << QStringList{"17/12/2026 9.00=Dentista", "17/12/2026 9.00=Farmacia", b}
            << QStringList{"17/12/2026 9.00=Dentista; Farmacia", b} << QStringList{b}
            << QStringList{b};
        // The other copy made a reminder for a minute this one has one for: written joined.
        QTest::newRow("uno in più nello stesso minuto")
            << QStringList{a, b} << QStringList{a, b}
            << QStringList{"17/12/2026 9.00=Dentista; Farmacia", b}
            << QStringList{a, b, "17/12/2026 9.00=Farmacia"};
        QTest::newRow("uno in meno nello stesso minuto")
            << QStringList{"17/12/2026 9.00=Dentista; Farmacia", c}
            << QStringList{"17/12/2026 9.00=Dentista; Farmacia"}
            << QStringList{"17/12/2026 9.00=Farmacia"}
            << QStringList{"17/12/2026 9.00=Farmacia", c};
        QTest::newRow("modificato qui, tolto là")
            << QStringList{b, "17/12/2026 9.30=Dentista"} << QStringList{a, b} << QStringList{b}
            << QStringList{b, "17/12/2026 9.30=Dentista"};
    }
    void promemoria() {
        QFETCH(QStringList, nostre);
        QFETCH(QStringList, base);
        QFETCH(QStringList, loro);
        QFETCH(QStringList, attese);
        QCOMPARE(UnioneImpostazioni::promemoria(nostre, base, loro), attese);
    }

    void promemoriaCasuali() {
        QRandomGenerator caso(1712);
        const auto nuovo = [&caso] {
            return QStringLiteral("%1/12/2026 %2.%3=Promemoria %4")
                .arg(caso.bounded(10, 29))
                .arg(caso.bounded(24))
                .arg(caso.bounded(10, 60))
                .arg(caso.bounded(1000));
        };
        const auto cambia = [&](QStringList& l, QStringList& aggiunti, QStringList& tolti) {
            for (int i = caso.bounded(6); i > 0; --i) {
                if (caso.bounded(2) == 0 || l.isEmpty())
                    aggiunti << (l << nuovo()).last();
                else
                    tolti << l.takeAt(caso.bounded(l.size()));
            }
        };
        for (int giro = 0; giro < 2000; ++giro) {
            QStringList base, x, y;
            cambia(base, x, y);
            QStringList noi = base, loro = base, aggiuntiNoi, toltiNoi, aggiuntiLoro, toltiLoro;
            cambia(noi, aggiuntiNoi, toltiNoi);
            const bool loroFermi = caso.bounded(4) == 0;
            if (!loroFermi)
                cambia(loro, aggiuntiLoro, toltiLoro);
            const QStringList r = UnioneImpostazioni::promemoria(noi, base, loro);
            if (loroFermi) {
                QCOMPARE(r, noi);
                continue;
            }
            for (const QString& riga : aggiuntiNoi + aggiuntiLoro)
                if ((noi.contains(riga) && aggiuntiNoi.contains(riga)) ||
                    (loro.contains(riga) && aggiuntiLoro.contains(riga)))
                    QVERIFY2(r.contains(riga), qPrintable(riga));
            for (const QString& riga : toltiNoi + toltiLoro)
                if (!aggiuntiNoi.contains(riga) && !aggiuntiLoro.contains(riga))
                    QVERIFY2(!r.contains(riga), qPrintable(riga));
        }
    }

    void recenti_data() {
        QTest::addColumn<QStringList>("nostre");
        QTest::addColumn<QStringList>("base");
        QTest::addColumn<QStringList>("loro");
        QTest::addColumn<QStringList>("attese");
        const auto sedici = [](QStringList l) {
            while (l.size() < 16)
                l << QString();
            return l;
        };
        // With nobody else at work, the list stays exactly as it is, gaps and all.
        QTest::newRow("l'altro non ha fatto nulla")
            << QStringList{"/a", "", "/b"} + QStringList(13, QString()) << sedici({"/b"})
            << sedici({"/b"}) << QStringList{"/a", "", "/b"} + QStringList(13, QString());
        QTest::newRow("i nostri prima, poi i loro")
            << sedici({"/c", "/a"}) << sedici({"/a"}) << sedici({"/d", "/a", "/e"})
            << sedici({"/c", "/a", "/d", "/e"});
        QStringList molti;
        for (int i = 0; i < 16; ++i)
            molti << QStringLiteral("/n%1").arg(i);
        QTest::newRow("sedici al massimo")
            << molti << QStringList(16, QString()) << sedici({"/altro"}) << molti;
    }
    void recenti() {
        QFETCH(QStringList, nostre);
        QFETCH(QStringList, base);
        QFETCH(QStringList, loro);
        QFETCH(QStringList, attese);
        QCOMPARE(UnioneImpostazioni::recenti(nostre, base, loro), attese);
    }

    // Lines that each stand for themselves (the repetitions of reminders).
    void righe_data() {
        QTest::addColumn<QStringList>("nostre");
        QTest::addColumn<QStringList>("base");
        QTest::addColumn<QStringList>("loro");
        QTest::addColumn<QStringList>("attese");
        QTest::newRow("l'altro non ha fatto nulla") << QStringList{"b", "a"} << QStringList{"a"}
                                                    << QStringList{"a"} << QStringList{"b", "a"};
        QTest::newRow("l'altro ha aggiunto") << QStringList{"a", "b"} << QStringList{"a"}
                                             << QStringList{"a", "c"} << QStringList{"a", "b", "c"};
        QTest::newRow("l'altro ha tolto, noi aggiunto")
            << QStringList{"a", "b"} << QStringList{"a"} << QStringList{} << QStringList{"b"};
        QTest::newRow("aggiunta la stessa da tutti e due, una volta")
            << QStringList{"a", "c"} << QStringList{"a"} << QStringList{"a", "c"}
            << QStringList{"a", "c"};
        QTest::newRow("tolta qui, cambiata là")
            << QStringList{} << QStringList{"a"} << QStringList{"a2"} << QStringList{"a2"};
    }
    void righe() {
        QFETCH(QStringList, nostre);
        QFETCH(QStringList, base);
        QFETCH(QStringList, loro);
        QFETCH(QStringList, attese);
        QCOMPARE(UnioneImpostazioni::righe(nostre, base, loro), attese);
    }

    // A file is the file: two paths of one file are one entry, two files whose names
    // differ only in letter case are two.
    void fileAperti() {
        QTemporaryDir dir;
        const QString amici = dir.filePath("Amici.lst"), maiuscolo = dir.filePath("AMICI.lst");
        QVERIFY(scriviGrezzo(amici, "Anna 1\r\n"));
        QVERIFY(scriviGrezzo(maiuscolo, "Bruno 2\r\n"));
        QVERIFY(QDir().mkdir(dir.filePath("sotto")));
        QVERIFY(QFile::link(amici, dir.filePath("collegamento.lst")));
        QVERIFY(QFile::link(dir.path(), dir.filePath("sotto/cartella")));
        FileAperti aperti;
        aperti << amici;
        QVERIFY(aperti.contiene(dir.filePath("collegamento.lst")));
        QVERIFY(aperti.contiene(dir.filePath("sotto/cartella/Amici.lst")));
        QVERIFY(aperti.contiene(dir.filePath("sotto/../Amici.lst")));
        QVERIFY(!aperti.contiene(maiuscolo));
        aperti << maiuscolo;
        aperti.rimuovi(dir.filePath("sotto/cartella/Amici.lst"));
        QCOMPARE(aperti.percorsi(), QStringList{maiuscolo});
        // A path whose file is gone is its text.
        FileAperti spariti({"/non/esiste/Casa.lst"});
        QVERIFY(spariti.contiene("/non/esiste/./Casa.lst"));
        QVERIFY(!spariti.contiene("/non/esiste/casa.lst"));
    }

    // A sync tool's rename gives another identity though size and content may be equal.
    void identitaDopoUnaSostituzione() {
        QTemporaryDir dir;
        const QString file = dir.filePath("Amici.lst");
        QVERIFY(scriviGrezzo(file, "Anna 1\r\n"));
        const IdentitaFile prima = IdentitaFile::di(file);
        QVERIFY(prima.esiste);
        QCOMPARE(IdentitaFile::di(file), prima);
        QVERIFY(sostituisciComeSincronizzatore(file, "Anna 1\r\n"));
        const IdentitaFile dopo = IdentitaFile::di(file);
        QVERIFY(dopo != prima);
        QVERIFY(!dopo.stessoFile(prima));
        QCOMPARE(dopo.dimensione, prima.dimensione);
        QVERIFY(!IdentitaFile::di(dir.filePath("manca.lst")).esiste);
        QVERIFY(!IdentitaFile::di(dir.path()).esiste);
    }

    void nomeConflitto() {
        QTemporaryDir dir;
        const QString nota = dir.filePath("17dic26.txt");
        const QDateTime quando(QDate(2026, 12, 17), QTime(15, 2, 5));
        const QString primo = FileAppunti::nomeConflitto(nota, quando);
        QCOMPARE(primo, dir.filePath("17dic26 (conflitto 17-12-2026 15.02).txt"));
        QVERIFY(scriviGrezzo(primo, "x"));
        const QString secondo = FileAppunti::nomeConflitto(nota, quando);
        QCOMPARE(secondo, dir.filePath("17dic26 (conflitto 17-12-2026 15.02.05).txt"));
        QVERIFY(scriviGrezzo(secondo, "y"));
        QCOMPARE(FileAppunti::nomeConflitto(nota, quando),
                 dir.filePath("17dic26 (conflitto 17-12-2026 15.02.05 2).txt"));
        QCOMPARE(FileAppunti::nomeConflitto(dir.filePath("senza estensione"), quando),
                 dir.filePath("senza estensione (conflitto 17-12-2026 15.02)"));
    }
};

QTEST_GUILESS_MAIN(TestUnione)
#include "test_unione.moc"

// Two hours of reminders on the fake clock: 1,000 of them, their alerts confirmed or cancelled,
// some moved, created or deleted in the manager, all at random from a fixed seed. After every step
// the schedule, the manager, the frame caption and the settings file must agree with the test's own
// model, every reminder must be alerted once in its own minute, and no window may be left behind.
#include "platform/file/file_profilo.h"
#include "programma_di_prova.h"
#include "reminders/frm_gestione.h"
#include "reminders/frm_messaggi.h"
#include "reminders/promemoria.h"
#include "ui_frmGestione.h"
#include "ui_frmMessaggi.h"

#include <QApplication>
#include <QMultiMap>
#include <QTimer>
#include <QTimerEvent>
#include <random>

using Tipo = ServizioCopione::Tipo;
using R = Servizio::Risposta;

namespace {

constexpr int numeroPromemoria = 1000;
constexpr int minuti = 120;
// The program starts 20 seconds into a minute, so its timer ticks at that second.
const QDateTime avvio(QDate(2006, 6, 16), QTime(9, 5, 20));

QDateTime minuto(int k) {
    return avvio.addSecs(60 * k);
}
QString chiave(int k) {
    return minuto(k).toString(QStringLiteral("dd/MM/yyyy H.mm"));
}
QString didascaliaAttesa(qsizetype n) {
    return n == 0 ? QStringLiteral("Velmora")
                  : QStringLiteral("Velmora - %1 promemoria in esecuzione").arg(n);
}
QString messaggioDi(const QString& riga) {
    return riga.mid(riga.indexOf('=') + 1);
}
QStringList ordinate(QStringList righe) {
    righe.sort();
    return righe;
}

// What the program should hold: the reminders still to be alerted, by minute after the
// start, and those whose alert was cancelled, which stay in the schedule for good but
// are never alerted again.
struct Modello {
    QMultiMap<int, QString> daAvvisare;
    QStringList annullati;
    bool riscritto = false; // the program has written its schedule back at least once

    QStringList programma() const { return ordinate(daAvvisare.values() + annullati); }
    QStringList messaggiDovuti(int k) const {
        QStringList t;
        for (const QString& riga : daAvvisare.values(k))
            t << messaggioDi(riga);
        return ordinate(t);
    }
    bool togli(const QString& riga) {
        for (auto i = daAvvisare.begin(); i != daAvvisare.end(); ++i)
            if (i.value() == riga) {
                daAvvisare.erase(i);
                return true;
            }
        return annullati.removeOne(riga);
    }
};

struct Avviso {
    QString messaggio;
    bool confermato;
    bool annidato; // shown by a tick that came while another alert was open
};

enum class Azione { Nessuna, Elimina, NonElimina, Modifica, Nuovo };

// The program's windows with everything they own.
int oggettiVivi() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int n = 0;
    for (const QWidget* w : QApplication::topLevelWidgets())
        n += 1 + int(w->findChildren<QObject*>().size());
    return n;
}

class Prova : public ProgrammaDiProva {
public:
    Modello modello;
    bool annidatoInQuesto = false; // the last step ticked minute k + 1 too

    QString ini() const { return percorso("velmora.ini"); }
    TfrmMessaggi& editor() const { return *finestre->frmMessaggi; }
    QTimer& timer() const { return *editor().tmrTemporizzatore; }

    // The schedule written by hand before the start: keys repeat, a few lines twice.
    void preparaEAvvia() {
        const QStringList parole{"Telefonare a Rossi", "Riunione in sala B=piano 2",
                                 "Caffè con Niccolò", "Pagare la bolletta", "Ritirare il pacco"};
        QStringList righe;
        int m = 0;
        for (int i = 0; i < numeroPromemoria; ++i) {
            if (i % 97 == 96) {
                righe << righe.last();
            } else {
                m = tra(1, minuti);
                righe << chiave(m) + '=' + QStringLiteral("n. %1 %2").arg(i).arg(parole[tra(0, 4)]);
            }
            modello.daAvvisare.insert(m, righe.last());
        }
        QVERIFY(scriviGrezzo(ini(), ("[Promemoria]\r\n" + righe.join("\r\n") + "\r\n").toUtf8()));
        servizio.ora = avvio;
        servizio.allaDomanda = [this](const ServizioCopione::Domanda& d) { rispondi(d); };
        avvia();
    }

    void controllaViste() const {
        const QStringList atteso = modello.programma();
        QCOMPARE(ordinate(cornice().stato().slPromemoria), atteso);
        QCOMPARE(cornice().didascalia(), didascaliaAttesa(atteso.size()));
        QCOMPARE(cornice().windowTitle(),
                 didascaliaAttesa(atteso.size()) + QStringLiteral(" - [NuovoElenco1.lst]"));
        // Once written back, the file holds one key a minute, its messages joined by "; ".
        QStringList daFile, chiavi;
        for (const QString& riga : FileProfilo(ini()).righe("Promemoria")) {
            const QString k = riga.left(riga.indexOf('='));
            chiavi << k;
            for (const QString& m : messaggioDi(riga).split(QStringLiteral("; ")))
                daFile << k + '=' + m;
        }
        QCOMPARE(ordinate(daFile), atteso);
        if (modello.riscritto)
            QCOMPARE(chiavi.removeDuplicates(), 0);
    }

    // The tick of minute k, and now and then the one of minute k + 1 under an alert
    // still open.
    void scatto(int k) {
        avvisi.clear();
        minutoCorrente = k;
        puoAnnidare = k < minuti;
        annidatoInQuesto = false;
        if (!timer().isActive()) {
            QVERIFY2(modello.daAvvisare.lowerBound(k) == modello.daAvvisare.end(),
                     "il temporizzatore è fermo con promemoria ancora da avvisare");
            return;
        }
        batti(k);
        // The last tick, nested or not, set the timer for the start of the next minute.
        if (timer().isActive())
            QCOMPARE(timer().interval(), Promemoria::attesaDelTick(servizio.ora));
        QStringList esterni, interni;
        for (const Avviso& a : std::as_const(avvisi))
            (a.annidato ? interni : esterni) << a.messaggio;
        QCOMPARE(ordinate(esterni), modello.messaggiDovuti(k));
        QCOMPARE(ordinate(interni),
                 annidatoInQuesto ? modello.messaggiDovuti(k + 1) : QStringList());
        // Each alert settles its own line: gone when confirmed, kept when cancelled.
        for (const Avviso& a : std::as_const(avvisi)) {
            const QString riga = chiave(a.annidato ? k + 1 : k) + '=' + a.messaggio;
            QVERIFY2(modello.togli(riga), qPrintable(riga));
            if (a.confermato)
                modello.riscritto = true;
            else
                modello.annullati << riga;
        }
    }

    // Opens the manager 20 seconds after the tick of minute k: its list must show the
    // schedule sorted; then, at random, one reminder is deleted or moved, or a new one
    // is created, at a minute still to come.
    void gestisci(int k) {
        servizio.ora = minuto(k).addSecs(20);
        const QStringList prima = modello.programma();
        Azione azione = Azione::Nessuna;
        if (caso(0.4)) {
            const int c = prima.isEmpty() ? 9 : tra(0, 9);
            azione = c < 4    ? Azione::Elimina
                     : c == 4 ? Azione::NonElimina
                     : c < 8  ? Azione::Modifica
                              : Azione::Nuovo;
        }
        const int nuovoMinuto = tra(k + 1, minuti + 5);
        const QString testo = QStringLiteral("%1 n. %2")
                                  .arg(azione == Azione::Nuovo ? "Nuovo" : "Spostato")
                                  .arg(++azioni);
        QStringList mostrate;
        QString scelta, titoloEditor;
        servizio.alMostrare = [&](QWidget* w) {
            if (w == finestre->frmGestione.get()) {
                TfrmGestione& g = *finestre->frmGestione;
                g.show();
                for (int i = 0; i < g.ui->lsbPromemoria->count(); ++i)
                    mostrate << g.ui->lsbPromemoria->item(i)->text();
                if (azione == Azione::Nuovo) {
                    g.ui->btnNuovo->click();
                } else if (azione != Azione::Nessuna) {
                    const int r = tra(0, int(mostrate.size()) - 1);
                    g.ui->lsbPromemoria->setCurrentRow(r);
                    scelta = mostrate[r];
                    if (azione == Azione::Modifica) {
                        g.ui->btnModifica->click();
                    } else {
                        servizio.risposte << (azione == Azione::Elimina ? R::Si : R::No);
                        g.ui->btnElimina->click();
                    }
                }
                if (g.isVisible())
                    g.ui->btnChiudi->click();
                return g.result();
            }
            TfrmMessaggi& e = editor();
            titoloEditor = e.windowTitle();
            e.ui->ediTesto->setText(testo);
            e.impostaData(avvio.date());
            const QTime ora = minuto(nuovoMinuto).time();
            e.impostaOra(QTime(ora.hour(), ora.minute()));
            e.ui->btnOK->click();
            return e.result();
        };
        const qsizetype messaggi = servizio.domandeDi(Tipo::Messaggio).size();
        voce("FPGestisci")->trigger();
        servizio.alMostrare = nullptr;
        QCOMPARE(mostrate, prima);
        const QStringList nuovi = testiMessaggi(servizio).mid(messaggi);
        if (azione == Azione::Elimina || azione == Azione::NonElimina)
            QCOMPARE(nuovi, QStringList{"Eliminare il promemoria selezionato?"});
        else
            QCOMPARE(nuovi, QStringList());
        if (azione == Azione::Modifica)
            QCOMPARE(titoloEditor, QStringLiteral("Modifica promemoria"));
        if (azione == Azione::Nuovo)
            QCOMPARE(titoloEditor, QStringLiteral("Nuovo promemoria"));
        if (azione == Azione::Elimina || azione == Azione::Modifica) {
            QVERIFY2(modello.togli(scelta), qPrintable(scelta));
            modello.riscritto = true;
        }
        if (azione == Azione::Modifica || azione == Azione::Nuovo) {
            modello.daAvvisare.insert(nuovoMinuto, chiave(nuovoMinuto) + '=' + testo);
            modello.riscritto = true;
        }
    }

private:
    std::mt19937 generatore{20060616u};
    QList<Avviso> avvisi;
    int minutoCorrente = 0;
    bool puoAnnidare = false;
    bool annidato = false;
    int azioni = 0;

    bool caso(double probabilita) { return std::bernoulli_distribution(probabilita)(generatore); }
    int tra(int a, int b) { return std::uniform_int_distribution<int>(a, b)(generatore); }

    // One timeout of the program's own timer, at minute k.
    void batti(int k) {
        servizio.ora = minuto(k);
        QTimerEvent scadenza(timer().timerId());
        QCoreApplication::sendEvent(&timer(), &scadenza);
    }

    // An alert is confirmed or cancelled at random; now and then a minute goes by while
    // it is open, and the program's timer ticks under it.
    void rispondi(const ServizioCopione::Domanda& d) {
        if (d.tipo != Tipo::Input || d.titolo != "Promemoria")
            return;
        const bool conferma = caso(0.7);
        avvisi << Avviso{d.dialogo.nomeFile, conferma, annidato};
        if (!annidato && puoAnnidare && caso(0.03)) {
            puoAnnidare = false;
            annidato = annidatoInQuesto = true;
            batti(minutoCorrente + 1);
            annidato = false;
        }
        // Queued after the nested tick, which takes its own answers first.
        servizio.testi << (conferma ? std::optional<QString>(QString()) : std::nullopt);
    }
};

} // namespace

class TestSoakPromemoria : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dueOreDiPromemoria() {
        Prova p;
        p.preparaEAvvia();
        QVERIFY(!QTest::currentTestFailed());
        p.controllaViste();
        int finestre = -1, oggetti = -1;
        for (int k = 1; k <= minuti && !QTest::currentTestFailed(); ++k) {
            p.scatto(k);
            if (QTest::currentTestFailed())
                break;
            if (p.annidatoInQuesto)
                ++k;
            p.controllaViste();
            if (QTest::currentTestFailed())
                break;
            p.gestisci(k);
            if (QTest::currentTestFailed())
                break;
            p.controllaViste();
            if (finestre < 0) {
                finestre = int(QApplication::topLevelWidgets().size());
                oggetti = oggettiVivi();
            }
        }
        if (QTest::currentTestFailed())
            return;
        // Some were moved past the two hours: the timer still waits for them.
        QVERIFY(!p.modello.daAvvisare.isEmpty());
        QVERIFY(p.timer().isActive());
        QCOMPARE(QApplication::topLevelWidgets().size(), finestre);
        QCOMPARE(oggettiVivi(), oggetti);
        QVERIFY(p.servizio.eccezioni().isEmpty());
        QCOMPARE(p.servizio.senzaRisposta, 0);
    }
};

QTEST_MAIN(TestSoakPromemoria)
#include "test_soak_promemoria.moc"

// "Annulla" in a list window: every command that changes lines is taken back whole, one
// after the other, back to the list as read or last saved; the list is then no longer
// modified. The recovery journal follows undone changes too.
#include "lists/annulla_elenco.h"
#include "programma_di_prova.h"

#include <QListView>

using Tipo = ServizioCopione::Tipo;
using R = Servizio::Risposta;

namespace {

const QStringList letti{"Anna 1", "Bruno 2", "Carla 3", "Dario 4"};

} // namespace

class TestAnnulla : public QObject {
    Q_OBJECT

    // A list opened from its file, its second line selected.
    static TfrmElenchi* elencoDaFile(ProgrammaDiProva& p) {
        const QString file = p.percorso("Elenchi/Amici.lst");
        FileElenchi::scrivi(file, letti, Codifica::Windows1252);
        TfrmElenchi* f = apri(p, file);
        f->elenco->seleziona(1);
        return f;
    }

private Q_SLOTS:
    void ogniComando_data() {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QStringList>("dopo");
        QTest::newRow("nuovo contatto") << "FNContatto" << letti + QStringList{"Elena 5"};
        QTest::newRow("modifica") << "MModifica"
                                  << QStringList{"Anna 1", "Bruno 22", "Carla 3", "Dario 4"};
        QTest::newRow("cancella") << "MCancella" << QStringList{"Anna 1", "Carla 3", "Dario 4"};
        QTest::newRow("cancella tutti") << "MCancellaTutti" << QStringList{};
        QTest::newRow("taglia") << "MTaglia" << QStringList{"Anna 1", "Carla 3", "Dario 4"};
        QTest::newRow("incolla") << "MIncolla" << letti + QStringList{"Fabio 6", "Gina 7"};
        QTest::newRow("incorpora") << "FIncorpora" << letti + QStringList{"Fabio 6", "Gina 7"};
    }
    void ogniComando() {
        QFETCH(QString, comando);
        QFETCH(QStringList, dopo);
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = elencoDaFile(p);
        QVERIFY(!azione(f, "MAnnulla")->isEnabled());
        p.servizio.testi << (comando == "MModifica" ? QString("Bruno 22") : QString("Elena 5"));
        p.servizio.risposte << R::Si;
        p.cornice().stato().slCopiati = QStringList{"Fabio 6", "Gina 7", "anna 1"};
        p.cornice().copiatiCambiati();
        const QString incorpora = p.percorso("Elenchi/Altri.lst");
        FileElenchi::scrivi(incorpora, QStringList{"Gina 7", "Fabio 6", "ANNA 1"},
                            Codifica::Windows1252);
        p.servizio.fileDaAprire << QStringList{incorpora};
        azione(f, comando)->trigger();
        QCOMPARE(f->elenco->contatti->righe(), dopo);
        QVERIFY(f->elenco->modificato());
        QVERIFY(azione(f, "MAnnulla")->isEnabled());

        azione(f, "MAnnulla")->trigger();
        QCOMPARE(f->elenco->contatti->righe(), letti);
        // As its file: nothing to save, nothing to ask, nothing to recover.
        QVERIFY(!f->elenco->modificato());
        QVERIFY(!azione(f, "FSalva")->isEnabled());
        QVERIFY(!azione(f, "MAnnulla")->isEnabled());
        QCOMPARE(p.cornice().testoStato(), QStringLiteral("4 contatti in elenco"));
        QCOMPARE(QDir(p.giornali()).entryList(QDir::Files), QStringList());
        QVERIFY(f->elenco->selezionata() >= 0);
    }

    // Several commands, taken back one at a time: modified until the last.
    void unoAllaVolta() {
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = elencoDaFile(p);
        p.servizio.testi << QString("Elena 5") << QString("Fabio 6");
        azione(f, "FNContatto")->trigger();
        azione(f, "FNContatto")->trigger();
        p.servizio.risposte << R::Si;
        azione(f, "MCancellaTutti")->trigger();
        QCOMPARE(f->elenco->contatti->conta(), 0);
        azione(f, "MAnnulla")->trigger();
        QCOMPARE(f->elenco->contatti->righe(), (letti + QStringList{"Elena 5", "Fabio 6"}));
        QCOMPARE(selezionato(f), QStringLiteral("Anna 1"));
        QVERIFY(f->elenco->modificato());
        azione(f, "MAnnulla")->trigger();
        QCOMPARE(f->elenco->contatti->righe(), (letti + QStringList{"Elena 5"}));
        QVERIFY(f->elenco->modificato());
        azione(f, "MAnnulla")->trigger();
        QCOMPARE(f->elenco->contatti->righe(), letti);
        QVERIFY(!f->elenco->modificato());
        // With nothing to take back the key does nothing.
        QTest::keyClick(f->findChild<QListView*>("lsbContatti"), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f->elenco->contatti->righe(), letti);
    }

    // A save is where the taking back stops: the file holds it.
    void nonOltreIlSalvataggio() {
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = elencoDaFile(p);
        p.servizio.testi << QString("Elena 5") << QString("Fabio 6");
        azione(f, "FNContatto")->trigger();
        azione(f, "FSalva")->trigger();
        QVERIFY(!azione(f, "MAnnulla")->isEnabled());
        azione(f, "FNContatto")->trigger();
        azione(f, "MAnnulla")->trigger();
        QCOMPARE(f->elenco->contatti->righe(), (letti + QStringList{"Elena 5"}));
        QVERIFY(!f->elenco->modificato());
    }

    // Commands that change no line leave nothing to take back; a cut of nothing still
    // marks the list modified, as it always did.
    void senzaCambiamenti() {
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = elencoDaFile(p);
        f->elenco->seleziona(-1);
        azione(f, "MTaglia")->trigger();
        QVERIFY(f->elenco->modificato());
        QVERIFY(!azione(f, "MAnnulla")->isEnabled());
        p.cornice().stato().slCopiati = QStringList{"anna 1"};
        p.cornice().copiatiCambiati();
        azione(f, "MIncolla")->trigger();
        QVERIFY(!azione(f, "MAnnulla")->isEnabled());
    }

    // A crash after an undo: the journal gives back the list as the undo left it.
    void ripristinoDopoUnAnnulla() {
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = elencoDaFile(p);
        p.servizio.testi << QString("Elena 5");
        azione(f, "FNContatto")->trigger();
        p.servizio.risposte << R::Si;
        azione(f, "MCancellaTutti")->trigger();
        azione(f, "MAnnulla")->trigger();
        const QStringList attese = f->elenco->contatti->righe().comeLista();
        QCOMPARE(attese, (letti + QStringList{"Elena 5"}));
        p.termina();
        p.servizio.risposte << R::Si;
        p.avvia();
        QCOMPARE(p.finestra("Amici.lst")->elenco->contatti->righe(), attese);
        QVERIFY(p.finestra("Amici.lst")->elenco->modificato());
    }

    // A large list: all deleted and brought back, in one pass each way.
    void tuttiIndietroInUnaGrandeLista() {
        ModelloContatti elenco;
        AnnullaElenco annulla(elenco);
        QStringList righe;
        for (int i = 0; i < 200000; ++i)
            righe << QStringLiteral("Contatto %1 06 %2").arg(i).arg(i * 7);
        FileElenchi::letturaSemplice(righe, elenco);
        const RigheContatti prima = elenco.righe();
        {
            const PassoAnnullabile passo(annulla);
            elenco.svuota();
        }
        {
            const PassoAnnullabile passo(annulla);
            FileElenchi::letturaSemplice(QStringList{"Nuovo 1", "Nuovo 2"}, elenco);
        }
        QCOMPARE(annulla.annulla(), QString());
        QCOMPARE(elenco.conta(), 0);
        QCOMPARE(annulla.annulla(), prima[0].toString());
        QCOMPARE(elenco.righe(), prima);
        QVERIFY(!annulla.puoAnnullare());
    }
};

QTEST_MAIN(TestAnnulla)
#include "test_annulla.moc"

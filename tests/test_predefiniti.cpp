/*
 * Checks how the program records the open lists as defaults, recalls them on command and opens
 * them again at start. Each test drives its own program object: it queues answers in the service
 * before the command that asks for them, then reads the outcome from the window titles, the
 * frame's state and the [Elenchi] section of velmora.ini. Settings that a start must read are
 * written before avvia(), while the list files are made after it. Two orders matter in the
 * comparisons: titoli() goes from front to back, slAperti follows the opening.
 */
#include "lists/file_elenco.h"
#include "lists/modello_contatti.h"
#include "platform/file/file_profilo.h"
#include "programma_di_prova.h"
#include "sola_lettura.h"

#include <QDir>
#include <QFile>

using Tipo = ServizioCopione::Tipo;
using R = Servizio::Risposta;

namespace {

// Builds a new FileProfilo at each call, so a comparison made after a command does not lean on an
// object created before it. The lines come back as key=value, in the order of the section.
QStringList sezioneElenchi(const ProgrammaDiProva& p) {
    return FileProfilo(p.percorso("velmora.ini")).righe("Elenchi");
}

const QString domandaRegistra =
    "Salvare gli elenchi correnti come predefiniti?\nAd ogni avvio l'applicazione aprirà "
    "automaticamente gli elenchi attualmente in uso.";

} // namespace

class TestPredefiniti : public QObject {
    Q_OBJECT

    QString amici, parenti, lavoro;

    // The paths depend on the program given, and one test object serves all the tests, so a test
    // that uses the three members must call this first. One contact per file is what makes the
    // status read 1 contatti after a restart.
    void preparaFile(const ProgrammaDiProva& p) {
        amici = p.percorso("Elenchi/Amici.lst");
        parenti = p.percorso("Elenchi/Parenti.lst");
        lavoro = p.percorso("Elenchi/Lavoro.lst");
        QVERIFY(scriviGrezzo(amici, "Rossi 1\r\n"));
        QVERIFY(scriviGrezzo(parenti, "Zia Carla 2\r\n"));
        QVERIFY(scriviGrezzo(lavoro, "Ufficio 3\r\n"));
    }

private Q_SLOTS:
    void registraTreElenchiERiavvia() {
        ProgrammaDiProva p;
        p.avvia();
        preparaFile(p);
        p.voce("FChiudiTutti")->trigger();
        apri(p, amici);
        apri(p, parenti);
        TfrmElenchi* attivo = apri(p, lavoro);
        // Queued before the keystroke, because the question is asked and answered while the
        // keystroke is being handled.
        p.servizio.risposte << R::Si;
        QTest::keySequence(lista(attivo), QKeySequence("Shift+S"));
        const auto domande = p.servizio.domandeDi(Tipo::Messaggio);
        QCOMPARE(domande.size(), 1);
        QCOMPARE(domande[0].testo, domandaRegistra);
        QCOMPARE(domande[0].titolo, QStringLiteral("Velmora"));
        QCOMPARE(int(domande[0].pulsanti), int(Servizio::Pulsanti::SiNoAnnulla));
        // The active list becomes File1 and the other two follow in the order they were opened:
        // opening Amici, Parenti, Lavoro gives Lavoro, Amici, Parenti.
        const QStringList attese{"File1=" + lavoro, "File2=" + amici, "File3=" + parenti};
        QCOMPARE(sezioneElenchi(p), attese);
        QCOMPARE(p.cornice().stato().slPredefiniti, (QStringList{lavoro, amici, parenti}));
        QCOMPARE(p.cornice().attiva(), attivo);
        QVERIFY(p.servizio.domandeDi(Tipo::Salva).isEmpty());

        QVERIFY(p.cornice().close());
        // The same object is started again, so the second run finds the velmora.ini left by the
        // first. The defaults open in place of a new list, hence the count of 0 below.
        p.termina();
        p.avvia();
        QCOMPARE(p.titoli(), (QStringList{"Lavoro.lst", "Parenti.lst", "Amici.lst"}));
        QCOMPARE(p.cornice().attiva()->elenco->nomeFile(), lavoro);
        QCOMPARE(p.cornice().stato().slAperti.percorsi(), (QStringList{lavoro, amici, parenti}));
        QCOMPARE(p.cornice().stato().NuoviElenchi, 0);
        QCOMPARE(p.cornice().testoStato(), QStringLiteral("1 contatti in elenco"));
    }

    void registraConUnElencoMaiSalvato() {
        ProgrammaDiProva p;
        p.avvia();
        preparaFile(p);
        // Five old keys, one of another name and one numbered past them.
        FileProfilo ini(p.percorso("velmora.ini"));
        // Two lists are recorded over five old keys: File1 to File5 must all go, or File3 to File5
        // would be left beside the new ones. Altro and File9 stay, ahead of the new lines.
        for (int k = 1; k <= 5; ++k)
            ini.scrivi("Elenchi", QStringLiteral("File%1").arg(k),
                       QStringLiteral("/vecchio%1.lst").arg(k));
        ini.scrivi("Elenchi", "Altro", "/resta.lst");
        ini.scrivi("Elenchi", "File9", "/resta9.lst");
        apri(p, amici);
        TfrmElenchi* modificato = apri(p, parenti);
        modificato->elenco->contatti->aggiungi("Nuovo 9");
        modificato->elenco->marcaModificato();
        // Front to back: Parenti, Amici, NuovoElenco1 (never saved, dialog cancelled).
        p.servizio.risposte << R::Si;
        azione(modificato, "FPConfigurazione")->trigger();
        QCOMPARE(p.servizio.domandeDi(Tipo::Salva).size(), 1);
        QCOMPARE(p.servizio.domandeDi(Tipo::Salva)[0].dialogo.nomeFile,
                 p.percorso("Elenchi") + "/NuovoElenco1.lst");
        QCOMPARE(sezioneElenchi(p), (QStringList{"Altro=/resta.lst", "File9=/resta9.lst",
                                                 "File1=" + parenti, "File2=" + amici}));
        // Recording saves nothing: the modified list keeps its changes unsaved.
        QCOMPARE(contenuto(parenti), QByteArray("Zia Carla 2\r\n"));
        QVERIFY(azione(modificato, "FSalva")->isEnabled());
    }

    void noOAnnullaNonRegistra_data() {
        QTest::addColumn<int>("risposta");
        QTest::newRow("no") << int(R::No);
        QTest::newRow("annulla") << int(R::Annulla);
    }
    void noOAnnullaNonRegistra() {
        QFETCH(int, risposta);
        ProgrammaDiProva p;
        p.avvia();
        preparaFile(p);
        apri(p, amici);
        // Taken after the start and the opening, so the comparison covers just what follows the
        // refused question, byte for byte.
        const QByteArray prima = contenuto(p.percorso("velmora.ini"));
        p.servizio.risposte << R(risposta);
        azione(p.cornice().attiva(), "FPConfigurazione")->trigger();
        QCOMPARE(contenuto(p.percorso("velmora.ini")), prima);
        QVERIFY(p.cornice().stato().slPredefiniti.isEmpty());
        QVERIFY(p.servizio.domandeDi(Tipo::Salva).isEmpty());
    }

    void registrazioneRifiutata() {
        ProgrammaDiProva p;
        p.avvia();
        preparaFile(p);
        apri(p, amici);
        SolaLettura blocco(p.percorso("velmora.ini"));
        // Where write permission cannot be taken away the failure cannot be provoked, so the test
        // is skipped rather than failed.
        if (!blocco.attivo())
            QSKIP("impossibile togliere il permesso di scrittura su questa macchina");
        const QByteArray prima = contenuto(p.percorso("velmora.ini"));
        p.servizio.risposte << R::Si;
        azione(p.cornice().attiva(), "FPConfigurazione")->trigger();
        QCOMPARE(p.servizio.eccezioni().size(), 1);
        QVERIFY(p.servizio.eccezioni()[0].contains(p.percorso("velmora.ini")));
        // State and file must agree: a write that fails leaves no defaults in memory that the file
        // lacks.
        QVERIFY(p.cornice().stato().slPredefiniti.isEmpty());
        QCOMPARE(contenuto(p.percorso("velmora.ini")), prima);
    }

    void richiamaSenzaPredefiniti() {
        ProgrammaDiProva p;
        p.avvia();
        QTest::keySequence(lista(p.cornice().attiva()), QKeySequence("Shift+R"));
        const auto domande = p.servizio.domandeDi(Tipo::Messaggio);
        QCOMPARE(domande.size(), 1);
        QCOMPARE(domande[0].testo,
                 QStringLiteral("Nessuna scelta di elenchi predefiniti effettuata "
                                "in precedenza: operazione annullata."));
        QCOMPARE(domande[0].titolo, QStringLiteral("Informazione"));
        QCOMPARE(int(domande[0].icona), int(Servizio::Icona::Nessuna));
        QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});

        p.voce("FChiudiTutti")->trigger();
        // A status text put there by hand, so that finding Nessun elenco afterwards proves the
        // recall wrote it even with no list open.
        p.cornice().impostaStato("altro");
        p.voce("FPRichiama")->trigger();
        QCOMPARE(p.cornice().testoStato(), QStringLiteral("Nessun elenco"));
    }

    void richiamaConUnFileCancellato() {
        ProgrammaDiProva p;
        p.avvia();
        preparaFile(p);
        // Three lines, two of them equal but for case and one empty: all three must arrive,
        // sorted, which gives the count of 3 in the status.
        QVERIFY(scriviGrezzo(amici, "Rossi 1\r\nROSSI 1\r\n\r\n"));
        p.cornice().stato().slPredefiniti = QStringList{parenti, amici};
        QVERIFY(QFile::remove(parenti));
        // A record with no window behind it: the recall must drop it, ending with Amici alone.
        p.cornice().stato().slAperti << "/x.lst";
        azione(p.cornice().attiva(), "FPRichiama")->trigger();
        QCOMPARE(p.titoli(), QStringList{"Amici.lst"});
        // The plain reading keeps every line.
        QCOMPARE(p.cornice().attiva()->elenco->contatti->righe(),
                 (QStringList{"", "ROSSI 1", "Rossi 1"}));
        QVERIFY(!p.cornice().attiva()->elenco->modificato());
        QCOMPARE(p.cornice().stato().slAperti.percorsi(), QStringList{amici});
        QVERIFY(p.servizio.domandeDi(Tipo::Messaggio).isEmpty());
        QCOMPARE(p.cornice().testoStato(), QStringLiteral("3 contatti in elenco"));
    }

    // A default list that cannot be read is told, leaves no window and no record behind,
    // and the lists after it still open.
    void richiamaConUnElencoIlleggibile() {
        ProgrammaDiProva p;
        p.avvia();
        preparaFile(p);
        const QString cartella = p.percorso("Elenchi/Cartella.lst");
        // A folder bearing the name of a list exists on disk but cannot be read as a file. It
        // stands between two good lists to show that the one after it still opens.
        QVERIFY(QDir().mkpath(cartella));
        p.cornice().stato().slPredefiniti = QStringList{parenti, cartella, amici};
        azione(p.cornice().attiva(), "FPRichiama")->trigger();
        QCOMPARE(p.titoli(), (QStringList{"Parenti.lst", "Amici.lst"}));
        QCOMPARE(p.cornice().stato().slAperti.percorsi(), (QStringList{parenti, amici}));
        QCOMPARE(p.servizio.eccezioni().size(), 1);
        QVERIFY2(p.servizio.eccezioni()[0].contains(QDir::toNativeSeparators(cartella)),
                 qPrintable(p.servizio.eccezioni()[0]));
    }

    void richiamaConUnElencoModificatoEAnnulla() {
        ProgrammaDiProva p;
        p.avvia();
        preparaFile(p);
        TfrmElenchi* tenuto = apri(p, amici);
        tenuto->elenco->marcaModificato();
        p.cornice().stato().slPredefiniti = QStringList{amici, lavoro};
        p.servizio.risposte << R::Annulla;
        p.voce("FPRichiama")->trigger();
        QCOMPARE(p.servizio.domandeDi(Tipo::Messaggio).size(), 1);
        // Amici.lst is open twice now: the kept window and the recalled one. The last
        // previous-window step brings the kept window, at the back, to the front.
        QCOMPARE(p.titoli(), (QStringList{"Amici.lst", "Lavoro.lst", "Amici.lst"}));
        QCOMPARE(p.cornice().attiva(), tenuto);
        QVERIFY(tenuto->elenco->modificato());
        // Two windows show Amici, yet its path is recorded once.
        QCOMPARE(p.cornice().stato().slAperti.percorsi(), (QStringList{amici, lavoro}));
    }

    void avvioConPredefinitiSpariti() {
        ProgrammaDiProva p;
        // Written before avvia(), so that the start finds it. The missing file is dropped from the
        // state, but its line stays in velmora.ini.
        QVERIFY(scriviGrezzo(p.percorso("velmora.ini"), "[Elenchi]\r\nFile1=/non/esiste.lst\r\n"));
        p.avvia();
        QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});
        QVERIFY(p.cornice().stato().slPredefiniti.isEmpty());
        QVERIFY(contenuto(p.percorso("velmora.ini")).contains("File1=/non/esiste.lst"));
    }
};

QTEST_MAIN(TestPredefiniti)
#include "test_predefiniti.moc"

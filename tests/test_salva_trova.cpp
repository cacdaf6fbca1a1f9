/*
 * Drives the list windows through saving, merging and searching, and checks files on disk, titles,
 * selection, modified flag, messages and the paths held in slAperti. Each window test starts its
 * own ProgrammaDiProva and queues on p.servizio the answers that the coming dialogs will get, then
 * triggers an action or shortcut and reads the questions back with domandeDi. The order matters,
 * because a file or text dialog that finds no queued answer counts as cancelled, and several tests
 * rely on that. Two tests need no window: they call Ricerca::trova directly on lines built to be
 * hard to search.
 */
#include "lists/file_elenco.h"
#include "lists/modello_contatti.h"
#include "lists/ricerca.h"
#include "programma_di_prova.h"
#include "sola_lettura.h"

#include <QDir>
#include <QFile>

using Tipo = ServizioCopione::Tipo;
using R = Servizio::Risposta;

// Qt Test runs these private slots as tests, except those ending in _data, which fill the table
// for the slot of the same name. That slot then runs once for each row, and its QFETCH names and
// types must match the columns added.
class TestSalvaTrova : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void salvaNuovoElenco() {
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        // riempi leaves the list unmodified, as the merging tests show, so a test that needs
        // unsaved changes has to call marcaModificato itself.
        riempi(f, {"bianchi 2", "Aldo 1"});
        f->elenco->marcaModificato();
        const QString scelto = p.percorso("Elenchi/NuovoElenco1.lst");
        p.servizio.fileDaSalvare << scelto;
        QTest::keySequence(lista(f), QKeySequence("Shift+F12"));

        // The queued path answers the dialog, but the dialog is recorded as it was proposed, so
        // these checks cover what the user is offered: the list's folder, its provisional title as
        // file name, and the .lst filter, first of four.
        const auto dialoghi = p.servizio.domandeDi(Tipo::Salva);
        QCOMPARE(dialoghi.size(), 1);
        const Servizio::Dialogo& d = dialoghi[0].dialogo;
        QCOMPARE(d.titolo, QStringLiteral("Salva Elenco"));
        QCOMPARE(d.cartella, p.percorso("Elenchi"));
        QCOMPARE(d.nomeFile, p.percorso("Elenchi") + "/NuovoElenco1.lst");
        QCOMPARE(d.filtri,
                 (QStringList{"Elenco contatti (*.lst)", "Documento di testo (*.txt)",
                              "Rubrica vCard (*.vcf)", "Valori separati da virgola (*.csv)"}));
        QCOMPARE(d.indiceFiltro, 1);
        QCOMPARE(d.estensione, QStringLiteral("lst"));

        // Lines are written in the list's order, which ignores case: "Aldo 1" comes before
        // "bianchi 2" although it was added second. Each line ends in \r\n, the last one too.
        QCOMPARE(contenuto(scelto), QByteArray("Aldo 1\r\nbianchi 2\r\n"));
        QCOMPARE(f->windowTitle(), QStringLiteral("NuovoElenco1.lst"));
        // A successful save ties the window to the file: the path becomes the list's own, enters
        // slAperti, and the modified flag drops, which disables FSalva.
        QCOMPARE(f->elenco->nomeFile(), scelto);
        QCOMPARE(p.cornice().stato().slAperti.percorsi(), QStringList{scelto});
        QVERIFY(!f->elenco->modificato());
        QVERIFY(!azione(f, "FSalva")->isEnabled());

        // The file is now open: opening it again is refused.
        apri(p, scelto);
        // Still one window: the path entered slAperti at the save, not at an opening, and that is
        // enough for the refusal.
        QCOMPARE(p.titoli().size(), 1);
        QCOMPARE(testiMessaggi(p.servizio),
                 QStringList{
                     QStringLiteral("Il file \"%1\" è già aperto nell'applicazione.").arg(scelto)});

        // Later saves write to the same file without a dialog.
        f->elenco->contatti->aggiungi("Carlo 3");
        // Marking the list turns FSalva back on, since the save above had disabled it. The dialog
        // count stays at 1 because the list now has a file name.
        f->elenco->marcaModificato();
        azione(f, "FSalva")->trigger();
        QCOMPARE(p.servizio.domandeDi(Tipo::Salva).size(), 1);
        QCOMPARE(contenuto(scelto), QByteArray("Aldo 1\r\nbianchi 2\r\nCarlo 3\r\n"));
    }

    void salvaAnnullato() {
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        riempi(f, {"Aldo 1"});
        f->elenco->marcaModificato();
        // No path is queued, so the dialog is shown and comes back cancelled. Nothing may change
        // then: the list keeps its provisional title, has no file, stays modified and can still be
        // saved, and the folder stays empty.
        azione(f, "FSalva")->trigger();
        QCOMPARE(p.servizio.domandeDi(Tipo::Salva).size(), 1);
        QCOMPARE(f->windowTitle(), QStringLiteral("NuovoElenco1.lst"));
        QVERIFY(f->elenco->nomeFile().isEmpty());
        QVERIFY(f->elenco->modificato());
        QVERIFY(azione(f, "FSalva")->isEnabled());
        QVERIFY(p.cornice().stato().slAperti.isEmpty());
        QCOMPARE(nomiIn(p.percorso("Elenchi")), QStringList{});
    }

    void salvaConNome() {
        ProgrammaDiProva p;
        p.avvia();
        const QString amici = p.percorso("Elenchi/Amici.lst");
        const QString parenti = p.percorso("Elenchi/Parenti.lst");
        // The file is written with bare \n on purpose. The copy saved under the new name has \r\n,
        // so the two byte checks below tell the rewritten copy from the untouched original.
        QVERIFY(scriviGrezzo(amici, "Rossi 1\nverdi 2\n"));
        TfrmElenchi* f = apri(p, amici);
        p.servizio.fileDaSalvare << parenti;
        azione(f, "FSalvaConNome")->trigger();
        const auto d = p.servizio.domandeDi(Tipo::Salva)[0].dialogo;
        // For a list opened from a file, the first "FSalvaConNome" proposes no name, only the
        // folder, unlike the first save of a new list, which proposes its title.
        QCOMPARE(d.nomeFile, QString());
        QCOMPARE(d.cartella, p.percorso("Elenchi"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Parenti.lst"));
        QCOMPARE(contenuto(parenti), QByteArray("Rossi 1\r\nverdi 2\r\n"));
        QCOMPARE(contenuto(amici), QByteArray("Rossi 1\nverdi 2\n"));
        // The new path replaces the old one in slAperti instead of joining it. This is what frees
        // Amici.lst to be opened again further down.
        QCOMPARE(p.cornice().stato().slAperti.percorsi(), QStringList{parenti});
        QVERIFY(!f->elenco->modificato());

        // The dialog proposes the name chosen last time.
        azione(f, "FSalvaConNome")->trigger();
        // This second dialog has no queued answer and is cancelled, yet it is recorded, so the
        // proposed name can be read without saving again.
        QCOMPARE(p.servizio.domandeDi(Tipo::Salva)[1].dialogo.nomeFile, parenti);

        // Amici.lst can be opened again; Parenti.lst cannot.
        apri(p, amici);
        // titoli() gives the active window first, so the list just opened leads. The refused
        // opening of Parenti.lst then leaves the count at 3.
        QCOMPARE(p.titoli(), (QStringList{"Amici.lst", "Parenti.lst", "NuovoElenco1.lst"}));
        apri(p, parenti);
        QCOMPARE(p.titoli().size(), 3);
    }

    void salvaConNomeSulFileDiUnAltroElenco() {
        ProgrammaDiProva p;
        p.avvia();
        const QString amici = p.percorso("Elenchi/Amici.lst");
        QVERIFY(scriviGrezzo(amici, "Rossi 1\r\n"));
        apri(p, amici);
        p.voce("FNElenco")->trigger();
        TfrmElenchi* nuovo = p.cornice().attiva();
        riempi(nuovo, {"Neri 9"});
        p.servizio.fileDaSalvare << amici;
        azione(nuovo, "FSalvaConNome")->trigger();
        // Nothing stops it: the file holds the list saved last, both windows name it.
        QCOMPARE(contenuto(amici), QByteArray("Neri 9\r\n"));
        QCOMPARE(p.cornice().stato().slAperti.percorsi(), (QStringList{amici, amici}));
        QCOMPARE(nuovo->windowTitle(), QStringLiteral("Amici.lst"));
    }

    // Three ways for a write to fail: the file itself is locked, only its folder is, or the folder
    // is gone. Each must end in one reported exception with the list and its changes intact.
    void salvataggioFallito_data() {
        QTest::addColumn<QString>("caso");
        QTest::newRow("file di sola lettura") << "file";
        QTest::newRow("cartella di sola lettura") << "cartella";
        QTest::newRow("cartella cancellata") << "cancellata";
    }
    void salvataggioFallito() {
        QFETCH(QString, caso);
        ProgrammaDiProva p;
        p.avvia();
        const QString cartella = p.percorso("Elenchi/Casa");
        QVERIFY(QDir().mkpath(cartella));
        const QString amici = cartella + "/Amici.lst";
        QVERIFY(scriviGrezzo(amici, "Vecchio 1\r\n"));
        TfrmElenchi* f = apri(p, amici);
        f->elenco->contatti->aggiungi("Nuovo 2");
        f->elenco->marcaModificato();
        // Declared outside the branch so that the lock lasts through both save attempts below.
        // Being a local made after p, it is destroyed before p, even when a failed check returns
        // early.
        std::unique_ptr<SolaLettura> blocco;
        if (caso == "cancellata") {
            QVERIFY(QDir(cartella).removeRecursively());
        } else {
            blocco = std::make_unique<SolaLettura>(caso == "file" ? amici : cartella);
            if (!blocco->attivo())
                QSKIP("impossibile togliere il permesso di scrittura su questa macchina");
        }
        azione(f, "FSalva")->trigger();
        QCOMPARE(p.servizio.eccezioni().size(), 1);
        QVERIFY2(p.servizio.eccezioni()[0].contains(amici), qPrintable(p.servizio.eccezioni()[0]));
        // The flag may drop only once the write has succeeded. If it dropped here, FSalva would be
        // disabled and the added "Nuovo 2" would no longer count as unsaved.
        QVERIFY(f->elenco->modificato());
        QVERIFY(azione(f, "FSalva")->isEnabled());
        QCOMPARE(f->elenco->nomeFile(), amici);
        QCOMPARE(f->windowTitle(), QStringLiteral("Amici.lst"));
        if (caso != "cancellata") {
            // The old bytes must survive whole, without truncation, and the folder listing shows
            // that no other file is left beside Amici.lst. With the folder deleted there is
            // nothing to read, so that case skips both checks.
            QCOMPARE(contenuto(amici), QByteArray("Vecchio 1\r\n"));
            QCOMPARE(nomiIn(cartella), QStringList{"Amici.lst"});
        }

        // Yes to the close question with the write failing keeps the window and its changes.
        p.servizio.risposte << R::Si;
        // The queued Si makes closing try the save again, which fails for the same reason and
        // brings the exceptions to 2. Closing must then stop, or the changes would be lost with
        // the window.
        azione(f, "FChiudi")->trigger();
        QCOMPARE(p.servizio.eccezioni().size(), 2);
        QVERIFY(p.titoli().contains("Amici.lst"));
        QVERIFY(f->elenco->modificato());
    }

    void salvaTutti() {
        ProgrammaDiProva p;
        p.avvia();
        const QString casa = p.percorso("Elenchi/Casa.lst");
        const QString lavoro = p.percorso("Elenchi/Lavoro.lst");
        QVERIFY(scriviGrezzo(casa, "Rossi 1\r\n"));
        // Bare \n marks this file: it is opened but not modified, and a rewrite would turn its
        // ending into \r\n. Finding the same bytes after FSalvaTutti proves that unmodified lists
        // are skipped.
        QVERIFY(scriviGrezzo(lavoro, "Verdi 2\n"));
        TfrmElenchi* nuovo = p.cornice().attiva();
        riempi(nuovo, {"Neri 3"});
        nuovo->elenco->marcaModificato();
        apri(p, lavoro);
        TfrmElenchi* attivo = apri(p, casa);
        attivo->elenco->contatti->aggiungi("Bianchi 4");
        attivo->elenco->marcaModificato();
        const QStringList ordine = p.titoli();
        QCOMPARE(ordine, (QStringList{"Casa.lst", "Lavoro.lst", "NuovoElenco1.lst"}));
        azione(attivo, "FSalvaTutti")->trigger();
        QCOMPARE(contenuto(casa), QByteArray("Bianchi 4\r\nRossi 1\r\n"));
        QCOMPARE(contenuto(lavoro), QByteArray("Verdi 2\n"));
        // Only the list without a file asks for a path. The dialog is cancelled for want of an
        // answer, so that list stays modified, while Casa.lst is saved all the same.
        QCOMPARE(p.servizio.domandeDi(Tipo::Salva).size(), 1);
        QCOMPARE(p.servizio.domandeDi(Tipo::Salva)[0].dialogo.nomeFile,
                 p.percorso("Elenchi") + "/NuovoElenco1.lst");
        QVERIFY(nuovo->elenco->modificato());
        // Saving has to visit the other windows, so the order and the active window are compared
        // with those before it: the user must end up where they started.
        QCOMPARE(p.titoli(), ordine);
        QCOMPARE(p.cornice().attiva(), attivo);
        QVERIFY(testiMessaggi(p.servizio).isEmpty());
    }

    void salvaTuttiSiFermaAlPrimoErrore() {
        ProgrammaDiProva p;
        p.avvia();
        // Closes the window opened at start, so that only the three made below exist and Casa.lst,
        // the first of them, is the rearmost.
        p.voce("FChiudiTutti")->trigger();
        const QString cartella = p.percorso("Elenchi/Sparita");
        QVERIFY(QDir().mkpath(cartella));
        const QString casa = cartella + "/Casa.lst";
        QVERIFY(scriviGrezzo(casa, "Rossi 1\r\n"));
        TfrmElenchi* rotto = apri(p, casa);
        rotto->elenco->marcaModificato();
        p.voce("FNElenco")->trigger();
        TfrmElenchi* nuovo = p.cornice().attiva();
        riempi(nuovo, {"Neri 3"});
        nuovo->elenco->marcaModificato();
        p.voce("FNElenco")->trigger();
        QVERIFY(QDir(cartella).removeRecursively());
        // Visited: the active new list, Casa.lst from the back (it fails), never the other.
        azione(p.cornice().attiva(), "FSalvaTutti")->trigger();
        QCOMPARE(p.servizio.eccezioni().size(), 1);
        QVERIFY(p.servizio.eccezioni()[0].contains(casa));
        // After an error the failing window is left active instead of going back to the starting
        // one. No save dialog appeared, which shows that the loop stopped before reaching the
        // other new list.
        QCOMPARE(p.cornice().attiva(), rotto);
        QVERIFY(p.servizio.domandeDi(Tipo::Salva).isEmpty());
        QVERIFY(nuovo->elenco->modificato());
        QVERIFY(rotto->elenco->modificato());
    }

    // The list starts with "Rossi 1" and "Bianchi 4". Duplicates are found ignoring case and the
    // spelling already in the list stays: "ROSSI 1" adds nothing. Empty lines are dropped, and a
    // line of 125 characters is cut to 120 and counted as one new contact.
    void incorpora_data() {
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<QStringList>("attese");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("tre nuovi, due già presenti")
            << QByteArray("Verdi 2\r\nROSSI 1\r\nNeri 3\r\nbianchi 4\r\nGialli 5\r\n")
            << QStringList{"Bianchi 4", "Gialli 5", "Neri 3", "Rossi 1", "Verdi 2"}
            << "3 nuovi contatti aggiunti all'elenco.";
        QTest::newRow("tutti già presenti")
            << QByteArray("rossi 1\r\nBIANCHI 4\r\n") << QStringList{"Bianchi 4", "Rossi 1"}
            << "Nessun nuovo contatto aggiunto all'elenco.";
        QTest::newRow("vuote e lunghe") << QByteArray("\r\n" + QByteArray(125, 'z') + "\r\n\r\n")
                                        << QStringList{"Bianchi 4", "Rossi 1", QString(120, 'z')}
                                        << "1 nuovi contatti aggiunti all'elenco.";
        QTest::newRow("file vuoto") << QByteArray() << QStringList{"Bianchi 4", "Rossi 1"}
                                    << "Nessun nuovo contatto aggiunto all'elenco.";
    }
    void incorpora() {
        QFETCH(QByteArray, byte);
        QFETCH(QStringList, attese);
        QFETCH(QString, messaggio);
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        riempi(f, {"Rossi 1", "Bianchi 4"});
        // Selects the second line, so that finding the first one selected afterwards shows that
        // merging moved the selection. It moves even when nothing was added.
        f->elenco->seleziona(1);
        const QString altro = p.percorso("Elenchi/Altro.lst");
        const QString secondo = p.percorso("Elenchi/Secondo.lst");
        QVERIFY(scriviGrezzo(altro, byte));
        QVERIFY(scriviGrezzo(secondo, "Secondo 9\r\n"));
        // Two files are offered but only the first is merged: "Secondo 9" appears in none of the
        // expected lists.
        p.servizio.fileDaAprire << QStringList{altro, secondo};
        QTest::keySequence(lista(f), QKeySequence("Ctrl+I"));
        QCOMPARE(p.servizio.domandeDi(Tipo::Apri)[0].dialogo.titolo,
                 QStringLiteral("Incorpora Elenco"));
        QCOMPARE(f->elenco->contatti->righe(), attese);
        QCOMPARE(testiMessaggi(p.servizio), QStringList{messaggio});
        // The list starts with two contacts, so more than two means that something was added. A
        // merge that adds nothing must not mark the list as modified.
        QCOMPARE(f->elenco->modificato(), attese.size() > 2);
        QCOMPARE(selezionato(f), attese.first());
        QCOMPARE(p.cornice().testoStato(),
                 QStringLiteral("%1 contatti in elenco").arg(attese.size()));
        QCOMPARE(f->windowTitle(), QStringLiteral("NuovoElenco1.lst"));
        // A merged file is only read: it does not become the list's file and is not registered as
        // open.
        QVERIFY(p.cornice().stato().slAperti.isEmpty());
    }

    void incorporaIlleggibile() {
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        riempi(f, {"Rossi 1"});
        p.servizio.fileDaAprire << QStringList{p.percorso("Elenchi/Manca.lst")};
        azione(f, "FIncorpora")->trigger();
        // The queued file does not exist. The failure is reported once, and the list is neither
        // changed nor marked.
        QCOMPARE(p.servizio.eccezioni().size(), 1);
        QCOMPARE(f->elenco->contatti->righe(), QStringList{"Rossi 1"});
        QVERIFY(!f->elenco->modificato());
    }

    void trova_data() {
        QTest::addColumn<int>("selezionata");
        QTest::addColumn<bool>("successivo");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("attesa");
        QTest::addColumn<QStringList>("messaggi");
        const QString nonPresente =
            "Ricerca completata. L'elemento \"%1\" non è presente nell'elenco.";
        const QString nessuna = "Nessuna occorrenza successiva dell'elemento cercato.";
        QTest::newRow("maiuscole") << -1 << false << "ROSSI"
                                   << "Maria Rossi 06 1" << QStringList{};
        QTest::newRow("due lettere in mezzo") << -1 << false << "ar"
                                              << "Carla Bianchi 2" << QStringList{};
        QTest::newRow("accenti") << -1 << false << "NICCOLÒ"
                                 << "niccolò verdi 3" << QStringList{};
        QTest::newRow("dalla prima anche se selezionata un'altra")
            << 3 << false << "i"
            << "Carla Bianchi 2" << QStringList{};
        QTest::newRow("non presente, testo come scritto")
            << 1 << false << "Xyz"
            << "Maria Rossi 06 1" << QStringList{nonPresente.arg("Xyz")};
        QTest::newRow("successivo dopo la selezionata") << 1 << true << "ROSSI"
                                                        << "Rossi Paolo 4" << QStringList{};
        QTest::newRow("successivo senza selezione") << -1 << true << "rossi"
                                                    << "Maria Rossi 06 1" << QStringList{};
        QTest::newRow("successivo non ricomincia") << 3 << true << "rossi"
                                                   << "Rossi Paolo 4" << QStringList{nessuna};
    }
    void trova() {
        QFETCH(int, selezionata);
        QFETCH(bool, successivo);
        QFETCH(QString, testo);
        QFETCH(QString, attesa);
        QFETCH(QStringList, messaggi);
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        riempi(f, {"Carla Bianchi 2", "Maria Rossi 06 1", "niccolò verdi 3", "Rossi Paolo 4"});
        f->elenco->seleziona(selezionata);
        if (successivo) {
            // Gives the list a text to go on with, as F3 has no dialog of its own when one is set.
            // This search can itself move the selection, so the row's starting line is selected
            // again before the key is pressed.
            f->elenco->trovaDaCapo(testo.toLower());
            f->elenco->seleziona(selezionata);
        } else
            p.servizio.testi << std::optional<QString>(testo);
        QTest::keySequence(lista(f), QKeySequence(successivo ? "F3" : "Ctrl+T"));
        QCOMPARE(selezionato(f), attesa);
        QCOMPARE(testiMessaggi(p.servizio), messaggi);
        // The text is kept in lower case, although the "not present" message quotes it as typed:
        // "Xyz" is stored as "xyz".
        QCOMPARE(f->elenco->TestoCercato, testo.toLower());
        QVERIFY(!f->elenco->modificato());
        if (!successivo) {
            QCOMPARE(p.servizio.domandeDi(Tipo::Input)[0].titolo, QStringLiteral("Trova contatto"));
            QCOMPARE(p.servizio.domandeDi(Tipo::Input)[0].testo, QStringLiteral("Testo:"));
        }
    }

    // A line far longer than any contact is searched another way: the same answers.
    void trovaInUnaRigaLunghissima_data() {
        // The rows are costly for a plain search that restarts at each position. With 119 "a" and
        // a "b" against 200000 "a", almost every start matches 119 characters before failing. In
        // the "ababac" rows, after reading "ababab" the last "abab" must be kept as a possible
        // beginning, or the match at the end would be missed.
        QTest::addColumn<QString>("riga");
        QTest::addColumn<QString>("cercato");
        QTest::addColumn<bool>("trovato");
        const qsizetype n = 200000;
        const QString aaa(n, QLatin1Char('a'));
        QTest::newRow("in fondo") << aaa + "aab"
                                  << "aaab" << true;
        QTest::newRow("diverso solo all'ultimo")
            << aaa << QString(119, QLatin1Char('a')) + "b" << false;
        QTest::newRow("bordi che si sovrappongono") << QString("abab").repeated(n / 4) + "abac"
                                                    << "ababac" << true;
        QTest::newRow("bordi, assente") << QString("abab").repeated(n / 4) << "ababac" << false;
        QTest::newRow("maiuscole e accenti") << aaa + "NICCOLÒ" + aaa << "niccolò" << true;
        QTest::newRow("in testa") << "Rossi" + aaa << "rossi" << true;
    }
    void trovaInUnaRigaLunghissima() {
        QFETCH(QString, riga);
        QFETCH(QString, cercato);
        QFETCH(bool, trovato);
        const QStringList righe{"Bianchi 1", riga, "Verdi 3"};
        QCOMPARE(Ricerca::trova(righe, Ricerca::minuscolo(cercato)), trovato ? 1 : -1);
        // The third argument is the line to start from. Starting at 2 leaves only "Verdi 3", so
        // the long line at index 1 must not be found.
        QCOMPARE(Ricerca::trova(righe, Ricerca::minuscolo(cercato), 2), -1);
    }

    // Lines of one byte a character are searched eight bytes at a time for the first
    // letter, in either case; the same answers as in UTF-16, wherever the text stands.
    void trovaNelleDueForme_data() {
        QTest::addColumn<QString>("riga");
        QTest::addColumn<QString>("cercato");
        QTest::addColumn<bool>("trovato");
        const QString base = QStringLiteral("xxxxxxxxxxxxxxxxxxxxxxxx");
        // Moves "VeR" through the 24 characters, from position 0 to 21. This covers each offset
        // within a group of eight, matches that straddle two groups, such as 6 to 8, and one that
        // ends on the last character.
        for (int posto = 0; posto + 3 <= base.size(); ++posto)
            QTest::newRow(qPrintable(QStringLiteral("al posto %1").arg(posto)))
                << QString(base).replace(posto, 3, QStringLiteral("VeR")) << "ver" << true;
        // False starts come first: eight "v", then "Ve" followed by another "V". The real match
        // begins at index 10, so the search must go on after a first letter that leads nowhere.
        QTest::newRow("iniziale ripetuta prima del testo") << "vvvvvvvvVeVERDI 3"
                                                           << "verdi" << true;
        QTest::newRow("solo l'iniziale, più volte") << "v v v v v v v v v v"
                                                    << "ve" << false;
        QTest::newRow("iniziale accentata maiuscola") << "Rossi Martina ÈLIA 3"
                                                      << "èlia" << true;
        QTest::newRow("più lungo della riga") << "Rossi 1"
                                              << "rossi 12" << false;
        // The line has 20 characters, so "z" stands in the four left over after two groups of
        // eight.
        QTest::newRow("all'ultimo carattere") << "0123456789012345678z"
                                              << "z" << true;
        QTest::newRow("una lettera oltre Latin-1") << "Wałęsa Lech 3"
                                                   << "wałęsa" << true;
        QTest::newRow("un solo carattere, assente") << "Rossi Mario 333 1234567"
                                                    << "z" << false;
    }
    void trovaNelleDueForme() {
        QFETCH(QString, riga);
        QFETCH(QString, cercato);
        QFETCH(bool, trovato);
        // The form belongs to the whole list: a single line beyond Latin-1 puts all its lines in
        // UTF-16. Adding "Nero 3" and then "Łucja 4" therefore searches the same line in both
        // forms, except for "Wałęsa", which is in UTF-16 both times.
        for (const QString& altra : {QStringLiteral("Nero 3"), QStringLiteral("Łucja 4")}) {
            const RigheContatti righe(QStringList{"Bianchi 1", riga, altra});
            QCOMPARE(righe.inUnByte(),
                     RigaContatto(riga).inUnByte() && RigaContatto(altra).inUnByte());
            QCOMPARE(Ricerca::trova(righe, Ricerca::minuscolo(cercato)), trovato ? 1 : -1);
        }
    }

    void trovaAnnullatoPoiF3() {
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        riempi(f, {"Rossi 1"});
        f->elenco->trovaDaCapo("rossi");
        // No text is queued, so the dialog is cancelled, and that also forgets the earlier
        // "rossi". With nothing to go on with, MSuccessivo has to ask again, hence two Input
        // dialogs.
        azione(f, "MTrova")->trigger();
        QVERIFY(f->elenco->TestoCercato.isEmpty());
        azione(f, "MSuccessivo")->trigger();
        QCOMPARE(p.servizio.domandeDi(Tipo::Input).size(), 2);
    }

    void trovaInPiuElenchi_data() {
        // X is active, Y and Z behind it in that order.
        QTest::addColumn<QStringList>("conTesto");
        QTest::addColumn<QString>("attiva");
        // The active window stays in front if it has the text; otherwise the rearmost window that
        // has it comes forward. With the text in Y and Z, Z wins; with Y and X, X does.
        QTest::newRow("solo Y") << QStringList{"Y"} << "Y";
        QTest::newRow("Y e Z") << QStringList{"Y", "Z"} << "Z";
        QTest::newRow("Y e X") << QStringList{"Y", "X"} << "X";
        QTest::newRow("da nessuna parte") << QStringList{} << "X";
        QTest::newRow("in tutte") << QStringList{"X", "Y", "Z"} << "X";
    }
    void trovaInPiuElenchi() {
        QFETCH(QStringList, conTesto);
        QFETCH(QString, attiva);
        ProgrammaDiProva p;
        p.avvia();
        p.finestreFinoA(3);
        const QStringList nomi{"X", "Y", "Z"};
        QMap<QString, TfrmElenchi*> finestre;
        for (int i = 0; i < 3; ++i) {
            TfrmElenchi* f = p.cornice().figli()[i];
            finestre[nomi[i]] = f;
            riempi(f, {"Aldo 1", "Bianchi 2"});
            if (conTesto.contains(nomi[i]))
                f->elenco->contatti->aggiungi("Zeta Màrio 9");
            // Starts from the last line, so that a list without the text visibly moves to its
            // first line, "Aldo 1". This differs from the search in one list, which leaves the
            // selection alone when nothing is found.
            f->elenco->seleziona(f->elenco->contatti->conta() - 1);
        }
        const QStringList ordine = p.titoli();
        p.servizio.testi << std::optional<QString>("MÀRIO");
        QTest::keySequence(lista(finestre["X"]), QKeySequence("Ctrl+Shift+T"));
        QCOMPARE(p.cornice().attiva(), finestre[attiva]);
        QCOMPARE(p.servizio.domandeDi(Tipo::Input)[0].titolo,
                 QStringLiteral("Trova in più elenchi"));
        for (const QString& n : nomi) {
            QCOMPARE(selezionato(finestre[n]), conTesto.contains(n) ? "Zeta Màrio 9" : "Aldo 1");
            // Each list remembers the text, whether it contains it or not, so F3 works in any of
            // them afterwards. Here the "not present" message quotes the lower-case form, unlike
            // the search in one list.
            QCOMPARE(finestre[n]->elenco->TestoCercato, QStringLiteral("màrio"));
        }
        QCOMPARE(testiMessaggi(p.servizio),
                 conTesto.isEmpty() ? QStringList{"Ricerca completata. L'elemento \"màrio\" non è "
                                                  "presente negli elenchi correnti."}
                                    : QStringList{});
        QCOMPARE(p.cornice().testoStato(),
                 QStringLiteral("%1 contatti in elenco").arg(conTesto.contains(attiva) ? 3 : 2));
        // The cyclic order of the windows is kept.
        QStringList ruotato = p.titoli();
        // Bringing a window forward may only rotate the order, not shuffle it. If Z is active the
        // titles read Z, X, Y; turning them until X leads must give back X, Y, Z.
        while (ruotato.first() != ordine.first())
            ruotato.append(ruotato.takeFirst());
        QCOMPARE(ruotato, ordine);
        QVERIFY(p.cornice().stato().TestoTrovaTutti.isEmpty());

        // F3 then goes on from the selected line of the active list.
        azione(p.cornice().attiva(), "MSuccessivo")->trigger();
        // Still the one dialog of the search itself: F3 found the text remembered by the active
        // list and did not ask for it.
        QVERIFY(p.servizio.domandeDi(Tipo::Input).size() == 1);
    }

    void trovaInUnSoloElenco() {
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        riempi(f, {"Aldo 1", "Bianchi 2"});
        p.servizio.testi << std::optional<QString>("bian");
        // With a single window the search in several lists still works, selecting the match in
        // that window and leaving it active.
        azione(f, "MTrovaTutti")->trigger();
        QCOMPARE(p.cornice().attiva(), f);
        QCOMPARE(selezionato(f), QStringLiteral("Bianchi 2"));
    }
};

QTEST_MAIN(TestSalvaTrova)
#include "test_salva_trova.moc"

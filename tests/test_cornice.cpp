/*
 * Runs the program through ProgrammaDiProva and checks what a user would see: window titles,
 * status text, menus, questions and the settings file. A test that needs the program builds a
 * fresh one, calls avvia(), sets up windows and lines, queues answers in p.servizio, triggers an
 * action or key, then reads back titoli(), testoStato() and the questions recorded by type.
 * Answers must be queued before the trigger, since the question is asked while the action runs. A
 * slot ending in _data supplies rows, and Qt Test runs its namesake once per row. Tiling, screen
 * placement and the stored geometry are also tested directly, without a running program.
 */
#include "frame/geometria_cornice.h"
#include "frame/passi_impostazioni.h"
#include "lists/modello_contatti.h"
#include "platform/file/file_profilo.h"
#include "platform/servizio/errore.h"
#include "platform/servizio/indirizzo_web.h"
#include "programma_di_prova.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QSignalSpy>
#include <QTextBrowser>
#include <sys/stat.h>

using Tipo = ServizioCopione::Tipo;
using R = Servizio::Risposta;

// The tests share no member data: what one leaves open, copied or written goes away with its own
// local objects, so a new test can be placed anywhere among them.
class TestCornice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void primoAvvioInCartellaVuota() {
        ProgrammaDiProva p;
        p.avvia();
        for (const char* sotto : {"Appunti", "Elenchi", "Suoni"})
            QVERIFY2(QFileInfo(p.percorso(sotto)).isDir(), sotto);
        // The file is compared byte for byte, so section order, CRLF line ends and the sixteen
        // blank entries File1= to File16= are all fixed here. There is no [Cornice] section at
        // this point; geometriaNelFile shows that it is written only once the frame's geometry
        // differs from the initial one.
        QByteArray atteso = "[Elenchi]\r\n[Promemoria]\r\n[Recenti]\r\n";
        for (int k = 1; k <= 16; ++k)
            atteso += "File" + QByteArray::number(k) + "=\r\n";
        QCOMPARE(contenuto(p.percorso("velmora.ini")), atteso);
        QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});
        // The maximised list window's title shows in the frame's.
        QCOMPARE(p.cornice().windowTitle(), QStringLiteral("Velmora - [NuovoElenco1.lst]"));
        QCOMPARE(p.cornice().testoStato(), QStringLiteral("0 contatti in elenco"));
        // "Modifica" is on the bar only because a list window is active;
        // barraDeiMenuSegueLaFinestraAttiva checks that it goes with the last window.
        QCOMPARE(p.barraDeiMenu(), (QStringList{"File", "Modifica", "Fi&nestra", "Aiuto"}));
        QVERIFY(p.cornice().attiva()->isMaximized());
        // A new list has no changes yet, so there is nothing to save, although its title already
        // looks like a file name.
        QVERIFY(!azione(p.cornice().attiva(), "FSalva")->isEnabled());
        QVERIFY(p.servizio.domande.isEmpty());
        // The system reports the current directory with symbolic links resolved, so the temporary
        // folder's path must be resolved too, or the two could differ where that folder is reached
        // through a link.
        QCOMPARE(QDir::currentPath(), QDir(p.cartella.path()).canonicalPath());
    }

    // Each row is an item's object name, its text, shortcut and visibility. An empty shortcut
    // string gives an empty QKeySequence, which equals the shortcut of an action that has none.
    // Four commands are hidden and without keys here, while the list window's items of the same
    // names, or MTrovaTutti for FTrovaTutti, are visible.
    void vociDellaCornice_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QKeySequence>("scorciatoia");
        QTest::addColumn<bool>("mostrata");
        auto riga = [](const char* n, const char* t, const char* s, bool v) {
            QTest::newRow(n) << QString(n) << QString::fromUtf8(t) << QKeySequence(QString(s)) << v;
        };
        riga("FNElenco", "Elenco", "Ctrl+E", true);
        riga("FNAppunto", "Appunto di testo", "Ctrl+A", true);
        riga("FNPromemoria", "Promemoria...", "Ctrl+P", true);
        riga("FApriElenco", "Apri elenco...", "Ctrl+F12", true);
        riga("FApriAppunti", "Apri appunti...", "Ctrl+F11", true);
        riga("FSalvaTutti", "Salva tutti", "", false);
        riga("FTrovaTutti", "Trova tutti", "", false);
        riga("FPConfigurazione", "Salva elenchi come predefiniti", "", false);
        riga("FPRichiama", "Richiama elenchi predefiniti", "Shift+R", true);
        riga("FPGestisci", "Gestisci &promemoria...", "Ctrl+G", true);
        riga("FChiudiTutti", "Chiudi &tutti", "", false);
        riga("FEsci", "&Esci", "Ctrl+W", true);
        riga("NSovrapponi", "Sovrapponi", "", true);
        riga("NAOrizzontale", "In &orizzontale", "", true);
        riga("NAVerticale", "In &verticale", "", true);
        riga("AGuida", "Guida in linea", "F1", true);
        riga("AVisita", "Visita il sito web dell'autore", "", true);
        riga("AInformazioni", "Informazioni su Velmora", "", true);
        riga("FNuovi", "Nuovo", "", true);
        riga("FRecenti", "Appunti &recenti", "", true);
        riga("FPreferenze", "Pre&ferenze", "", true);
        riga("NAffianca", "Affianca", "", true);
    }
    void vociDellaCornice() {
        QFETCH(QString, nome);
        QFETCH(QString, testo);
        QFETCH(QKeySequence, scorciatoia);
        QFETCH(bool, mostrata);
        ProgrammaDiProva p;
        p.avvia();
        // The list windows hang below the frame and reuse names such as FNElenco and FEsci, so a
        // recursive search could return a window's action. Looking at direct children only keeps
        // the test on the frame's own.
        QAction* voce = p.cornice().findChild<QAction*>(nome, Qt::FindDirectChildrenOnly);
        // A name that belongs to a submenu has its text and visibility on the action that opens
        // the submenu, so that action takes the place of whatever the first search gave.
        if (auto* sottomenu = p.dellaCornice<QMenuBar>("mmMenu")->findChild<QMenu*>(nome))
            voce = sottomenu->menuAction();
        // Stops here on an unknown name, before the pointer is used below.
        QVERIFY2(voce, qPrintable(nome));
        QCOMPARE(voce->text(), testo);
        QCOMPARE(voce->shortcut(), scorciatoia);
        QCOMPARE(voce->isVisible(), mostrata);
    }

    // The last column is the state just after the start, with an empty list and nothing copied.
    // That is why the editing items, both the M ones and their C twins, are all disabled, while
    // the file commands other than FSalva are enabled. A change to the starting state would alter
    // this column.
    void vociDellaFinestra_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QKeySequence>("scorciatoia");
        QTest::addColumn<bool>("mostrata");
        QTest::addColumn<bool>("abilitata");
        auto riga = [](const char* n, const char* t, const char* s, bool v, bool a) {
            QTest::newRow(n) << QString(n) << QString::fromUtf8(t) << QKeySequence(QString(s)) << v
                             << a;
        };
        riga("FNContatto", "Contatto...", "Ctrl+N", true, true);
        riga("FNElenco", "Elenco", "Ctrl+E", true, true);
        riga("FNAppunto", "Appunto di testo", "Ctrl+A", true, true);
        riga("FNPromemoria", "Promemoria...", "Ctrl+P", true, true);
        riga("FApriElenco", "Apri elenco...", "Ctrl+F12", true, true);
        riga("FApriAppunti", "Apri appunti...", "Ctrl+F11", true, true);
        riga("FIncorpora", "Incorpora elenco...", "Ctrl+I", true, true);
        riga("FSalva", "Salva", "Shift+F12", true, false);
        riga("FSalvaConNome", "Sal&va con nome...", "Ctrl+Shift+F12", true, true);
        riga("FSalvaTutti", "Salva tutti", "", true, true);
        riga("FPConfigurazione", "Salva elenchi come predefiniti", "Shift+S", true, true);
        riga("FPRichiama", "Richiama elenchi predefiniti", "Shift+R", true, true);
        riga("FPGestisci", "Gestisci &promemoria...", "Ctrl+G", true, true);
        riga("FChiudi", "Chiudi", "", true, true);
        riga("FChiudiTutti", "Chiudi &tutti", "", true, true);
        riga("FEsci", "&Esci", "Ctrl+W", true, true);
        riga("MTaglia", "Taglia", "Ctrl+X", true, false);
        riga("MCopia", "Copia", "Ctrl+C", true, false);
        riga("MIncolla", "Incolla", "Ctrl+V", true, false);
        riga("MCancella", "Cance&lla", "Del", true, false);
        riga("MCancellaTutti", "Cancella tutti", "Shift+Del", true, false);
        riga("MTrova", "Trova contatto...", "Ctrl+T", true, false);
        riga("MSuccessivo", "Trova &successivo", "F3", true, false);
        // These keys belong to the window's item, but scorciatoie expects them to fire the frame's
        // FTrovaTutti, which has no shortcut of its own. The window's action therefore has to pass
        // the command on.
        riga("MTrovaTutti", "Trova in più elenchi...", "Ctrl+Shift+T", true, false);
        riga("MModifica", "Modifica contatto...", "F2", true, false);
        riga("MCopiaTutti", "Copia tutti", "", true, false);
        riga("CTaglia", "Taglia", "", true, false);
        riga("CCopia", "Copia", "", true, false);
        riga("CIncolla", "Incolla", "", true, false);
        riga("CCancella", "Cance&lla", "", true, false);
        riga("CModifica", "Modifica contatto...", "", true, false);
        riga("CMail", "Invia &eMail", "", true, false);
        riga("CNote", "Visualizza note", "", true, false);
        riga("CModificato", "Modificato", "", false, false);
    }
    void vociDellaFinestra() {
        QFETCH(QString, nome);
        QFETCH(QString, testo);
        QFETCH(QKeySequence, scorciatoia);
        QFETCH(bool, mostrata);
        QFETCH(bool, abilitata);
        ProgrammaDiProva p;
        p.avvia();
        // The search is recursive but starts at the active window, so it cannot pick up the
        // frame's item of the same name.
        auto* voce = p.cornice().attiva()->findChild<QAction*>(nome);
        QVERIFY2(voce, qPrintable(nome));
        QCOMPARE(voce->text(), testo);
        QCOMPARE(voce->shortcut(), scorciatoia);
        QCOMPARE(voce->isVisible(), mostrata);
        QCOMPARE(voce->isEnabled(), abilitata);
    }

    void barraDeiMenuSegueLaFinestraAttiva() {
        ProgrammaDiProva p;
        p.avvia();
        p.finestreFinoA(2);
        // Both the frame and the window have a menu titled "File", so the texts would not tell
        // them apart. Comparing the action pointers shows whose menu is on the bar.
        QCOMPARE(p.dellaCornice<QMenuBar>("mmMenu")->actions().first(),
                 menu(p.cornice().attiva(), "MenuFile")->menuAction());
        // The frame's FChiudiTutti is hidden, yet trigger() still runs it, which lets the tests
        // close all the windows without going through one of them.
        p.voce("FChiudiTutti")->trigger();
        QCOMPARE(p.barraDeiMenu(), (QStringList{"File", "Fi&nestra", "Aiuto"}));
        QCOMPARE(p.dellaCornice<QMenuBar>("mmMenu")->actions().first(),
                 p.dellaCornice<QMenu>("MenuFile")->menuAction());
        QCOMPARE(p.cornice().testoStato(), QStringLiteral("Nessun elenco"));
    }

    // The rows cross the two conditions of the rule, lines in the list and something copied, so
    // that neither can stand in for the other.
    void regolaDelMenuModifica_data() {
        QTest::addColumn<int>("righe");
        QTest::addColumn<bool>("copiati");
        QTest::newRow("vuoto, nulla copiato") << 0 << false;
        QTest::newRow("vuoto, copiati") << 0 << true;
        QTest::newRow("righe, nulla copiato") << 2 << false;
        QTest::newRow("righe e copiati") << 1 << true;
    }
    void regolaDelMenuModifica() {
        QFETCH(int, righe);
        QFETCH(bool, copiati);
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        for (int i = 0; i < righe; ++i)
            f->elenco->contatti->aggiungi(QString::number(i));
        // The copied lines are put straight into the shared state, past the copy command, so
        // copiatiCambiati() has to be called by hand for the windows to learn of them.
        if (copiati)
            p.cornice().stato().slCopiati << "Rossi 1";
        p.cornice().copiatiCambiati();
        // Emitting the signal does what opening the menu would do to its items, without showing
        // it.
        Q_EMIT menu(f, "MenuModifica")->aboutToShow();
        // "Annulla" and its separator first; the rule holds for the items after them.
        const QList<QAction*> voci = menu(f, "MenuModifica")->actions();
        QCOMPARE(voci[0], azione(f, "MAnnulla"));
        QVERIFY(voci[1]->isSeparator());
        // The lines were added directly to the list and not by a command, so there is nothing to
        // undo even in the rows that have some.
        QVERIFY(!azione(f, "MAnnulla")->isEnabled());
        // "Incolla" depends on the copied lines alone and the others on the window's own lines.
        // With 2 lines and nothing copied, all of them are enabled but "Incolla"; with 0 lines and
        // something copied, only "Incolla" is.
        for (QAction* a : voci.mid(2))
            QCOMPARE(a->isEnabled(), a == azione(f, "MIncolla") ? copiati : righe > 0);
        // The context menu opens on this signal and its items are brought up to date then. hide()
        // is reached only if the handler returns with the menu still open, so the menu must not be
        // shown in a blocking call.
        Q_EMIT lista(f)->customContextMenuRequested(QPoint(1, 1));
        menu(f, "pmMenu")->hide();
        for (QAction* a : {azione(f, "CTaglia"), azione(f, "CCopia"), azione(f, "CCancella"),
                           azione(f, "CModifica")})
            QCOMPARE(a->isEnabled(), righe > 0);
        QCOMPARE(azione(f, "CIncolla")->isEnabled(), copiati);
        QVERIFY(!azione(f, "CMail")->isEnabled());
        QVERIFY(!azione(f, "CNote")->isEnabled());
        QVERIFY(!azione(f, "CModificato")->isVisible());
    }

    // The rule holds after every change, without any menu being opened: in the window
    // that changed and in the others, whose "Incolla" follows the program's clipboard.
    void regolaSempreAttuale_data() {
        // The expected line counts are those after the step, starting from one line in the first
        // window and none in the second. Cutting leaves 0 and 0 with something copied; pasting
        // leaves 1 and 1; clearing leaves 0 and 0 with nothing copied, as deleting does not fill
        // the copied lines.
        QTest::addColumn<QString>("passo");
        QTest::addColumn<int>("righeAttesePrima");
        QTest::addColumn<int>("righeAtteseSeconda");
        QTest::addColumn<bool>("copiatiAttesi");
        QTest::newRow("copia nella prima") << "copia" << 1 << 0 << true;
        QTest::newRow("taglia l'ultima della prima") << "taglia" << 0 << 0 << true;
        QTest::newRow("incolla nella seconda") << "incolla" << 1 << 1 << true;
        QTest::newRow("cancella tutti nella prima") << "cancellaTutti" << 0 << 0 << false;
    }
    void regolaSempreAttuale() {
        QFETCH(QString, passo);
        QFETCH(int, righeAttesePrima);
        QFETCH(int, righeAtteseSeconda);
        QFETCH(bool, copiatiAttesi);
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* prima = p.cornice().attiva();
        prima->elenco->contatti->aggiungi("Rossi 1");
        // Copying and cutting work on the selected line, so it is selected before the second
        // window opens and becomes the active one. The first window's actions are then triggered
        // while it is in the background.
        prima->elenco->seleziona(0);
        p.finestreFinoA(2);
        TfrmElenchi* seconda = p.cornice().attiva();
        if (passo == "incolla") {
            azione(prima, "MCopia")->trigger();
            azione(seconda, "MIncolla")->trigger();
        } else if (passo == "copia") {
            azione(prima, "MCopia")->trigger();
        } else if (passo == "taglia") {
            azione(prima, "MTaglia")->trigger();
        } else {
            // Clearing a whole list asks for confirmation, and the answer has to be waiting before
            // the command starts.
            p.servizio.risposte << Servizio::Risposta::Si;
            azione(prima, "MCancellaTutti")->trigger();
        }
        // Both windows go through the same checks, each with its own line count. After "incolla"
        // the first still has 1 line and no undo, as copying changed nothing there, while the
        // second has 1 line and can undo. "Incolla" must agree in both, because the copied lines
        // are shared.
        for (auto [f, righe] :
             {std::pair{prima, righeAttesePrima}, {seconda, righeAtteseSeconda}}) {
            QCOMPARE(f->elenco->contatti->conta(), righe);
            // "Annulla" where a command changed the lines.
            const bool cambiata =
                f == prima ? passo == "taglia" || passo == "cancellaTutti" : passo == "incolla";
            QCOMPARE(azione(f, "MAnnulla")->isEnabled(), cambiata);
            for (QAction* a : menu(f, "MenuModifica")->actions().mid(2))
                QCOMPARE(a->isEnabled(), a == azione(f, "MIncolla") ? copiatiAttesi : righe > 0);
            for (QAction* a : {azione(f, "CTaglia"), azione(f, "CCopia"), azione(f, "CCancella"),
                               azione(f, "CModifica")})
                QCOMPARE(a->isEnabled(), righe > 0);
            QCOMPARE(azione(f, "CIncolla")->isEnabled(), copiatiAttesi);
        }
    }

    // Real key presses through Qt's shortcut map, with the list box holding the focus.
    void scorciatoie_data() {
        QTest::addColumn<QKeySequence>("tasto");
        QTest::addColumn<QString>("voce");
        QTest::addColumn<bool>("dellaFinestra");
        QTest::addColumn<int>("righe");
        QTest::addColumn<bool>("copiati");
        QTest::addColumn<bool>("agisce");
        // The flag after the item name says whose action is watched, the window's or the frame's.
        // The last one says whether the key must have an effect.
        auto riga = [](const char* nome, const char* tasto, const char* voce, bool f, int righe,
                       bool copiati, bool agisce) {
            QTest::newRow(nome) << QKeySequence(QString(tasto)) << QString(voce) << f << righe
                                << copiati << agisce;
        };
        riga("Ctrl+N", "Ctrl+N", "FNContatto", true, 0, false, true);
        riga("Ctrl+E", "Ctrl+E", "FNElenco", false, 0, false, true);
        riga("Ctrl+A", "Ctrl+A", "FNAppunto", false, 0, false, true);
        riga("Ctrl+P", "Ctrl+P", "FNPromemoria", false, 0, false, true);
        riga("Ctrl+F12", "Ctrl+F12", "FApriElenco", false, 0, false, true);
        riga("Ctrl+F11", "Ctrl+F11", "FApriAppunti", false, 0, false, true);
        riga("Ctrl+I", "Ctrl+I", "FIncorpora", true, 0, false, true);
        riga("Ctrl+Shift+F12", "Ctrl+Shift+F12", "FSalvaConNome", true, 0, false, true);
        // The action is disabled while the list is unmodified, so the key must do nothing. The
        // same holds for the rows below that end in false, where lines or copied text are lacking.
        riga("Shift+F12 non modificato", "Shift+F12", "FSalva", true, 0, false, false);
        riga("Shift+S", "Shift+S", "FPConfigurazione", true, 0, false, true);
        riga("Shift+R", "Shift+R", "FPRichiama", false, 0, false, true);
        riga("Ctrl+G", "Ctrl+G", "FPGestisci", false, 0, false, true);
        riga("F1", "F1", "AGuida", false, 0, false, true);
        riga("Ctrl+X vuoto", "Ctrl+X", "MTaglia", true, 0, false, false);
        riga("Ctrl+X", "Ctrl+X", "MTaglia", true, 1, false, true);
        // Something is copied but the list is empty: the copied lines must not enable "Copia". The
        // row "Ctrl+T vuoto" makes the same check for the search.
        riga("Ctrl+C vuoto", "Ctrl+C", "MCopia", true, 0, true, false);
        riga("Ctrl+C", "Ctrl+C", "MCopia", true, 3, false, true);
        riga("Ctrl+V senza copiati", "Ctrl+V", "MIncolla", true, 2, false, false);
        riga("Ctrl+V", "Ctrl+V", "MIncolla", true, 0, true, true);
        riga("Del vuoto", "Del", "MCancella", true, 0, false, false);
        riga("Del", "Del", "MCancella", true, 1, false, true);
        riga("Shift+Del", "Shift+Del", "MCancellaTutti", true, 1, false, true);
        riga("F2 vuoto", "F2", "MModifica", true, 0, false, false);
        riga("F2", "F2", "MModifica", true, 1, false, true);
        riga("F3", "F3", "MSuccessivo", true, 1, false, true);
        riga("Ctrl+T vuoto", "Ctrl+T", "MTrova", true, 0, true, false);
        riga("Ctrl+T", "Ctrl+T", "MTrova", true, 1, false, true);
        riga("Ctrl+Shift+T vuoto", "Ctrl+Shift+T", "FTrovaTutti", false, 0, false, false);
        riga("Ctrl+Shift+T", "Ctrl+Shift+T", "FTrovaTutti", false, 1, false, true);
    }
    // Two windows are open on purpose, as both carry the same shortcuts. If Qt found two
    // candidates for a key it would treat it as ambiguous and trigger neither, and the count below
    // would be 0 instead of 1.
    void scorciatoie() {
        QFETCH(QKeySequence, tasto);
        QFETCH(QString, voce);
        QFETCH(bool, dellaFinestra);
        QFETCH(int, righe);
        QFETCH(bool, copiati);
        QFETCH(bool, agisce);
        ProgrammaDiProva p;
        p.avvia();
        p.finestreFinoA(2);
        TfrmElenchi* f = p.cornice().attiva();
        for (int i = 0; i < righe; ++i)
            f->elenco->contatti->aggiungi(QString::number(i));
        if (copiati)
            p.cornice().stato().slCopiati << "Rossi 1";
        p.cornice().copiatiCambiati();
        // From here on the local variable hides the helper function azione(), which cannot be
        // called in the rest of this test.
        QAction* azione = dellaFinestra
                              ? f->findChild<QAction*>(voce)
                              : p.cornice().findChild<QAction*>(voce, Qt::FindDirectChildrenOnly);
        QVERIFY(azione);
        // The spy must exist before the key is sent. A disabled action does not emit triggered, so
        // the count stays 0 for the rows that expect no effect.
        QSignalSpy scelte(azione, &QAction::triggered);
        // Qt matches a shortcut against the active window and the focus, so without the focus on
        // the list a failure below would say nothing about the shortcut itself.
        QVERIFY(lista(f)->hasFocus());
        QTest::keySequence(lista(f), tasto);
        QCOMPARE(scelte.size(), agisce ? 1 : 0);
    }

    void esciDaTastiera() {
        ProgrammaDiProva p;
        p.avvia();
        // None of the three lists is modified, so the exit asks nothing and needs no queued
        // answer.
        p.finestreFinoA(3);
        QTest::keySequence(lista(p.cornice().attiva()), QKeySequence("Ctrl+W"));
        QVERIFY(!p.cornice().isVisible());
    }

    // Other tests rely on trigger() running the frame's hidden FChiudiTutti. This one fixes the
    // difference: hiding an item leaves it working, disabling it makes trigger() do nothing. The
    // item must be enabled again before the second attempt.
    void voceNascostaSiEsegueDisabilitataNo() {
        ProgrammaDiProva p;
        p.avvia();
        p.finestreFinoA(2);
        QAction* chiudiTutti = p.voce("FChiudiTutti");
        QVERIFY(!chiudiTutti->isVisible());
        chiudiTutti->setEnabled(false);
        chiudiTutti->trigger();
        QCOMPARE(p.titoli().size(), 2);
        chiudiTutti->setEnabled(true);
        chiudiTutti->trigger();
        QCOMPARE(p.titoli().size(), 0);
        p.voce("FNElenco")->setEnabled(false);
        p.voce("FNElenco")->trigger();
        QCOMPARE(p.titoli().size(), 0);
    }

    // The number comes from a counter that only goes up, not from the open windows. After 1, 2 and
    // 3 are opened and 2 is closed, the next list is 4 and the gap stays. Titles are listed from
    // the front window to the back one, so the new list comes first.
    void numerazioneDeiNuoviElenchi() {
        ProgrammaDiProva p;
        p.avvia();
        p.finestreFinoA(3);
        QCOMPARE(p.titoli(),
                 (QStringList{"NuovoElenco3.lst", "NuovoElenco2.lst", "NuovoElenco1.lst"}));
        azione(p.finestra("NuovoElenco2.lst"), "FChiudi")->trigger();
        p.voce("FNElenco")->trigger();
        QCOMPARE(p.titoli(),
                 (QStringList{"NuovoElenco4.lst", "NuovoElenco3.lst", "NuovoElenco1.lst"}));
        QCOMPARE(p.cornice().stato().NuoviElenchi, 4);
        QCOMPARE(p.cornice().frmElenchi(), p.cornice().attiva());
        // The title of a new list is only a label: it has no file until it is saved, and so it is
        // not among the open files either.
        QCOMPARE(p.cornice().attiva()->elenco->nomeFile(), QString());
        QVERIFY(p.cornice().stato().slAperti.isEmpty());
    }

    void passiTraFinestre_data() {
        QTest::addColumn<int>("finestre");
        QTest::addColumn<bool>("avanti");
        QTest::addColumn<QList<int>>("ordine");
        QTest::newRow("1 successiva") << 1 << true << QList<int>{1};
        QTest::newRow("1 precedente") << 1 << false << QList<int>{1};
        QTest::newRow("2 successiva") << 2 << true << QList<int>{1, 2};
        QTest::newRow("2 precedente") << 2 << false << QList<int>{1, 2};
        // The windows start as 4, 3, 2, 1 from front to back. Going forward sends the front one to
        // the back, giving 3, 2, 1, 4. Going backward brings the back one to the front, giving 1,
        // 4, 3, 2. With two windows both steps give 1, 2, and with one nothing moves.
        QTest::newRow("4 successiva") << 4 << true << QList<int>{3, 2, 1, 4};
        QTest::newRow("4 precedente") << 4 << false << QList<int>{1, 4, 3, 2};
    }
    void passiTraFinestre() {
        QFETCH(int, finestre);
        QFETCH(bool, avanti);
        QFETCH(QList<int>, ordine);
        ProgrammaDiProva p;
        p.avvia();
        p.finestreFinoA(finestre);
        // Window k holds k lines, so the status bar tells which one is active.
        for (int k = 1; k <= finestre; ++k)
            for (int r = 0; r < k; ++r)
                p.finestra(QStringLiteral("NuovoElenco%1.lst").arg(k))
                    ->elenco->contatti->aggiungi(QString::number(r));
        if (avanti)
            p.cornice().finestraSuccessiva();
        else
            p.cornice().finestraPrecedente();
        QStringList attesi;
        for (int k : ordine)
            attesi << QStringLiteral("NuovoElenco%1.lst").arg(k);
        QCOMPARE(p.titoli(), attesi);
        QCOMPARE(p.dellaCornice<QMdiArea>("mdiArea")->activeSubWindow(), p.cornice().attiva());
        // The first number in the expected order is both the window's number and its line count.
        // After "4 successiva" window 3 is active and the text must be "3 contatti in elenco".
        QCOMPARE(p.cornice().testoStato(), QStringLiteral("%1 contatti in elenco").arg(ordine[0]));
        QVERIFY(p.cornice().attiva()->isMaximized());
    }

    // "Annulla" is the only answer that keeps the window. "Sì" leads to a second question for the
    // file name, and no name is queued for it.
    void domandaDiChiusura_data() {
        QTest::addColumn<int>("risposta");
        QTest::addColumn<bool>("chiusa");
        QTest::addColumn<bool>("salva");
        QTest::newRow("Sì") << int(Servizio::Risposta::Si) << true << true;
        QTest::newRow("No") << int(Servizio::Risposta::No) << true << false;
        QTest::newRow("Annulla") << int(Servizio::Risposta::Annulla) << false << false;
    }
    void domandaDiChiusura() {
        QFETCH(int, risposta);
        QFETCH(bool, chiusa);
        QFETCH(bool, salva);
        ProgrammaDiProva p;
        p.avvia();
        p.finestreFinoA(2);
        TfrmElenchi* f = p.finestra("NuovoElenco2.lst");
        f->elenco->contatti->aggiungi("Rossi 1");
        // The line was added directly to the list, so the test also marks the list as modified;
        // without the mark closing would not ask.
        f->elenco->marcaModificato();
        QVERIFY(azione(f, "FSalva")->isEnabled());
        p.servizio.risposte << Servizio::Risposta(risposta);
        azione(f, "FChiudi")->trigger();
        const auto domande = p.servizio.domandeDi(Tipo::Messaggio);
        QCOMPARE(domande.size(), 1);
        QCOMPARE(domande[0].testo, QStringLiteral("Salvare le modifiche apportate a "
                                                  "\"NuovoElenco2.lst\"?"));
        QCOMPARE(domande[0].titolo, QStringLiteral("Velmora"));
        QCOMPARE(int(domande[0].icona), int(Servizio::Icona::Domanda));
        QCOMPARE(int(domande[0].pulsanti), int(Servizio::Pulsanti::SiNoAnnulla));
        // Yes saves: a never-saved list asks for its file name; cancelling it still closes.
        QCOMPARE(p.servizio.domandeDi(Tipo::Salva).size(), salva ? 1 : 0);
        // If the window closed, the other one is active and empty, hence 0 in the status bar. If
        // it stayed, its single line counts. The text has no singular form, so "1 contatti" is
        // expected.
        QCOMPARE(p.titoli().contains("NuovoElenco2.lst"), !chiusa);
        QCOMPARE(p.cornice().testoStato(), chiusa ? QStringLiteral("0 contatti in elenco")
                                                  : QStringLiteral("1 contatti in elenco"));
        // The window is looked into only when it stayed open, as the frame no longer lists a
        // closed one.
        if (!chiusa)
            QVERIFY(f->elenco->modificato());
    }

    void chiusuraSenzaModificheNonChiede() {
        ProgrammaDiProva p;
        p.avvia();
        azione(p.cornice().attiva(), "FChiudi")->trigger();
        QVERIFY(p.servizio.domande.isEmpty());
        QCOMPARE(p.cornice().testoStato(), QStringLiteral("Nessun elenco"));
    }

    // The entry of the window's own file goes, reached by whatever path; a file whose name
    // differs only in letter case is another file and stays.
    void chiusuraDiUnaFinestraConFileLiberaSlAperti() {
        ProgrammaDiProva p;
        p.avvia();
        const QString casa = p.percorso("Elenchi/Casa.lst");
        const QString minuscolo = p.percorso("Elenchi/casa.lst");
        const QString collegamento = p.percorso("Collegamento.lst");
        // The files are written after avvia(), which creates the Elenchi folder. Two names that
        // differ only in case need a file system that tells them apart; elsewhere the second write
        // would replace the first file.
        QVERIFY(scriviGrezzo(casa, "Rossi 1\r\n"));
        QVERIFY(scriviGrezzo(minuscolo, "Verdi 2\r\n"));
        QVERIFY(QFile::link(casa, collegamento));
        // The window keeps the link's path as its file name. The list of open files below holds
        // the target's path instead, so comparing the two as text would not find the entry to
        // remove.
        TfrmElenchi* f = apri(p, collegamento);
        QCOMPARE(f->elenco->nomeFile(), collegamento);
        // The real entry is placed last and its lower-case lookalike first, so a comparison that
        // ignores case would take away the wrong one.
        p.cornice().stato().slAperti = QStringList{minuscolo, "/b/Lavoro.lst", casa};
        f->close();
        QCOMPARE(p.cornice().stato().slAperti.percorsi(),
                 (QStringList{minuscolo, "/b/Lavoro.lst"}));
    }

    // At the exit each modified list is asked once, in the order the windows had when the
    // exit began, though a question's own loop activates another window meanwhile.
    void uscitaConAttivazioniDuranteLeDomande() {
        ProgrammaDiProva p;
        p.avvia();
        p.finestreFinoA(3);
        // The order is noted before close(), since the callback changes it while the questions are
        // being asked.
        const QStringList ordine = p.titoli();
        for (TfrmElenchi* f : p.cornice().figli())
            f->elenco->marcaModificato();
        int domande = 0;
        // Runs at each question, before it is answered. Going through the live window order would
        // then skip some windows and ask others twice, so the exit has to work from the order it
        // found at the start.
        p.servizio.allaDomanda = [&](const ServizioCopione::Domanda&) {
            // Each question brings the window at the back to the front.
            if (++domande <= 3)
                p.cornice().attiva(p.cornice().figli().last());
        };
        p.servizio.risposte << Servizio::Risposta::No << Servizio::Risposta::No
                            << Servizio::Risposta::No;
        QVERIFY(p.cornice().close());
        QStringList chieste;
        // Takes the file name from between the quotes: from the question about "NuovoElenco3.lst"
        // section 1 is NuovoElenco3.lst. Since the whole lists are compared below, a repeated or
        // missing question fails too.
        for (const QString& t : testiMessaggi(p.servizio))
            chieste << t.section('"', 1, 1);
        QCOMPARE(chieste, ordine);
    }

    // A search of all the lists that ends in an error leaves no text and no count behind:
    // the next one counts right and says when nothing is found.
    void trovaTuttiDopoUnErrore() {
        ProgrammaDiProva p;
        p.avvia();
        p.finestreFinoA(2);
        for (TfrmElenchi* f : p.cornice().figli())
            riempi(f, {"Rossi 1"});
        bool guasta = true;
        // The error is thrown from inside the message box of the first search, so it passes
        // through the search code while its text and count are in use. The flag is captured by
        // reference, so clearing it later lets the same callback go through without throwing.
        p.servizio.allaDomanda = [&](const ServizioCopione::Domanda& d) {
            if (guasta && d.tipo == Tipo::Messaggio)
                throw ErroreVelmora(QStringLiteral("guasto durante la ricerca"));
        };
        p.servizio.testi << QString("Verdi");
        p.cornice().attiva()->findChild<QAction*>("MTrovaTutti")->trigger();
        // The program catches the error and reports it instead of letting it out of trigger(), so
        // the test can go on with a second search.
        QCOMPARE(p.servizio.eccezioni(), QStringList{"guasto durante la ricerca"});
        QCOMPARE(p.cornice().stato().TestoTrovaTutti, QString());
        guasta = false;
        p.servizio.testi << QString("Verdi");
        p.cornice().attiva()->findChild<QAction*>("MTrovaTutti")->trigger();
        // The text was typed as "Verdi" but the message shows it in lower case.
        QCOMPARE(testiMessaggi(p.servizio).last(),
                 QStringLiteral("Ricerca completata. L'elemento \"verdi\" non è presente negli "
                                "elenchi correnti."));
    }

    void chiudiTuttiConAnnullaSullaSeconda() {
        ProgrammaDiProva p;
        p.avvia();
        p.finestreFinoA(3);
        TfrmElenchi* seconda = p.cornice().figli()[1];
        QCOMPARE(seconda->windowTitle(), QStringLiteral("NuovoElenco2.lst"));
        for (int i = 0; i < 5; ++i)
            seconda->elenco->contatti->aggiungi(QString::number(i));
        seconda->elenco->marcaModificato();
        // These paths belong to none of the windows. Closing all the windows must empty the whole
        // list of open files, not just remove the entries of the windows that close.
        p.cornice().stato().slAperti = QStringList{"/x.lst", "/y.lst"};
        p.servizio.risposte << Servizio::Risposta::Annulla;
        azione(p.cornice().attiva(), "FChiudiTutti")->trigger();
        // "Annulla" keeps only the window it was given for, and the other two still close. At the
        // exit it works differently: there the first "Annulla" stops everything, as
        // chiusuraDelProgrammaConAnnulla checks.
        QCOMPARE(p.titoli(), QStringList{"NuovoElenco2.lst"});
        QVERIFY(p.cornice().stato().slAperti.isEmpty());
        QCOMPARE(p.servizio.domandeDi(Tipo::Messaggio).size(), 1);
        QCOMPARE(p.cornice().testoStato(), QStringLiteral("5 contatti in elenco"));
        QVERIFY(seconda->elenco->modificato());
    }

    void chiusuraDelProgrammaConAnnulla() {
        ProgrammaDiProva p;
        p.avvia();
        p.finestreFinoA(3);
        // Taken after the start has written the file, for comparison after the cancelled exit. The
        // recent entry changed below exists only in memory, so it would show up if that exit had
        // written the settings.
        const QByteArray prima = contenuto(p.percorso("velmora.ini"));
        for (TfrmElenchi* f : p.cornice().figli())
            f->elenco->marcaModificato();
        p.cornice().stato().slRecenti[0] = "/note/16giu06.txt";
        p.servizio.risposte << Servizio::Risposta::Annulla;
        QVERIFY(!p.cornice().close());
        QVERIFY(p.cornice().isVisible());
        QCOMPARE(p.titoli().size(), 3);
        // The first Cancel ends the asking.
        QCOMPARE(p.servizio.domandeDi(Tipo::Messaggio).size(), 1);
        QCOMPARE(contenuto(p.percorso("velmora.ini")), prima);

        // The cancelled exit closed nothing and left the three lists modified, so the second
        // attempt asks about each of them and needs three answers.
        p.servizio.risposte << Servizio::Risposta::No << Servizio::Risposta::No
                            << Servizio::Risposta::No;
        QVERIFY(p.cornice().close());
        QCOMPARE(p.servizio.senzaRisposta, 0);
        p.termina();
        // Entry 0 of the recent files in memory is File1 in the settings file, whose numbers start
        // at 1.
        QVERIFY(contenuto(p.percorso("velmora.ini")).contains("File1=/note/16giu06.txt\r\n"));
    }

    void chiusuraSenzaFinestreScriveLeImpostazioni() {
        ProgrammaDiProva p;
        p.avvia();
        // With no list window left there is nothing to ask about, and the settings must be written
        // all the same. The reminder is kept as a ready "key=value" line and lands unchanged in
        // its section.
        p.voce("FChiudiTutti")->trigger();
        p.cornice().stato().slPromemoria << "16/06/2006 9.05=Chiamare Rossi";
        QVERIFY(p.cornice().close());
        p.termina();
        QVERIFY(contenuto(p.percorso("velmora.ini"))
                    .contains("[Promemoria]\r\n16/06/2006 9.05=Chiamare Rossi\r\n"));
    }

    // A settings file that cannot be written: told at the start; at the exit the user is
    // asked whether to go all the same, and No keeps the program running.
    void impostazioniNonScrivibili_data() {
        QTest::addColumn<bool>("esce");
        QTest::newRow("Sì, esce") << true;
        QTest::newRow("No, resta") << false;
    }
    void impostazioniNonScrivibili() {
        QFETCH(bool, esce);
        ProgrammaDiProva p;
        const QString ini = p.percorso("velmora.ini");
        // A folder with the settings file's name makes writing fail whatever the user's rights,
        // even for an administrator. It has to be there before avvia(), which makes the first
        // attempt to write.
        QVERIFY(QDir(p.cartella.path()).mkdir("velmora.ini"));
        p.avvia();
        QCOMPARE(p.servizio.eccezioni().size(), 1);
        QVERIFY(p.servizio.eccezioni()[0].contains(ini));
        QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});
        QCOMPARE(p.cornice().stato().slRecenti.size(), 16);
        // Gives the user something to lose: the question at the exit warns about the reminders.
        p.cornice().stato().slPromemoria << "17/06/2006 9.00=Domani";
        p.servizio.risposte << (esce ? R::Si : R::No);
        // The failed write at the start went to the reported errors, not to the message questions,
        // so the single question counted below is the one from this exit.
        QCOMPARE(p.cornice().close(), esce);
        const auto domande = p.servizio.domandeDi(Tipo::Messaggio);
        QCOMPARE(domande.size(), 1);
        QVERIFY2(domande[0].testo.contains(ini), qPrintable(domande[0].testo));
        QVERIFY2(domande[0].testo.endsWith(
                     "\nSe Velmora esce ora, i promemoria andranno persi. Uscire comunque?"),
                 qPrintable(domande[0].testo));
        QCOMPARE(domande[0].pulsanti, Servizio::Pulsanti::SiNo);
        QCOMPARE(p.cornice().isVisible(), !esce);
        p.termina();
        // Asked once: the end that follows shows nothing more.
        QCOMPARE(p.servizio.eccezioni().size(), 1);
    }

    void comandiSenzaFinestre() {
        ProgrammaDiProva p;
        p.avvia();
        p.voce("FChiudiTutti")->trigger();
        // Triggers the frame's own actions, hidden ones included, to show that they cope with
        // having no list window. FEsci is left out because it would end the program, and FNElenco
        // because it would open the window that has to be absent.
        for (QAction* voce :
             p.cornice().findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
            if (voce != p.voce("FEsci") && voce != p.voce("FNElenco"))
                voce->trigger();
        QVERIFY(p.servizio.eccezioni().isEmpty());
        QCOMPARE(p.titoli(), QStringList());
        QCOMPARE(p.cornice().testoStato(), QStringLiteral("Nessun elenco"));
        p.cornice().finestraSuccessiva();
        p.cornice().finestraPrecedente();
        p.voce("FNElenco")->trigger();
        // Closing all the windows does not reset the counter: the first list was 1, so this one is
        // 2.
        QCOMPARE(p.titoli(), QStringList{"NuovoElenco2.lst"});
    }

    void guidaInLinea() {
        ProgrammaDiProva p;
        p.avvia();
        p.voce("AGuida")->trigger();
        const auto domande = p.servizio.domandeDi(Tipo::Messaggio);
        QCOMPARE(domande.size(), 1);
        QCOMPARE(domande[0].testo, QStringLiteral("Impossibile trovare il file della guida."));
        QCOMPARE(domande[0].titolo, QStringLiteral("Velmora"));
        QCOMPARE(int(domande[0].icona), int(Servizio::Icona::Nessuna));
        QVERIFY(p.servizio.domandeDi(Tipo::Shell).isEmpty());

        // An empty file is enough, since only its presence decides between the message and opening
        // the guide.
        QFile guida(p.percorso("Velmora.html"));
        QVERIFY(guida.open(QIODevice::WriteOnly));
        guida.close();
        p.voce("AGuida")->trigger();
        QCOMPARE(p.servizio.domandeDi(Tipo::Shell).size(), 1);
        QCOMPARE(p.servizio.domandeDi(Tipo::Shell)[0].testo, p.percorso("Velmora.html"));
    }

    // A desktop that cannot open the guide: the program shows it in a window of its own,
    // read-only and named after the guide's title, one window for every F1, closed by Escape.
    void guidaSenzaVisualizzatore() {
        ProgrammaDiProva p;
        p.avvia();
        p.servizio.desktopSenzaVisualizzatore = true;
        QVERIFY(scriviGrezzo(p.percorso("Velmora.html"),
                             "<html><head><title>Guida di prova</title></head><body>"
                             "<p><a href=\"#fine\">Alla fine</a></p><h2 id=\"fine\">Fine</h2>"
                             "</body></html>"));
        QVERIFY(p.cornice().findChildren<QDialog*>("frmGuida").isEmpty());
        // Triggered twice to show that each request tries the desktop first, yet the second one
        // reuses the guide window already open instead of adding another.
        p.voce("AGuida")->trigger();
        p.voce("AGuida")->trigger();
        QCOMPARE(p.servizio.domandeDi(Tipo::Shell).size(), 2);
        const auto finestre = p.cornice().findChildren<QDialog*>("frmGuida");
        QCOMPARE(finestre.size(), 1);
        QDialog* guida = finestre.first();
        QVERIFY(QTest::qWaitForWindowExposed(guida));
        QCOMPARE(guida->windowTitle(), QStringLiteral("Guida di prova"));
        auto* testo = guida->findChild<QTextBrowser*>("txtGuida");
        QVERIFY(testo->isReadOnly());
        QVERIFY(testo->toPlainText().contains("Alla fine"));
        // The key goes to the text view, not to the dialog, so it must be passed on from there for
        // the window to close.
        QTest::keyClick(testo, Qt::Key_Escape);
        QVERIFY(!guida->isVisible());
        QVERIFY(p.servizio.domandeDi(Tipo::Messaggio).isEmpty());
    }

    // A desktop that cannot open the web site: an "Informazione" box gives its address.
    void sitoSenzaVisualizzatore() {
        ProgrammaDiProva p;
        p.avvia();
        p.servizio.desktopSenzaVisualizzatore = true;
        p.voce("AVisita")->trigger();
        const auto indirizzi = p.servizio.domandeDi(Tipo::Indirizzo);
        QCOMPARE(indirizzi.size(), 1);
        const auto domande = p.servizio.domandeDi(Tipo::Messaggio);
        QCOMPARE(domande.size(), 1);
        QCOMPARE(domande[0].titolo, QStringLiteral("Informazione"));
        QCOMPARE(int(domande[0].icona), int(Servizio::Icona::Informazione));
        // The expected address is taken from the recorded request, so this check holds whatever
        // the address is and proves that the box shows the one that was tried.
        QVERIFY(domande[0].testo.endsWith(":\n" + indirizzi[0].testo));
    }

    void sitoEInformazioni() {
        ProgrammaDiProva p;
        p.avvia();
        p.voce("AVisita")->trigger();
        const auto indirizzi = p.servizio.domandeDi(Tipo::Indirizzo);
        QCOMPARE(indirizzi.size(), 1);
        QVERIFY(indirizzoWebApribile(indirizzi[0].testo));
        p.voce("AInformazioni")->trigger();
        const auto domande = p.servizio.domandeDi(Tipo::Messaggio);
        QCOMPARE(domande.size(), 1);
        QCOMPARE(domande[0].titolo, QStringLiteral("Informazioni su Velmora"));
        QCOMPARE(int(domande[0].icona), int(Servizio::Icona::Nessuna));
        // VELMORA_VERSIONE has to be defined by the build as a plain string literal, or
        // QStringLiteral does not compile.
        QCOMPARE(domande[0].testo,
                 QStringLiteral("Velmora\nVersione %1\nCopyright © 2026 Gli sviluppatori di "
                                "Velmora\nLicenza: GNU GPL, versione 3 o successiva")
                     .arg(QStringLiteral(VELMORA_VERSIONE)));
    }

    void affiancaESovrapponi() {
        ProgrammaDiProva p;
        p.avvia();
        p.cornice().resize(800, 600);
        p.finestreFinoA(2);
        const QRect area = p.dellaCornice<QMdiArea>("mdiArea")->viewport()->rect();
        p.voce("NAOrizzontale")->trigger();
        // The two pointers are taken once and kept, because figli() follows the window order and a
        // later call could return them the other way round.
        auto [a, b] = std::pair(p.cornice().figli()[0], p.cornice().figli()[1]);
        QVERIFY(!a->isMaximized() && !b->isMaximized());
        // "Orizzontale" puts the windows one above the other, each as wide as the area;
        // "Verticale" puts them side by side, each as high as the area. The tests for different
        // tops and lefts rule out windows lying on top of each other.
        QCOMPARE(a->geometry().width(), area.width());
        QCOMPARE(b->geometry().width(), area.width());
        QVERIFY(a->geometry().top() != b->geometry().top());
        p.voce("NAVerticale")->trigger();
        QCOMPARE(a->geometry().height(), area.height());
        QCOMPARE(b->geometry().height(), area.height());
        QVERIFY(a->geometry().left() != b->geometry().left());
        p.voce("NSovrapponi")->trigger();
        QVERIFY(!a->isMaximized());
        // The next activation maximizes again.
        p.cornice().finestraSuccessiva();
        QVERIFY(p.cornice().attiva()->isMaximized());
    }

    void affiancamento_data() {
        QTest::addColumn<int>("finestre");
        QTest::addColumn<bool>("orizzontale");
        QTest::addColumn<QList<QRect>>("attesi");
        QTest::newRow("nessuna") << 0 << true << QList<QRect>{};
        QTest::newRow("una") << 1 << false << QList<QRect>{QRect(0, 0, 100, 50)};
        // The edges are computed from the whole and rounded down, so the remainder is spread and
        // no gap is left. A height of 50 in three parts has edges at 0, 16, 33 and 50, hence
        // heights of 16, 17 and 17. A width of 100 has edges at 0, 33, 66 and 100, hence widths of
        // 33, 33 and 34.
        QTest::newRow("tre orizzontali")
            << 3 << true
            << QList<QRect>{QRect(0, 0, 100, 16), QRect(0, 16, 100, 17), QRect(0, 33, 100, 17)};
        QTest::newRow("tre verticali")
            << 3 << false
            << QList<QRect>{QRect(0, 0, 33, 50), QRect(33, 0, 33, 50), QRect(66, 0, 34, 50)};
    }
    void affiancamento() {
        QFETCH(int, finestre);
        QFETCH(bool, orizzontale);
        QFETCH(QList<QRect>, attesi);
        QCOMPARE(
            affianca(QRect(0, 0, 100, 50), finestre,
                     orizzontale ? ModoAffiancamento::Orizzontale : ModoAffiancamento::Verticale),
            attesi);
    }

    // Recorded on a screen that is no longer there, or larger, the frame comes back wholly
    // on a screen, moved as little as it can; where a screen holds it, it stays as it was.
    void sulloSchermo_data() {
        QTest::addColumn<QRect>("finestra");
        QTest::addColumn<QRect>("attesa");
        QTest::newRow("sul primo") << QRect(100, 80, 700, 400) << QRect(100, 80, 700, 400);
        // Its top is at 10, closer to the edge than the 32 that a moved frame gets in the rows
        // below. A frame already lying wholly on a screen is left alone, and the margins count
        // only when it has to move.
        QTest::newRow("sul secondo") << QRect(2000, 10, 700, 400) << QRect(2000, 10, 700, 400);
        // From 1800 to 2500 the frame has 120 pixels on the first screen and 580 on the second, so
        // it goes to the second. The left edge becomes 1920 + 8 = 1928 and the top, already within
        // limits, stays.
        QTest::newRow("a cavallo, più sul secondo")
            << QRect(1800, 100, 700, 400) << QRect(1928, 100, 700, 400);
        // The second screen is 1024 high: 1024 - 8 - 400 = 616 is the lowest top that still leaves
        // the margin of 8 below.
        QTest::newRow("oltre il bordo basso del secondo")
            << QRect(2000, 900, 700, 400) << QRect(2000, 616, 700, 400);
        // A frame that touches no screen goes to the first one, as far towards its old place as
        // the margins allow: 1920 - 8 - 700 = 1212 and 1080 - 8 - 400 = 672.
        QTest::newRow("su nessuno") << QRect(5000, 3000, 700, 400) << QRect(1212, 672, 700, 400);
        QTest::newRow("a sinistra di tutti")
            << QRect(-900, -50, 700, 400) << QRect(8, 32, 700, 400);
        // A frame too large for the screen is also made smaller, to what the margins leave: 1920 -
        // 8 - 8 = 1904 wide and 1080 - 32 - 8 = 1040 high.
        QTest::newRow("più grande del primo")
            << QRect(-10, -10, 2500, 1500) << QRect(8, 32, 1904, 1040);
    }
    void sulloSchermo() {
        QFETCH(QRect, finestra);
        QFETCH(QRect, attesa);
        // Two screens side by side with different heights, so a result computed with the wrong
        // screen's height shows up.
        const QList<QRect> schermi{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
        QCOMPARE(GeometriaCornice::sulloSchermo(finestra, schermi), attesa);
    }

    // The section of its own: read back as written, left alone by the other passes, written
    // only when the frame changed, and nothing is read from a section that lacks a value.
    void geometriaNelFile() {
        QTemporaryDir cartella;
        const QString ini = cartella.filePath("velmora.ini");
        FileProfilo file(ini);
        const GeometriaCornice::Geometria iniziale{QRect(183, 201, 658, 365), false};
        // The second argument is the frame as it is now, the third as it was by default. With
        // nothing recorded and no difference between them, not even an empty file may be created.
        GeometriaCornice::registra(file, iniziale, iniziale);
        QVERIFY(!QFileInfo::exists(ini));
        QVERIFY(!GeometriaCornice::leggi(file));

        const GeometriaCornice::Geometria spostata{QRect(-40, 50, 700, 420), true};
        GeometriaCornice::registra(file, spostata, iniziale);
        QCOMPARE(contenuto(ini), QByteArray("[Cornice]\r\nSinistra=-40\r\nAlto=50\r\n"
                                            "Larghezza=700\r\nAltezza=420\r\nIngrandita=1\r\n"));
        QCOMPARE(GeometriaCornice::leggi(file), spostata);

        StatoCondiviso stato;
        // A full read and write of the other settings goes over the same file, and must carry this
        // section along although it is not part of the shared state.
        PassiImpostazioni::lettura(file, stato);
        PassiImpostazioni::scrittura(file, stato);
        QCOMPARE(GeometriaCornice::leggi(file), spostata);
        // Every write replaces the file by another: the same one is still there.
        const auto identita = [&ini] {
            // The word struct is needed because stat is also the name of the function. The file
            // number and the nanoseconds of the last change together show whether the file was
            // replaced, even by one with the same content.
            struct stat dati {};
            ::stat(QFile::encodeName(ini).constData(), &dati);
            return std::pair(dati.st_ino, dati.st_mtim.tv_nsec);
        };
        const auto prima = identita();
        // The frame differs from the default but equals what is recorded, so nothing may be
        // written.
        GeometriaCornice::registra(file, spostata, iniziale);
        QCOMPARE(identita(), prima);

        // The frame is back at its default, yet the file still holds the moved one, so this must
        // be written. Comparing only with the default would leave the old position in the file.
        GeometriaCornice::registra(file, iniziale, iniziale);
        QCOMPARE(GeometriaCornice::leggi(file), iniziale);
        // One value that is not a number makes the whole section count as absent; the four good
        // ones are not used on their own.
        file.scrivi("Cornice", "Larghezza", "tanta");
        QVERIFY(!GeometriaCornice::leggi(file));
    }

    // The frame opens where the settings file puts it, maximised when it was, and records
    // at the end where it was left.
    void cornicePostaDalFile() {
        ProgrammaDiProva p;
        // Written before avvia(), since the frame takes its place while the program starts.
        QVERIFY(scriviGrezzo(p.percorso("velmora.ini"),
                             "[Cornice]\r\nSinistra=30\r\nAlto=40\r\nLarghezza=500\r\n"
                             "Altezza=300\r\nIngrandita=1\r\n"));
        p.avvia();
        QVERIFY(p.cornice().isMaximized());
        // For a maximised frame this is the rectangle it returns to, so both the state and the
        // position from the file are checked.
        QCOMPARE(p.cornice().normalGeometry(), QRect(30, 40, 500, 300));
        // The frame must leave the maximised state first, so that the new rectangle is its normal
        // one and the state recorded at the end is 0.
        p.cornice().showNormal();
        p.cornice().setGeometry(60, 70, 520, 310);
        p.termina();
        QCOMPARE(GeometriaCornice::leggi(FileProfilo(p.percorso("velmora.ini"))),
                 (GeometriaCornice::Geometria{QRect(60, 70, 520, 310), false}));
    }

    void menuFinestra() {
        ProgrammaDiProva p;
        p.avvia();
        p.finestreFinoA(3);
        QMenu* menu = p.dellaCornice<QMenu>("MenuFinestra");
        Q_EMIT menu->aboutToShow();
        QList<QAction*> voci = menu->actions();
        // The entry N1 marks the end of the fixed items, and the open windows follow it. They are
        // numbered in the order they were opened, not from front to back: NuovoElenco1 comes first
        // although NuovoElenco3 is active and checked.
        voci = voci.mid(voci.indexOf(p.voce("N1")) + 1);
        QCOMPARE(voci.size(), 3);
        QCOMPARE(voci[0]->text(), QStringLiteral("&1 NuovoElenco1.lst"));
        QVERIFY(voci[2]->isChecked() && !voci[0]->isChecked());
        voci[0]->trigger();
        QCOMPARE(p.cornice().attiva()->windowTitle(), QStringLiteral("NuovoElenco1.lst"));
        // Showing the menu again must rebuild the window entries, not add to them: the total is
        // still the fixed items up to N1 plus three. Only the size of the old list is used here,
        // as its actions may have been replaced.
        Q_EMIT menu->aboutToShow();
        QCOMPARE(menu->actions().size(), voci.size() + menu->actions().indexOf(p.voce("N1")) + 1);
    }

    void attivazioneRiportaLoStato() {
        ProgrammaDiProva p;
        p.avvia();
        p.finestreFinoA(2);
        TfrmElenchi* prima = p.finestra("NuovoElenco1.lst");
        prima->elenco->contatti->aggiungi("Rossi 1");
        prima->elenco->marcaModificato();
        // With two windows one step leads from the second to the first, which was changed while in
        // the background. The status text and the save item must therefore be right on activation.
        p.cornice().finestraSuccessiva();
        QCOMPARE(p.cornice().attiva(), prima);
        QCOMPARE(p.cornice().testoStato(), QStringLiteral("1 contatti in elenco"));
        QVERIFY(azione(prima, "FSalva")->isEnabled());
        // The list has never been saved, so FSalva asks for a file name, and this one is waiting
        // for it. Once saved, the list is unmodified and closes below without a question.
        p.servizio.fileDaSalvare << p.percorso("Prima.lst");
        azione(prima, "FSalva")->trigger();
        QVERIFY(!azione(prima, "FSalva")->isEnabled());
        QVERIFY(!prima->elenco->modificato());
        prima->close();
        QCOMPARE(p.cornice().testoStato(), QStringLiteral("0 contatti in elenco"));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the code
// generated for it has to be included here, after the class.
QTEST_MAIN(TestCornice)
#include "test_cornice.moc"

/*
 * Drives the contact list window through its actions and checks the rows, the selection, the
 * modified mark, the copied rows, the status text and the messages that result. Each test builds
 * and starts its own ProgrammaDiProva, so nothing carries over between tests or data rows. Answers
 * for the dialogs are queued on p.servizio before an action is triggered, because the action
 * consumes them while it runs; the questions asked are read back from the same object afterwards.
 * Slots ending in _data supply the cases, and QTest runs the slot of the same name once for each
 * case.
 */
#include "lists/file_elenco.h"
#include "lists/modello_contatti.h"
#include "programma_di_prova.h"

#include <QFile>

using Tipo = ServizioCopione::Tipo;
using R = Servizio::Risposta;

namespace {

// Compared as whole strings, so a change of wording, accent or punctuation in the program's
// message must be repeated here.
const QString duplicato =
    QStringLiteral("Contatto già presente nell'elenco: operazione annullata.");
const QString ridotto = QStringLiteral("Il testo inserito supera la dimensione massima consentita "
                                       "ed è stato ridotto a 120 caratteri.");

} // namespace

// The cases together pin the rules of a list: rows are kept in case-insensitive order, two rows
// differing only in case count as duplicates, and typed text is limited to 120 characters while
// pasted text is not.
class TestElenchi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Values are streamed in the order the columns were added and must match their types. An empty
    // optional stands for a cancelled dialog, which is a different input from a confirmed empty
    // string, although both leave the list alone without a message. The selection "<nessuno>"
    // means that no row is selected.
    void nuovoContatto_data() {
        QTest::addColumn<QStringList>("presenti");
        QTest::addColumn<std::optional<QString>>("digitato");
        QTest::addColumn<QStringList>("attese");
        QTest::addColumn<QStringList>("messaggi");
        QTest::addColumn<QString>("selezione");
        const QStringList base{"Bianchi 333", "Rossi 1"};
        const std::optional<QString> annulla;
        QTest::newRow("annullato") << base << annulla << base << QStringList{} << "<nessuno>";
        QTest::newRow("vuoto") << base << std::optional<QString>("") << base << QStringList{}
                               << "<nessuno>";
        // Typed text is not trimmed: the leading spaces are stored, and they sort the row before
        // the letters.
        QTest::newRow("spazi in testa restano")
            << base << std::optional<QString>("  Verdi 2")
            << QStringList{"  Verdi 2", "Bianchi 333", "Rossi 1"} << QStringList{} << "  Verdi 2";
        // Spaces alone count as text, so only a truly empty string is ignored.
        QTest::newRow("solo spazi")
            << base << std::optional<QString>("   ") << QStringList{"   ", "Bianchi 333", "Rossi 1"}
            << QStringList{} << "   ";
        QTest::newRow("uguale salvo maiuscole") << base << std::optional<QString>("ROSSI 1") << base
                                                << QStringList{duplicato} << "<nessuno>";
        // One character over the limit: the text is cut to 120, the row is still added, and the
        // message reports the cut.
        QTest::newRow("121 caratteri")
            << QStringList{} << std::optional<QString>(lunga(121)) << QStringList{lunga(120)}
            << QStringList{ridotto} << lunga(120);
        // Exactly at the limit nothing is cut and no message appears, so the check must be "more
        // than 120" and not "120 or more".
        QTest::newRow("120 caratteri") << QStringList{} << std::optional<QString>(lunga(120))
                                       << QStringList{lunga(120)} << QStringList{} << lunga(120);
        // The duplicate check works on the shortened text: 125 characters become 120, which equal
        // the existing row. Only the duplicate message is expected, so the notice about shortening
        // must not appear when the row is then refused.
        QTest::newRow("primi 120 uguali a una riga")
            << QStringList{lunga(120)} << std::optional<QString>(lunga(125))
            << QStringList{lunga(120)} << QStringList{duplicato} << "<nessuno>";
        // A line break refuses the whole text; it is neither split into two rows nor joined into
        // one.
        QTest::newRow("a capo incollato")
            << base << std::optional<QString>("Neri\n4") << base
            << QStringList{"Un contatto è una sola riga: il testo inserito "
                           "contiene un'interruzione di riga e non è stato "
                           "accettato."}
            << "<nessuno>";
    }
    // Runs one typed answer through FNContatto and checks the dialog it opened as well as the
    // list. The input is asked exactly once, even when the text is refused, so a refusal does not
    // reopen the dialog.
    void nuovoContatto() {
        QFETCH(QStringList, presenti);
        QFETCH(std::optional<QString>, digitato);
        QFETCH(QStringList, attese);
        QFETCH(QStringList, messaggi);
        QFETCH(QString, selezione);
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        riempi(f, presenti);
        p.servizio.testi << digitato;
        azione(f, "FNContatto")->trigger();
        const auto input = p.servizio.domandeDi(Tipo::Input);
        QCOMPARE(input.size(), 1);
        QCOMPARE(input[0].titolo, QStringLiteral("Nuovo contatto"));
        QCOMPARE(input[0].testo, QStringLiteral("Nominativo e numero:"));
        QCOMPARE(input[0].dialogo.nomeFile, QString());
        QCOMPARE(f->elenco->contatti->righe(), attese);
        QCOMPARE(testiMessaggi(p.servizio), messaggi);
        // In these cases a row is added exactly when the expected rows differ from the initial
        // ones, so the modified mark and the Save action can be derived from that instead of
        // needing a column.
        const bool aggiunto = attese != presenti;
        QCOMPARE(f->elenco->modificato(), aggiunto);
        QCOMPARE(azione(f, "FSalva")->isEnabled(), aggiunto);
        QCOMPARE(selezionato(f), selezione);
        QCOMPARE(p.cornice().testoStato(),
                 QStringLiteral("%1 contatti in elenco").arg(attese.size()));
    }

    // The row numbers refer to the sorted list: 0 is "Bianchi 333", 1 is "Rossi 1" and 2 is "Verdi
    // 2". Here modificato needs its own column, because confirming unchanged text marks the list
    // as modified while its rows stay the same.
    void modificaContatto_data() {
        QTest::addColumn<int>("riga");
        QTest::addColumn<std::optional<QString>>("digitato");
        QTest::addColumn<QStringList>("attese");
        QTest::addColumn<QStringList>("messaggi");
        QTest::addColumn<bool>("modificato");
        const QStringList base{"Bianchi 333", "Rossi 1", "Verdi 2"};
        QTest::newRow("niente selezionato")
            << -1 << std::optional<QString>() << base << QStringList{} << false;
        QTest::newRow("annullato")
            << 1 << std::optional<QString>() << base << QStringList{} << false;
        QTest::newRow("vuoto") << 1 << std::optional<QString>("") << base << QStringList{} << false;
        QTest::newRow("confermato uguale")
            << 1 << std::optional<QString>("Rossi 1") << base << QStringList{} << true;
        // The edited row is not compared with itself: "ROSSI 1" may replace "Rossi 1", although
        // the same text would be a duplicate if it were added as a new contact.
        QTest::newRow("solo maiuscole")
            << 1 << std::optional<QString>("ROSSI 1")
            << QStringList{"Bianchi 333", "ROSSI 1", "Verdi 2"} << QStringList{} << true;
        // The other rows are still compared without regard to case, so "verdi 2" collides with
        // "Verdi 2" and the edit is dropped.
        QTest::newRow("uguale a un'altra")
            << 1 << std::optional<QString>("verdi 2") << base << QStringList{duplicato} << false;
        // An edited row moves to its sorted place: row 2, "Verdi 2", becomes "Azzurri 9" and ends
        // up first.
        QTest::newRow("nuovo testo")
            << 2 << std::optional<QString>("Azzurri 9")
            << QStringList{"Azzurri 9", "Bianchi 333", "Rossi 1"} << QStringList{} << true;
        QTest::newRow("troppo lungo")
            << 0 << std::optional<QString>(lunga(121, 'z'))
            << QStringList{"Rossi 1", "Verdi 2", lunga(120, 'z')} << QStringList{ridotto} << true;
    }
    void modificaContatto() {
        QFETCH(int, riga);
        QFETCH(std::optional<QString>, digitato);
        QFETCH(QStringList, attese);
        QFETCH(QStringList, messaggi);
        QFETCH(bool, modificato);
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        // Filled out of order on purpose, so that the row numbers only fit if the list has sorted
        // itself.
        riempi(f, {"Verdi 2", "Rossi 1", "Bianchi 333"});
        f->elenco->seleziona(riga);
        p.servizio.testi << digitato;
        azione(f, "MModifica")->trigger();
        const auto input = p.servizio.domandeDi(Tipo::Input);
        // Without a selection the action must not open the dialog at all; the queued answer then
        // simply stays unused.
        QCOMPARE(input.size(), riga < 0 ? 0 : 1);
        if (riga >= 0) {
            QCOMPARE(input[0].titolo, QStringLiteral("Modifica contatto"));
            // For an input dialog, nomeFile carries the text offered for editing, which must be
            // the current text of the selected row.
            QCOMPARE(input[0].dialogo.nomeFile,
                     QStringList({"Bianchi 333", "Rossi 1", "Verdi 2"})[riga]);
        }
        QCOMPARE(f->elenco->contatti->righe(), attese);
        QCOMPARE(testiMessaggi(p.servizio), messaggi);
        QCOMPARE(f->elenco->modificato(), modificato);
        // The selection follows the edited row to its new position. Reading digitato is valid only
        // because the cases with modificato set all supply a text; a new case with an empty
        // optional and modificato true would dereference nothing. The cut to 120 mirrors the
        // limit, so 121 letters z are looked up as 120.
        if (modificato)
            QCOMPARE(selezionato(f), digitato->left(120));
    }

    // After a cut the selection goes to the row before the removed one, or to the new first row if
    // the first was removed. With a, b, c: cutting row 0 selects "b", row 1 selects "a" and row 2
    // selects "b". Cutting the only row leaves no selection.
    void taglia_data() {
        QTest::addColumn<QStringList>("presenti");
        QTest::addColumn<int>("riga");
        QTest::addColumn<QStringList>("attese");
        QTest::addColumn<QString>("selezione");
        QTest::addColumn<QStringList>("copiati");
        QTest::newRow("la prima di tre")
            << QStringList{"a", "b", "c"} << 0 << QStringList{"b", "c"} << "b" << QStringList{"a"};
        QTest::newRow("quella in mezzo")
            << QStringList{"a", "b", "c"} << 1 << QStringList{"a", "c"} << "a" << QStringList{"b"};
        QTest::newRow("l'ultima") << QStringList{"a", "b", "c"} << 2 << QStringList{"a", "b"} << "b"
                                  << QStringList{"c"};
        QTest::newRow("l'unica") << QStringList{"a"} << 0 << QStringList{} << "<nessuno>"
                                 << QStringList{"a"};
        // With nothing selected no row is removed, but the copied rows are still replaced by an
        // empty list.
        QTest::newRow("nessuna selezionata")
            << QStringList{"a", "b"} << -1 << QStringList{"a", "b"} << "<nessuno>" << QStringList{};
    }
    void taglia() {
        QFETCH(QStringList, presenti);
        QFETCH(int, riga);
        QFETCH(QStringList, attese);
        QFETCH(QString, selezione);
        QFETCH(QStringList, copiati);
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        riempi(f, presenti);
        f->elenco->seleziona(riga);
        // An old entry is put in first, so the later comparison shows that a cut replaces the
        // copied rows instead of adding to them or leaving them.
        p.cornice().stato().slCopiati = QStringList{"vecchio"};
        azione(f, "MTaglia")->trigger();
        QCOMPARE(f->elenco->contatti->righe(), attese);
        QCOMPARE(selezionato(f), selezione);
        QCOMPARE(p.cornice().stato().slCopiati, copiati);
        // Expected for all the cases, including the one without a selection, where the rows do not
        // change.
        QVERIFY(f->elenco->modificato());
        QCOMPARE(p.cornice().testoStato(),
                 QStringLiteral("%1 contatti in elenco").arg(attese.size()));
    }

    // Copying works on the copied rows alone and leaves the list's modified mark and selection as
    // they were. The first copy runs without a selection and must empty the earlier "x"; the later
    // ones copy the selected row and then the whole list, each replacing what was there before.
    void copiaNonModifica() {
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        riempi(f, {"a", "b"});
        p.cornice().stato().slCopiati = QStringList{"x"};
        azione(f, "MCopia")->trigger();
        QCOMPARE(p.cornice().stato().slCopiati, QStringList{});
        f->elenco->seleziona(1);
        azione(f, "CCopia")->trigger();
        QCOMPARE(p.cornice().stato().slCopiati, QStringList{"b"});
        azione(f, "MCopiaTutti")->trigger();
        QCOMPARE(p.cornice().stato().slCopiati, (QStringList{"a", "b"}));
        QVERIFY(!f->elenco->modificato());
        QCOMPARE(selezionato(f), QStringLiteral("b"));
    }

    // Copied rows are added one at a time in their own order, and the last one accepted ends up
    // selected. In the first case "Verdi 2" goes in, "ROSSI 1" is refused and "Bianchi 3" goes in,
    // so "Bianchi 3" is selected even though it sorts first.
    void incolla_data() {
        QTest::addColumn<QStringList>("presenti");
        QTest::addColumn<QStringList>("copiati");
        QTest::addColumn<QStringList>("attese");
        QTest::addColumn<int>("rifiutate");
        QTest::addColumn<QString>("selezione");
        QTest::newRow("tre, una già presente")
            << QStringList{"Rossi 1"} << QStringList{"Verdi 2", "ROSSI 1", "Bianchi 3"}
            << QStringList{"Bianchi 3", "Rossi 1", "Verdi 2"} << 1 << "Bianchi 3";
        QTest::newRow("tutte presenti") << QStringList{"a", "b"} << QStringList{"a", "b"}
                                        << QStringList{"a", "b"} << 2 << "<nessuno>";
        // Pasting skips the checks made on typed text: a row of 130 characters keeps its full
        // length and an empty row is accepted.
        QTest::newRow("niente taglio, niente test del vuoto")
            << QStringList{} << QStringList{lunga(130), ""} << QStringList{"", lunga(130)} << 0
            << "";
        // A copied row is also compared with those pasted just before it, so "c" stays and "C" is
        // refused.
        QTest::newRow("uguali tra loro")
            << QStringList{} << QStringList{"c", "C"} << QStringList{"c"} << 1 << "c";
    }
    void incolla() {
        QFETCH(QStringList, presenti);
        QFETCH(QStringList, copiati);
        QFETCH(QStringList, attese);
        QFETCH(int, rifiutate);
        QFETCH(QString, selezione);
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        riempi(f, presenti);
        p.cornice().stato().slCopiati = copiati;
        // The copied rows were assigned directly, without a cut or copy action, so the change has
        // to be announced by hand before pasting.
        p.cornice().copiatiCambiati();
        azione(f, "CIncolla")->trigger();
        QCOMPARE(f->elenco->contatti->righe(), attese);
        // One message is expected per refused row, not one for the whole paste; the constructor
        // repeats the text rifiutate times.
        QCOMPARE(testiMessaggi(p.servizio), QStringList(rifiutate, duplicato));
        QCOMPARE(selezionato(f), selezione);
        QCOMPARE(p.cornice().stato().slCopiati, copiati);
        // A paste marks the list as modified even when all its rows were refused, as in the case
        // "tutte presenti".
        QVERIFY(f->elenco->modificato());
    }

    // Pastes 101 rows into 2000. One of them, "presente 7", duplicates an existing row, so 2000 +
    // 100 = 2100 remain and a single message appears.
    void incollaMolteInUnElencoGrande() {
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        QStringList presenti, copiati;
        for (int i = 0; i < 2000; ++i)
            presenti << QStringLiteral("Presente %1").arg(i);
        // The numbers run down from 99 to 0, so the rows arrive out of order and "Nuovo 0" is the
        // last one accepted. It must therefore be the selected row, since the duplicate after it
        // is refused.
        for (int i = 0; i < 100; ++i)
            copiati << QStringLiteral("Nuovo %1").arg(99 - i);
        copiati << "presente 7";
        riempi(f, presenti);
        p.cornice().stato().slCopiati = copiati;
        p.cornice().copiatiCambiati();
        azione(f, "MIncolla")->trigger();
        QCOMPARE(f->elenco->contatti->conta(), 2100);
        QCOMPARE(testiMessaggi(p.servizio), QStringList{duplicato});
        QCOMPARE(selezionato(f), QStringLiteral("Nuovo 0"));
        QVERIFY(
            std::is_sorted(f->elenco->contatti->righe().begin(), f->elenco->contatti->righe().end(),
                           [](RigaContatto a, RigaContatto b) {
                               return a.toString().compare(b.toString(), Qt::CaseInsensitive) < 0;
                           }));
    }

    // The copied rows belong to the frame and not to a window, so a row cut from one list can be
    // pasted into another. Unlike the other paste tests, this one does not call copiatiCambiati():
    // the cut itself has to make pasting possible in the new window.
    void incollaInUnAltroElenco() {
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* prima = p.cornice().attiva();
        riempi(prima, {"Rossi 1", "Verdi 2"});
        prima->elenco->seleziona(0);
        azione(prima, "MTaglia")->trigger();
        p.voce("FNElenco")->trigger();
        TfrmElenchi* seconda = p.cornice().attiva();
        QVERIFY(seconda != prima);
        azione(seconda, "MIncolla")->trigger();
        QCOMPARE(seconda->elenco->contatti->righe(), QStringList{"Rossi 1"});
        QCOMPARE(prima->elenco->contatti->righe(), QStringList{"Verdi 2"});
    }

    // The answer travels as an int and is turned back into R in the test. After a deletion the
    // selection moves as it does after a cut; No and Annulla both leave the rows and the selection
    // alone.
    void cancella_data() {
        QTest::addColumn<int>("riga");
        QTest::addColumn<int>("risposta");
        QTest::addColumn<QStringList>("attese");
        QTest::addColumn<QString>("selezione");
        QTest::newRow("sì, la prima") << 0 << int(R::Si) << QStringList{"b", "c"} << "b";
        QTest::newRow("sì, l'ultima") << 2 << int(R::Si) << QStringList{"a", "b"} << "b";
        QTest::newRow("no") << 1 << int(R::No) << QStringList{"a", "b", "c"} << "b";
        QTest::newRow("annulla") << 1 << int(R::Annulla) << QStringList{"a", "b", "c"} << "b";
        QTest::newRow("niente selezionato")
            << -1 << int(R::Si) << QStringList{"a", "b", "c"} << "<nessuno>";
    }
    void cancella() {
        QFETCH(int, riga);
        QFETCH(int, risposta);
        QFETCH(QStringList, attese);
        QFETCH(QString, selezione);
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        riempi(f, {"a", "b", "c"});
        f->elenco->seleziona(riga);
        p.servizio.risposte << R(risposta);
        azione(f, "CCancella")->trigger();
        const auto domande = p.servizio.domandeDi(Tipo::Messaggio);
        // The question is asked only when a row is selected, so without one the queued Si must
        // have no effect.
        QCOMPARE(domande.size(), riga < 0 ? 0 : 1);
        if (riga >= 0) {
            QCOMPARE(domande[0].testo, QStringLiteral("Eliminare il contatto selezionato?"));
            QCOMPARE(domande[0].titolo, QStringLiteral("Attenzione!"));
            QCOMPARE(int(domande[0].pulsanti), int(Servizio::Pulsanti::SiNoAnnulla));
        }
        QCOMPARE(f->elenco->contatti->righe(), attese);
        QCOMPARE(selezionato(f), selezione);
        // The list starts with three rows, so two expected rows mean that the deletion took place.
        QCOMPARE(f->elenco->modificato(), attese.size() == 2);
        // Deleting differs from cutting in that the removed text does not reach the copied rows.
        QVERIFY(p.cornice().stato().slCopiati.isEmpty());
    }

    // The right button selects the line under it before the pop-up menu opens; below the
    // last line the selection stays, and with nothing selected nothing is chosen.
    void clicDestro_data() {
        QTest::addColumn<int>("prima");
        QTest::addColumn<int>("riga");
        QTest::addColumn<QString>("selezione");
        QTest::newRow("su un'altra riga") << 0 << 1 << "b";
        QTest::newRow("sulla riga selezionata") << 2 << 2 << "c";
        QTest::newRow("sotto l'ultima") << 1 << 5 << "b";
        QTest::newRow("sotto l'ultima, niente selezionato") << -1 << 5 << "<nessuno>";
    }
    void clicDestro() {
        QFETCH(int, prima);
        QFETCH(int, riga);
        QFETCH(QString, selezione);
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        riempi(f, {"a", "b", "c"});
        f->elenco->seleziona(prima);
        QListView* vista = lista(f);
        const int altezza = vista->visualRect(f->elenco->contatti->index(0)).height();
        QTest::mouseClick(vista->viewport(), Qt::RightButton, {},
                          QPoint(10, riga * altezza + altezza / 2));
        QCOMPARE(selezionato(f), selezione);
    }

    void cancellaTutti_data() {
        QTest::addColumn<int>("risposta");
        QTest::addColumn<bool>("svuotato");
        QTest::newRow("sì") << int(R::Si) << true;
        QTest::newRow("no") << int(R::No) << false;
        QTest::newRow("annulla") << int(R::Annulla) << false;
    }
    // Only Si empties the list. The question, the count in the status text and the modified mark
    // are checked for all three answers, and the removed rows must not end up among the copied
    // ones.
    void cancellaTutti() {
        QFETCH(int, risposta);
        QFETCH(bool, svuotato);
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        riempi(f, {"a", "b"});
        p.servizio.risposte << R(risposta);
        azione(f, "MCancellaTutti")->trigger();
        QCOMPARE(testiMessaggi(p.servizio),
                 QStringList{"Eliminare tutti i contatti presenti in elenco?"});
        QCOMPARE(f->elenco->contatti->conta(), svuotato ? 0 : 2);
        QCOMPARE(f->elenco->modificato(), svuotato);
        QCOMPARE(p.cornice().testoStato(),
                 QStringLiteral("%1 contatti in elenco").arg(svuotato ? 0 : 2));
        QVERIFY(p.cornice().stato().slCopiati.isEmpty());
    }

    // Chooses three files in one dialog: one already open, one without contacts and one good. The
    // first two each give a message and are skipped, and neither stops the files after it from
    // being opened.
    void apriTreFile() {
        ProgrammaDiProva p;
        p.avvia();
        const QString gia = p.percorso("Elenchi/Casa.lst");
        const QString vuote = p.percorso("Elenchi/Vuote.lst");
        const QString buono = p.percorso("Elenchi/Amici.txt");
        QVERIFY(scriviGrezzo(gia, "Rossi 1\r\n"));
        QVERIFY(scriviGrezzo(vuote, "\r\n\r\n\r\n"));
        // Six lines give three rows: the blank line is dropped, and "verdi 2" and "BIANCHI 3"
        // repeat earlier rows, whose first spelling is kept. These losses are silent and do not
        // mark the list as modified.
        QVERIFY(
            scriviGrezzo(buono, "Verdi 2\r\nBianchi 3\r\n\r\nverdi 2\r\nNeri 4\r\nBIANCHI 3\r\n"));
        // Open through a symbolic link: the same file.
        const QString collegamento = p.percorso("Collegamento.lst");
        QVERIFY(QFile::link(gia, collegamento));
        // Only the link is registered as open, with no window for it. The file chosen later has a
        // different path, so it is recognised only if links are resolved before comparing.
        p.cornice().stato().slAperti << collegamento;
        p.servizio.fileDaAprire << QStringList{gia, vuote, buono};
        azione(p.cornice().attiva(), "FApriElenco")->trigger();

        const auto dialoghi = p.servizio.domandeDi(Tipo::Apri);
        QCOMPARE(dialoghi.size(), 1);
        const Servizio::Dialogo& d = dialoghi[0].dialogo;
        QCOMPARE(d.titolo, QStringLiteral("Apri Elenco"));
        QCOMPARE(d.cartella, p.percorso("Elenchi"));
        QCOMPARE(d.filtri,
                 (QStringList{"Elenco contatti (*.lst)", "Documento di testo (*.txt)",
                              "Rubrica vCard (*.vcf)", "Valori separati da virgola (*.csv)"}));
        QCOMPARE(d.indiceFiltro, 1);
        QCOMPARE(d.estensione, QStringLiteral("lst"));
        QVERIFY(d.multipli);
        QCOMPARE(d.nomeFile, QString());

        const auto messaggi = p.servizio.domandeDi(Tipo::Messaggio);
        QCOMPARE(messaggi.size(), 2);
        QCOMPARE(messaggi[0].testo,
                 QStringLiteral("Il file \"%1\" è già aperto nell'applicazione.").arg(gia));
        QCOMPARE(messaggi[0].titolo, QStringLiteral("Attenzione!"));
        QCOMPARE(
            messaggi[1].testo,
            QStringLiteral("Nessun contatto valido presente nell'elenco: operazione annullata."));
        QCOMPARE(messaggi[1].titolo, QStringLiteral("Informazione"));

        QCOMPARE(p.titoli(), (QStringList{"Amici.txt", "NuovoElenco1.lst"}));
        TfrmElenchi* f = p.cornice().attiva();
        QCOMPARE(f->elenco->nomeFile(), buono);
        QCOMPARE(f->elenco->contatti->righe(), (QStringList{"Bianchi 3", "Neri 4", "Verdi 2"}));
        QCOMPARE(selezionato(f), QStringLiteral("Bianchi 3"));
        QVERIFY(!f->elenco->modificato());
        QVERIFY(!azione(f, "FSalva")->isEnabled());
        QCOMPARE(p.cornice().testoStato(), QStringLiteral("3 contatti in elenco"));
        // The registered path stays as it was given, not resolved, and only the file that really
        // opened is added to it.
        QCOMPARE(p.cornice().stato().slAperti.percorsi(), (QStringList{collegamento, buono}));
        // Opening a file does not use up a number for new lists, which is why the next one is
        // NuovoElenco2.lst.
        QCOMPARE(p.cornice().stato().NuoviElenchi, 1);
        QCOMPARE(p.cornice().frmElenchi(), f);

        // A new list after an open still takes the next number.
        p.voce("FNElenco")->trigger();
        QCOMPARE(p.cornice().attiva()->windowTitle(), QStringLiteral("NuovoElenco2.lst"));
    }

    void fileVuotoRifiutatoDiNuovo() {
        ProgrammaDiProva p;
        p.avvia();
        p.voce("FChiudiTutti")->trigger();
        const QString vuoto = p.percorso("Elenchi/Vuoto.lst");
        QVERIFY(scriviGrezzo(vuoto, ""));
        // Two separate dialog answers, one for each trigger below, and not two files in a single
        // dialog.
        p.servizio.fileDaAprire << QStringList{vuoto} << QStringList{vuoto};
        p.voce("FApriElenco")->trigger();
        p.voce("FApriElenco")->trigger();
        // Both attempts must give the same message. Had the first refusal left its path among the
        // open files, the second would report the file as already open instead.
        QCOMPARE(
            testiMessaggi(p.servizio),
            QStringList(2, "Nessun contatto valido presente nell'elenco: operazione annullata."));
        QCOMPARE(p.titoli(), QStringList{});
        QVERIFY(p.cornice().stato().slAperti.isEmpty());
        QCOMPARE(p.cornice().testoStato(), QStringLiteral("Nessun elenco"));
    }

    // A read failure, unlike an empty file, ends the whole operation. The directory comes first
    // and cannot be read as a list, so there is one exception naming it, and neither the missing
    // file nor the good one after it is tried.
    void fileIlleggibileNonLasciaNulla() {
        ProgrammaDiProva p;
        p.avvia();
        const QString manca = p.percorso("Elenchi/Sparito.lst");
        const QString dopo = p.percorso("Elenchi/Dopo.lst");
        QVERIFY(scriviGrezzo(dopo, "Rossi 1\r\n"));
        p.servizio.fileDaAprire << QStringList{p.percorso("Elenchi"), manca, dopo};
        p.voce("FApriElenco")->trigger();
        QCOMPARE(p.servizio.eccezioni().size(), 1);
        QVERIFY(p.servizio.eccezioni()[0].contains(p.percorso("Elenchi")));
        QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});
        QVERIFY(p.cornice().stato().slAperti.isEmpty());
        // The failed open must not leave the process in another working directory. The canonical
        // path is used because the temporary folder may itself be reached through a link.
        QCOMPARE(QDir::currentPath(), QDir(p.cartella.path()).canonicalPath());
    }

    // No files are queued, which plays the part of a cancelled dialog: the initial list remains
    // and no message is shown.
    void aperturaAnnullata() {
        ProgrammaDiProva p;
        p.avvia();
        p.voce("FApriElenco")->trigger();
        QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});
        QVERIFY(p.servizio.domandeDi(Tipo::Messaggio).isEmpty());
    }
};

// Supplies main() and runs the private slots of the class. Because a Q_OBJECT class is defined in
// this .cpp, its generated moc code has to be included after the definition, or the link fails.
QTEST_MAIN(TestElenchi)
#include "test_elenchi.moc"

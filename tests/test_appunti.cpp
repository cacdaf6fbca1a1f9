/*
 * Drives the note pad through the whole program, from the command that opens it to the bytes it
 * leaves on disk. Most tests start their own ProgrammaDiProva, queue the files and answers in its
 * servizio, register with quandoSiApre what to do in the open pad, and only then trigger the
 * command. That order matters, because the trigger comes back after the pad has closed and the
 * results are compared right after it. What was asked or reported is read from the questions and
 * exceptions the servizio recorded. The rules of the recent list are also tested directly on plain
 * string lists, without the program.
 */
#include "appunti_di_prova.h"
#include "notes/appunti_recenti.h"
#include "platform/file/file_profilo.h"
#include "programma_di_prova.h"
#include "sola_lettura.h"
#include "ui_frmAppunti.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

using Tipo = ServizioCopione::Tipo;
using R = Servizio::Risposta;

namespace {

// Replaces the memo's text as typing or pasting does, setting its modified flag.
void scrivi(TfrmAppunti& b, const QString& testo) {
    // Inserting over a selection is an edit, so it counts as a change even when the text is empty
    // and just deletes what was there. Calling setPlainText would clear the modified flag, and the
    // pad would then have nothing to save or ask about.
    b.ui->memAppunti->selectAll();
    b.ui->memAppunti->insertPlainText(testo);
}

// Hidden entries are left out, so a menu whose actions exist but are all hidden gives an empty
// list. The indexes of the result can therefore differ from those of actions().
QStringList didascalieVisibili(QMenu* menu) {
    QStringList t;
    for (QAction* a : menu->actions())
        if (a->isVisible())
            t << a->text();
    return t;
}

} // namespace

class TestAppunti : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void appuntoDelGiorno() {
        ProgrammaDiProva p;
        p.avvia();
        // The expected name is a constant, so this holds as long as the program under test takes
        // its day from a fixed date and not from the clock of the machine.
        const QString oggi = p.percorso("Appunti/16giu06.txt");
        QString etichetta, titolo;
        // A failed QVERIFY inside the callback returns from the callback alone, not from the test.
        // The values are therefore copied out and compared after the command has returned.
        quandoSiApre(p, [&](TfrmAppunti& b) {
            etichetta = b.ui->lblAppunti->text();
            titolo = b.windowTitle();
            QVERIFY(b.ui->memAppunti->toPlainText().isEmpty());
            QTest::keyClicks(b.ui->memAppunti, "Chiamare Rossi");
            b.ui->btnOK->click();
        });
        // The keys go to the list itself, where Ctrl+A could also mean selecting all rows; here it
        // has to open the pad.
        QTest::keySequence(lista(p.cornice().attiva()), QKeySequence("Ctrl+A"));
        QCOMPARE(etichetta, oggi);
        QCOMPARE(titolo, QStringLiteral("Blocco Appunti - 16giu06.txt"));
        // The text was typed without a final line end; saving adds one, written as CR LF.
        QCOMPARE(contenuto(oggi), QByteArray("Chiamare Rossi\r\n"));
        QCOMPARE(p.cornice().stato().slRecenti.first(), oggi);
        QVERIFY(!blocco(p).isVisible());
        // Kept in the settings file at once, not only at exit.
        QCOMPARE(FileProfilo(p.percorso("velmora.ini")).leggi("Recenti", "File1"), oggi);

        // The second opening on the same day finds what the first saved.
        QString ritrovato;
        quandoSiApre(p, [&](TfrmAppunti& b) { ritrovato = b.ui->memAppunti->toPlainText(); });
        p.voce("FNAppunto")->trigger();
        QCOMPARE(ritrovato, QStringLiteral("Chiamare Rossi\n"));
        // Opened twice, listed once: registering a note again moves its entry instead of adding
        // another.
        QCOMPARE(p.cornice().stato().slRecenti.count(oggi), 1);
    }

    // Each row gives the bytes on disk before, the text put in the pad, the bytes expected after
    // saving and the text the pad then shows. Together they fix the rules of a save: line ends
    // become CR LF, a missing final one is added, and the encoding found in the file is kept while
    // it can hold the text.
    void salvataggio_data() {
        QTest::addColumn<QByteArray>("prima");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QByteArray>("dopo");
        QTest::addColumn<QString>("memo");
        QTest::newRow("senza a capo finale")
            << QByteArray("x\r\n") << "ciao" << QByteArray("ciao\r\n") << "ciao\n";
        QTest::newRow("con a capo finale") << QByteArray("x\r\n") << "a\nb\n"
                                           << QByteArray("a\r\nb\r\n") << "a\nb\n";
        // An emptied note becomes a file of zero bytes: the final line end is added to text, not
        // to nothing.
        QTest::newRow("svuotato") << QByteArray("x\r\n") << "" << QByteArray() << "";
        QTest::newRow("a capo dentro") << QByteArray("x") << "riga1\nriga2"
                                       << QByteArray("riga1\r\nriga2\r\n") << "riga1\nriga2\n";
        // The byte E0 followed by CR is not valid UTF-8, so the file counts as Windows-1252 and
        // the added "è" is written as the single byte E8.
        QTest::newRow("Windows-1252 resta tale") << QByteArray("Citt\xe0\r\n") << "Città è\n"
                                                 << QByteArray("Citt\xe0 \xe8\r\n") << "Città è\n";
        // C3 A0 is a valid UTF-8 pair, so "ò" goes out as C3 B2 and not as the single byte F2 of
        // Windows-1252.
        QTest::newRow("UTF-8 resta tale") << QByteArray("Citt\xc3\xa0\r\n") << "Niccolò"
                                          << QByteArray("Niccol\xc3\xb2\r\n") << "Niccolò\n";
        // The literal is split after the mark because a hex escape takes in all the hex digits
        // that follow, and the C of "Citt" is one. "Niccol" can follow directly, since N is not a
        // hex digit.
        QTest::newRow("la marca UTF-8 resta in testa")
            << QByteArray("\xef\xbb\xbf"
                          "Citt\xc3\xa0\r\n")
            << "Niccolò" << QByteArray("\xef\xbb\xbfNiccol\xc3\xb2\r\n") << "Niccolò\n";
        // Plain ASCII has the same bytes in both encodings, so here the mark alone tells that the
        // file is UTF-8; dropping it on saving would lose that.
        QTest::newRow("la marca UTF-8 resta anche sul solo ASCII")
            << QByteArray("\xef\xbb\xbfx\r\n") << "ciao"
            << QByteArray("\xef\xbb\xbf"
                          "ciao\r\n")
            << "ciao\n";
        // Windows-1252 has no "Ł" and no "ź", so the whole note changes to UTF-8 rather than
        // losing letters: C5 81, C3 B3, d, C5 BA. No mark is added, as the file had none.
        QTest::newRow("fuori da Windows-1252 diventa UTF-8") << QByteArray("Citt\xe0\r\n") << "Łódź"
                                                             << QByteArray("\xc5\x81\xc3\xb3"
                                                                           "d\xc5\xba\r\n")
                                                             << "Łódź\n";
    }
    void salvataggio() {
        QFETCH(QByteArray, prima);
        QFETCH(QString, testo);
        QFETCH(QByteArray, dopo);
        QFETCH(QString, memo);
        ProgrammaDiProva p;
        p.avvia();
        const QString nota = p.percorso("Appunti/nota.txt");
        QVERIFY(scriviGrezzo(nota, prima));
        QString mostrato;
        quandoSiApre(p, [&](TfrmAppunti& b) {
            scrivi(b, testo);
            // Calling the handler first allows the memo to be read just after a save, when it must
            // already show the added line end: "ciao" has become "ciao\n". The click that follows
            // must not add a second one, which the comparison of the file would reveal.
            b.btnOKClick();
            mostrato = b.ui->memAppunti->toPlainText();
            b.ui->btnOK->click();
        });
        p.servizio.fileDaAprire << QStringList{nota};
        p.voce("FApriAppunti")->trigger();
        QCOMPARE(contenuto(nota), dopo);
        QCOMPARE(mostrato, memo);
        QVERIFY(p.servizio.domandeDi(Tipo::Messaggio).isEmpty());
    }

    // The mark is the file's, not the note's: the pad shows no U+FEFF, and a note that
    // keeps a second one as its first character gets it back.
    void marcaUtf8_data() {
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<QString>("mostrato");
        QTest::newRow("una marca") << QByteArray("\xef\xbb\xbfRossi 1\r\n") << "Rossi 1\n";
        // Only the first mark is taken off; the second reaches the memo as the character U+FEFF.
        QTest::newRow("due marche") << QByteArray("\xef\xbb\xbf\xef\xbb\xbfRossi 1\r\n")
                                    << QChar(0xFEFF) + QStringLiteral("Rossi 1\n");
    }
    void marcaUtf8() {
        QFETCH(QByteArray, byte);
        QFETCH(QString, mostrato);
        ProgrammaDiProva p;
        p.avvia();
        const QString nota = p.percorso("Appunti/nota.txt");
        QVERIFY(scriviGrezzo(nota, byte));
        QString testo;
        quandoSiApre(p, [&](TfrmAppunti& b) {
            testo = b.ui->memAppunti->toPlainText();
            // Adding at the end leaves the first character alone, so a second U+FEFF survives the
            // edit. The added text brings its own line end, hence the expected file is the old
            // bytes plus exactly one line.
            b.ui->memAppunti->moveCursor(QTextCursor::End);
            b.ui->memAppunti->insertPlainText("Verdi 2\n");
            b.ui->btnOK->click();
        });
        p.servizio.fileDaAprire << QStringList{nota};
        p.voce("FApriAppunti")->trigger();
        QCOMPARE(testo, mostrato);
        QCOMPARE(contenuto(nota), byte + "Verdi 2\r\n");
    }

    void salvaSenzaModificheNonScrive() {
        ProgrammaDiProva p;
        p.avvia();
        const QString nota = p.percorso("Appunti/nota.txt");
        // A lone CR and no final line end: a save would turn this into CR LF and add an ending.
        // Finding the same bytes afterwards shows that OK on an unchanged note did not rewrite it.
        QVERIFY(scriviGrezzo(nota, "senza a capo\rvecchio Mac"));
        quandoSiApre(p, [&](TfrmAppunti& b) {
            QCOMPARE(b.ui->memAppunti->toPlainText(), QStringLiteral("senza a capo\nvecchio Mac"));
            b.ui->btnOK->click();
        });
        p.servizio.fileDaAprire << QStringList{nota};
        p.voce("FApriAppunti")->trigger();
        QCOMPARE(contenuto(nota), QByteArray("senza a capo\rvecchio Mac"));
    }

    void domandaDiChiusura_data() {
        QTest::addColumn<bool>("modificato");
        QTest::addColumn<int>("risposta");
        QTest::addColumn<bool>("salvato");
        QTest::newRow("senza modifiche") << false << int(R::Si) << false;
        QTest::newRow("sì") << true << int(R::Si) << true;
        QTest::newRow("no") << true << int(R::No) << false;
        // Cancel does not keep the pad open: as with Yes, "nuovo" must be on disk and the pad
        // closed.
        QTest::newRow("annulla salva come sì") << true << int(R::Annulla) << true;
    }
    void domandaDiChiusura() {
        QFETCH(bool, modificato);
        QFETCH(int, risposta);
        QFETCH(bool, salvato);
        ProgrammaDiProva p;
        p.avvia();
        const QString nota = p.percorso("Appunti/nota.txt");
        QVERIFY(scriviGrezzo(nota, "vecchio\r\n"));
        // The answer is queued in the unmodified case too, where no question may use it; the count
        // of questions below checks that none was asked.
        p.servizio.risposte << R(risposta);
        quandoSiApre(p, [&](TfrmAppunti& b) {
            if (modificato)
                scrivi(b, "nuovo");
            b.ui->btnCancel->click();
        });
        p.servizio.fileDaAprire << QStringList{nota};
        p.voce("FApriAppunti")->trigger();
        const auto domande = p.servizio.domandeDi(Tipo::Messaggio);
        QCOMPARE(domande.size(), modificato ? 1 : 0);
        if (modificato) {
            QCOMPARE(domande[0].testo,
                     QStringLiteral("Salvare le modifiche apportate all'appunto corrente?"));
            QCOMPARE(domande[0].titolo, QStringLiteral("Blocco Appunti"));
            QCOMPARE(int(domande[0].pulsanti), int(Servizio::Pulsanti::SiNoAnnulla));
        }
        QCOMPARE(contenuto(nota), salvato ? QByteArray("nuovo\r\n") : QByteArray("vecchio\r\n"));
        QVERIFY(!blocco(p).isVisible());
    }

    void escapeSenzaModifiche() {
        ProgrammaDiProva p;
        p.avvia();
        quandoSiApre(p, [&](TfrmAppunti& b) {
            // The key is sent to the memo, which has the focus while typing, and must still close
            // the pad.
            QTest::keyClick(b.ui->memAppunti, Qt::Key_Escape);
            QVERIFY(!b.isVisible());
        });
        p.voce("FNAppunto")->trigger();
        QVERIFY(p.servizio.domandeDi(Tipo::Messaggio).isEmpty());
    }

    void invioVaACapo() {
        ProgrammaDiProva p;
        p.avvia();
        quandoSiApre(p, [&](TfrmAppunti& b) {
            QTest::keyClicks(b.ui->memAppunti, "a");
            // Return has to reach the memo as a new line and not press a default button, which
            // would close the pad after the first line.
            QTest::keyClick(b.ui->memAppunti, Qt::Key_Return);
            QTest::keyClicks(b.ui->memAppunti, "b");
            QVERIFY(b.isVisible());
            QCOMPARE(b.ui->memAppunti->toPlainText(), QStringLiteral("a\nb"));
            b.ui->btnOK->click();
        });
        p.voce("FNAppunto")->trigger();
        QCOMPARE(contenuto(p.percorso("Appunti/16giu06.txt")), QByteArray("a\r\nb\r\n"));
    }

    void salvataggioFallito() {
        ProgrammaDiProva p;
        p.avvia();
        const QString nota = p.percorso("Appunti/nota.txt");
        QVERIFY(scriviGrezzo(nota, "vecchio\r\n"));
        // Where the write permission cannot be removed, the saves would succeed and the test would
        // prove nothing, so it is skipped.
        SolaLettura blocca(nota);
        if (!blocca.attivo())
            QSKIP("impossibile togliere il permesso di scrittura su questa macchina");
        // "Salva" fails, the closing question's Yes fails again and keeps the pad open,
        // then No closes it.
        p.servizio.risposte << R::Si << R::No;
        bool apertoDopoSi = false;
        quandoSiApre(p, [&](TfrmAppunti& b) {
            scrivi(b, "nuovo");
            b.ui->btnOK->click();
            // Read after the failed OK and before Cancel: a save that fails must leave the pad
            // open and the text still marked as modified, or the closing question would not come.
            apertoDopoSi = b.isVisible() && b.ui->memAppunti->document()->isModified();
            b.ui->btnCancel->click();
        });
        p.servizio.fileDaAprire << QStringList{nota};
        p.voce("FApriAppunti")->trigger();
        QVERIFY(apertoDopoSi);
        // One error for the OK button and one for the Yes to the closing question.
        QCOMPARE(p.servizio.eccezioni().size(), 2);
        QVERIFY(p.servizio.eccezioni()[0].contains(nota));
        QCOMPARE(contenuto(nota), QByteArray("vecchio\r\n"));
        // Hidden files are listed as well, so a temporary file left behind by a failed save would
        // show up here.
        QCOMPARE(QDir(p.percorso("Appunti")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"nota.txt"});
        QVERIFY(!blocco(p).isVisible());
    }

    void fileRifiutati_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<QString>("parola");
        QTest::newRow("cartella") << "Cartella" << QByteArray() << "Impossibile leggere";
        // The length is given because the literal contains a zero byte; without it the array would
        // stop at "ab" and the file would pass as text.
        QTest::newRow("non testo")
            << "binario.dat" << QByteArray("ab\0cd", 5) << "non è un file di testo";
        // "GRANDE" is a signal to the test, which then stretches the file to 60 MiB; the table
        // does not have to carry that much data.
        QTest::newRow("troppo grande") << "enorme.txt" << QByteArray("GRANDE") << "troppo grande";
    }
    void fileRifiutati() {
        QFETCH(QString, nome);
        QFETCH(QByteArray, byte);
        QFETCH(QString, parola);
        ProgrammaDiProva p;
        p.avvia();
        const QString percorso = p.percorso("Appunti/" + nome);
        if (nome == "Cartella") {
            QVERIFY(QDir().mkpath(percorso));
        } else {
            QVERIFY(scriviGrezzo(percorso, byte));
            if (byte == "GRANDE")
                QVERIFY(QFile::resize(percorso, 60 * 1024 * 1024));
        }
        const QStringList recentiPrima = p.cornice().stato().slRecenti;
        const QString titoloPrima = blocco(p).windowTitle();
        p.servizio.fileDaAprire << QStringList{percorso};
        p.voce("FApriAppunti")->trigger();
        QCOMPARE(p.servizio.eccezioni().size(), 1);
        // The stretched file is filled with zero bytes and so is not text either; its row expects
        // "troppo grande", which means that the size is what gets reported.
        QVERIFY2(p.servizio.eccezioni()[0].contains(parola), qPrintable(p.servizio.eccezioni()[0]));
        QVERIFY(p.servizio.eccezioni()[0].contains(nome));
        // No modal window was recorded: the refusal comes before the pad is shown. The recent
        // list, title and label checked next must be as if the command had never been given.
        QVERIFY(p.servizio.domandeDi(Tipo::Modale).isEmpty());
        QCOMPARE(p.cornice().stato().slRecenti, recentiPrima);
        QCOMPARE(blocco(p).windowTitle(), titoloPrima);
        QCOMPARE(blocco(p).ui->lblAppunti->text(), QStringLiteral("Testo:"));
    }

    void apriAppuntiDialogo() {
        ProgrammaDiProva p;
        p.avvia();
        QStringList note;
        for (const char* n : {"a.txt", "b.txt", "c.txt"}) {
            note << p.percorso(QString("Appunti/") + n);
            QVERIFY(scriviGrezzo(note.last(), n));
        }
        QString aperto;
        quandoSiApre(p, [&](TfrmAppunti& b) { aperto = b.ui->lblAppunti->text(); });
        // Three files are chosen in one go, but only the first is opened and registered: one modal
        // window, and an empty second place in the recent list.
        p.servizio.fileDaAprire << note;
        azione(p.cornice().attiva(), "FApriAppunti")->trigger();
        const Servizio::Dialogo d = p.servizio.domandeDi(Tipo::Apri)[0].dialogo;
        QCOMPARE(d.titolo, QStringLiteral("Apri Appunti"));
        QCOMPARE(d.cartella, p.percorso("Appunti"));
        QCOMPARE(d.filtri.size(), 2);
        QCOMPARE(d.filtri[0], QStringLiteral("Documento di testo (*.txt)"));
        QCOMPARE(d.indiceFiltro, 1);
        QCOMPARE(d.estensione, QStringLiteral("txt"));
        QCOMPARE(p.servizio.domandeDi(Tipo::Modale).size(), 1);
        QCOMPARE(aperto, note[0]);
        QCOMPARE(p.cornice().stato().slRecenti.mid(0, 2), (QStringList{note[0], QString()}));
    }

    void registraRecente_data() {
        QTest::addColumn<QStringList>("aperte");
        QTest::addColumn<QStringList>("attese");
        QTest::newRow("tre") << QStringList{"N1", "N2", "N3"} << QStringList{"N3", "N2", "N1"};
        // Names are compared without regard to case, and the latest spelling wins: after N1 and
        // N2, opening "n1" replaces "N1" and goes to the front, giving n1, N2.
        QTest::newRow("riaperta la prima")
            << QStringList{"N1", "N2", "n1"} << QStringList{"n1", "N2"};
        // Seventeen names for sixteen places: the newest goes first and the oldest, N1, drops out,
        // leaving N17 down to N2.
        QStringList diciassette, sedici;
        for (int i = 1; i <= 17; ++i)
            diciassette << QStringLiteral("N%1").arg(i);
        for (int i = 17; i >= 2; --i)
            sedici << QStringLiteral("N%1").arg(i);
        QTest::newRow("diciassette") << diciassette << sedici;
    }
    void registraRecente() {
        QFETCH(QStringList, aperte);
        QFETCH(QStringList, attese);
        // The list has sixteen places from the start, with empty strings for the free ones. The
        // expected names are filled up to the same length below, so the comparison also checks
        // that the size has not changed.
        QStringList recenti(16, QString());
        for (const QString& n : aperte)
            AppuntiRecenti::registra(recenti, n);
        while (attese.size() < 16)
            attese << QString();
        QCOMPARE(recenti, attese);
    }

    void menuRecenti() {
        ProgrammaDiProva p;
        p.avvia();
        QMenu* recenti = menu(p.cornice().attiva(), "FRecenti");
        // The entries are brought up to date when the menu is about to show, so the signal is
        // emitted by hand before reading them.
        Q_EMIT recenti->aboutToShow();
        QCOMPARE(didascalieVisibili(recenti), QStringList{});

        QStringList note;
        for (int i = 1; i <= 3; ++i) {
            note << p.percorso(QStringLiteral("Appunti/N%1.txt").arg(i));
            QVERIFY(scriviGrezzo(note.last(), "x\r\n"));
        }
        quandoSiApre(p, [](TfrmAppunti&) {});
        for (const QString& n : note) {
            p.servizio.fileDaAprire << QStringList{n};
            p.voce("FApriAppunti")->trigger();
        }
        Q_EMIT recenti->aboutToShow();
        QCOMPARE(didascalieVisibili(recenti),
                 (QStringList{"1 " + note[2], "2 " + note[1], "3 " + note[0]}));

        // The note already first reopens and keeps the order.
        recenti->actions()[0]->trigger();
        QCOMPARE(p.cornice().stato().slRecenti.mid(0, 3), (QStringList{note[2], note[1], note[0]}));
        // Three openings from the dialog and one from the menu.
        QCOMPARE(p.servizio.domandeDi(Tipo::Modale).size(), 4);

        // A deleted note is dropped silently; the others move up.
        QVERIFY(QFile::remove(note[1]));
        // The second entry is note[1], just deleted from disk. Choosing it must not open the pad,
        // so the count of modal windows stays at four.
        recenti->actions()[1]->trigger();
        QCOMPARE(p.servizio.domandeDi(Tipo::Modale).size(), 4);
        QVERIFY(p.servizio.domandeDi(Tipo::Messaggio).isEmpty());
        QCOMPARE(p.cornice().stato().slRecenti.mid(0, 3),
                 (QStringList{note[2], note[0], QString()}));
        // Removing an entry frees a place at the end instead of shortening the list.
        QCOMPARE(p.cornice().stato().slRecenti.size(), 16);
        // The keys in the settings file count from 1, so File2 is the second place, already
        // rewritten with the note that moved up.
        QCOMPARE(FileProfilo(p.percorso("velmora.ini")).leggi("Recenti", "File2"), note[0]);
        // The frame's own copy of the submenu shows the same list.
        p.voce("FChiudiTutti")->trigger();
        Q_EMIT p.dellaCornice<QMenu>("FRecenti")->aboutToShow();
        QCOMPARE(didascalieVisibili(p.dellaCornice<QMenu>("FRecenti")),
                 (QStringList{"1 " + note[2], "2 " + note[0]}));
    }

    // The recent notes cannot be written as the pad opens, nor its journal as the user
    // types: both are told once the pad has closed, never into it.
    void erroriDiFondoDopoIlBlocco() {
        ProgrammaDiProva p;
        p.avvia();
        // A folder in place of the settings file, and of the journals' folder.
        QVERIFY(QFile::remove(p.percorso("velmora.ini")));
        QVERIFY(QDir().mkpath(p.percorso("velmora.ini")));
        // An ordinary file takes the path where the folder of the journals belongs, so no journal
        // can be created inside it.
        QVERIFY(scriviGrezzo(p.percorso("Ripristino"), "occupato"));
        int domandePrima = -1;
        quandoSiApre(p, [&](TfrmAppunti& b) {
            QTest::keyClicks(b.ui->memAppunti, "Nota");
            // Lets pending events run while the pad is still open, so that an error shown too
            // early would be counted on the next line.
            QTest::qWait(10);
            domandePrima = int(p.servizio.domande.size());
            b.ui->btnCancel->click();
        });
        p.servizio.risposte << R::No;
        p.voce("FNAppunto")->trigger();
        // The held back errors may arrive through the event loop, after the command has returned.
        QTest::qWait(10);
        // While the pad was shown: nothing but the pad itself.
        QCOMPARE(domandePrima, 1);
        const auto domande = p.servizio.domande;
        // The pad, its closing question and the two errors, in that order.
        QCOMPARE(domande.size(), 4);
        QCOMPARE(domande[0].tipo, Tipo::Modale);
        QCOMPARE(domande[1].testo,
                 QStringLiteral("Salvare le modifiche apportate all'appunto corrente?"));
        // Which of the two errors comes first is not fixed, so each is looked for in both texts.
        QStringList dopo{domande[2].testo, domande[3].testo};
        QVERIFY2(dopo[0].contains("velmora.ini") || dopo[1].contains("velmora.ini"),
                 qPrintable(dopo.join(" | ")));
        QVERIFY2(dopo[0].contains("Il giornale di ripristino") ||
                     dopo[1].contains("Il giornale di ripristino"),
                 qPrintable(dopo.join(" | ")));
    }

    void posizioniFinoAG() {
        // Positions count from 0: 0 to 8 are labelled 1 to 9, then letters follow, so 9 is A and
        // 15, the last of the sixteen, is G.
        QCOMPARE(AppuntiRecenti::didascalia(9, "/a.txt"), QStringLiteral("A /a.txt"));
        QCOMPARE(AppuntiRecenti::didascalia(15, "/g.txt"), QStringLiteral("G /g.txt"));
        // A single ampersand in a menu text marks the shortcut letter and is not shown; it is
        // doubled so that the path reads as it is.
        QCOMPARE(AppuntiRecenti::didascalia(0, "/r&d.txt"), QStringLiteral("1 /r&&d.txt"));
    }
};

// The test class is declared in this source file, so the output of moc has to be included after it
// for the slots to be found.
QTEST_MAIN(TestAppunti)
#include "test_appunti.moc"

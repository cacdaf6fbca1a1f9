// Another program, a sync tool or a second computer changes the files while the program
// runs, replacing them by rename as sync tools do: lists, notes and the settings file. The
// program notices, and never writes what it holds over what the other writer did.
#include "notes/frm_appunti.h"
#include "platform/file/file_profilo.h"
#include "platform/file/giornale.h"
#include "platform/processo/macchina.h"
#include "programma_di_prova.h"
#include "reminders/frm_messaggi.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>

using Tipo = ServizioCopione::Tipo;
using R = Servizio::Risposta;

namespace {

// Long enough for a burst of changes to settle and be told.
constexpr int attesa = 5000;

void nuovoContatto(ProgrammaDiProva& p, TfrmElenchi* f, const QString& testo) {
    p.servizio.testi << testo;
    azione(f, "FNContatto")->trigger();
}

} // namespace

class TestAltriProgrammi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A list without changes of its own shows the file as the other program left it, the
    // selected contact still selected and the count right, without a box.
    void elencoNonModificatoSiRicarica() {
        ProgrammaDiProva p;
        p.avvia();
        const QString file = p.percorso("Elenchi/Amici.lst");
        QVERIFY(scriviGrezzo(file, "Anna 1\r\nBruno 2\r\nCarla 3\r\n"));
        TfrmElenchi* f = apri(p, file);
        f->elenco->seleziona(1);
        QVERIFY(sostituisciComeSincronizzatore(
            file, "Anna 1\r\nAldo 0\r\nBruno 2\r\nCarla 3\r\nZeno 9\r\n"));
        QTRY_COMPARE_WITH_TIMEOUT(f->elenco->contatti->conta(), 5, attesa);
        QCOMPARE(f->elenco->contatti->righe(),
                 (QStringList{"Aldo 0", "Anna 1", "Bruno 2", "Carla 3", "Zeno 9"}));
        QCOMPARE(selezionato(f), QStringLiteral("Bruno 2"));
        QCOMPARE(p.cornice().testoStato(), QStringLiteral("5 contatti in elenco"));
        QVERIFY(!f->elenco->modificato());
        QVERIFY(p.servizio.domande.size() == 1); // the open dialog alone
        // And again: the file is watched anew after each replacement.
        QVERIFY(sostituisciComeSincronizzatore(file, "Anna 1\r\n"));
        QTRY_COMPARE_WITH_TIMEOUT(f->elenco->contatti->conta(), 1, attesa);
        QCOMPARE(selezionato(f), QStringLiteral("Anna 1"));
        // Its own save is no other program's change.
        nuovoContatto(p, f, "Dario 4");
        azione(f, "FSalva")->trigger();
        QTest::qWait(OsservatoreFile::quiete * 3);
        QCOMPARE(f->elenco->contatti->righe(), (QStringList{"Anna 1", "Dario 4"}));
        QVERIFY(!f->elenco->modificato());
    }

    // A list with changes keeps what the user sees; its save joins the two, tells how many
    // contacts came from the file, and shows the result.
    // The other program may write letters past Latin-1: its lines are then held in UTF-16,
    // this window's in one byte a character, and the file is written back in UTF-8.
    void elencoModificatoUnisceAlSalvataggio_data() {
        QTest::addColumn<QString>("come");
        QTest::addColumn<QByteArray>("loro");
        QTest::addColumn<QStringList>("aggiunte");
        const QByteArray latine("Elena 5\r\nFabio 6\r\n");
        const QStringList latineLette{"Elena 5", "Fabio 6"};
        QTest::newRow("Salva") << "Salva" << latine << latineLette;
        QTest::newRow("Salva tutti") << "Salva tutti" << latine << latineLette;
        QTest::newRow("chiusura") << "chiusura" << latine << latineLette;
        QTest::newRow("Salva, il file in UTF-8 oltre Latin-1")
            << "Salva" << QByteArray("Elena 5\r\n\xc5\x81ucja 7\r\n")
            << QStringList{"Elena 5", "Łucja 7"};
    }
    void elencoModificatoUnisceAlSalvataggio() {
        QFETCH(QString, come);
        QFETCH(QByteArray, loro);
        QFETCH(QStringList, aggiunte);
        ProgrammaDiProva p;
        p.avvia();
        const QString file = p.percorso("Elenchi/Amici.lst");
        QVERIFY(scriviGrezzo(file, "Anna 1\r\nBruno 2\r\nCarla 3\r\n"));
        TfrmElenchi* f = apri(p, file);
        nuovoContatto(p, f, "Dario 4");
        f->elenco->seleziona(f->elenco->contatti->rigaUguale(u"Bruno 2"));
        p.servizio.risposte << R::Si;
        azione(f, "MCancella")->trigger();
        QVERIFY(sostituisciComeSincronizzatore(file, "Anna 1\r\nBruno 2\r\nCarla 3\r\n" + loro));
        QTest::qWait(OsservatoreFile::quiete * 3);
        QCOMPARE(f->elenco->contatti->righe(), (QStringList{"Anna 1", "Carla 3", "Dario 4"}));
        const QStringList attese = QStringList{"Anna 1", "Carla 3", "Dario 4"} + aggiunte;
        QVERIFY(f->elenco->modificato());
        if (come == "Salva") {
            azione(f, "FSalva")->trigger();
        } else if (come == "Salva tutti") {
            azione(f, "FSalvaTutti")->trigger();
        } else {
            p.servizio.risposte << R::Si;
            f->close();
        }
        QCOMPARE(contenuto(file), (attese.join("\r\n") + "\r\n").toUtf8());
        const QStringList messaggi = testiMessaggi(p.servizio);
        QCOMPARE(messaggi.last(),
                 QStringLiteral("Il file \"Amici.lst\" era stato cambiato da un altro programma: "
                                "2 contatti scritti nel file sono stati aggiunti all'elenco."));
        QCOMPARE(p.servizio.domandeDi(Tipo::Messaggio).last().titolo,
                 QStringLiteral("Informazione"));
        QVERIFY(p.servizio.eccezioni().isEmpty());
        if (come != "chiusura") {
            QCOMPARE(f->elenco->contatti->righe(), attese);
            QVERIFY(!f->elenco->modificato());
            QCOMPARE(p.cornice().testoStato(), QStringLiteral("5 contatti in elenco"));
        }
    }

    // A list large enough for the reading's and the sort's large buffers, in two halves at
    // once: the save joins what the other program wrote, by rename, with this window's own
    // changes, and nothing of either side is lost.
    void elencoGrandeUnisceAlSalvataggio() {
        ProgrammaDiProva p;
        p.avvia();
        const QString file = p.percorso("Elenchi/Grande.lst");
        QByteArray scritto;
        QSet<QString> attese;
        for (int i = 0; i < 200000; ++i) {
            const QString riga = QStringLiteral("Contatto %1 via Roma").arg(i, 6, 10, QChar('0'));
            scritto += riga.toLatin1() + "\r\n";
            attese << riga;
        }
        QVERIFY(scriviGrezzo(file, scritto));
        TfrmElenchi* f = apri(p, file);
        QCOMPARE(f->elenco->contatti->conta(), 200000);
        nuovoContatto(p, f, "Zeta nuova");
        f->elenco->seleziona(f->elenco->contatti->rigaUguale(u"Contatto 000010 via Roma"));
        p.servizio.risposte << R::Si;
        azione(f, "MCancella")->trigger();
        // The other program drops a line and adds two, one of them past Latin-1.
        QByteArray loro = scritto;
        loro.replace("Contatto 000020 via Roma\r\n", "");
        loro += "Altro 1\r\n\xc5\x81ucja 7\r\n";
        QVERIFY(sostituisciComeSincronizzatore(file, loro));
        QTest::qWait(OsservatoreFile::quiete * 3);
        QVERIFY(f->elenco->modificato());
        azione(f, "FSalva")->trigger();
        attese.remove(QStringLiteral("Contatto 000010 via Roma"));
        attese.remove(QStringLiteral("Contatto 000020 via Roma"));
        attese << QStringLiteral("Zeta nuova") << QStringLiteral("Altro 1")
               << QStringLiteral("Łucja 7");
        const QStringList scritte =
            QString::fromUtf8(contenuto(file)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(scritte.size(), attese.size());
        QCOMPARE(QSet<QString>(scritte.begin(), scritte.end()), attese);
        QCOMPARE(f->elenco->contatti->righe(), scritte);
        QVERIFY(!f->elenco->modificato());
        QCOMPARE(testiMessaggi(p.servizio).last(),
                 QStringLiteral("Il file \"Grande.lst\" era stato cambiato da un altro programma: "
                                "2 contatti scritti nel file sono stati aggiunti all'elenco."));
        QVERIFY(p.servizio.eccezioni().isEmpty());
    }

    // Only the other program's removals: the save takes them without a box.
    void tolteSulDiscoSenzaAvviso() {
        ProgrammaDiProva p;
        p.avvia();
        const QString file = p.percorso("Elenchi/Amici.lst");
        QVERIFY(scriviGrezzo(file, "Anna 1\r\nBruno 2\r\n"));
        TfrmElenchi* f = apri(p, file);
        nuovoContatto(p, f, "Carla 3");
        QVERIFY(sostituisciComeSincronizzatore(file, "Anna 1\r\n"));
        azione(f, "FSalva")->trigger();
        QCOMPARE(contenuto(file), QByteArray("Anna 1\r\nCarla 3\r\n"));
        QCOMPARE(f->elenco->contatti->righe(), (QStringList{"Anna 1", "Carla 3"}));
        QCOMPARE(p.servizio.domandeDi(Tipo::Messaggio).size(), 0);
    }

    // A list deleted on disk: shown as it was, now with changes, and a save writes it again.
    void elencoCancellatoSulDisco() {
        ProgrammaDiProva p;
        p.avvia();
        const QString file = p.percorso("Elenchi/Amici.lst");
        QVERIFY(scriviGrezzo(file, "Anna 1\r\nBruno 2\r\n"));
        TfrmElenchi* f = apri(p, file);
        QVERIFY(QFile::remove(file));
        QTRY_VERIFY_WITH_TIMEOUT(f->elenco->modificato(), attesa);
        QVERIFY(azione(f, "FSalva")->isEnabled());
        QCOMPARE(f->elenco->contatti->conta(), 2);
        // Closing asks.
        p.servizio.risposte << R::Annulla;
        QVERIFY(!f->close());
        QCOMPARE(testiMessaggi(p.servizio).last(),
                 QStringLiteral("Salvare le modifiche apportate a \"Amici.lst\"?"));
        azione(f, "FSalva")->trigger();
        QCOMPARE(contenuto(file), QByteArray("Anna 1\r\nBruno 2\r\n"));
        QVERIFY(!f->elenco->modificato());
    }

    // One file by two paths is open once; two files whose names differ in letter case are
    // two lists.
    void unFileDueStrade() {
        ProgrammaDiProva p;
        p.avvia();
        const QString amici = p.percorso("Elenchi/Amici.lst");
        const QString maiuscolo = p.percorso("Elenchi/AMICI.lst");
        QVERIFY(scriviGrezzo(amici, "Anna 1\r\n"));
        QVERIFY(scriviGrezzo(maiuscolo, "Bruno 2\r\n"));
        QVERIFY(QFile::link(p.percorso("Elenchi"), p.percorso("Collegati")));
        apri(p, amici);
        apri(p, maiuscolo);
        apri(p, p.percorso("Collegati/Amici.lst"));
        QCOMPARE(p.titoli(), (QStringList{"AMICI.lst", "Amici.lst", "NuovoElenco1.lst"}));
        QCOMPARE(testiMessaggi(p.servizio),
                 QStringList{QStringLiteral("Il file \"%1\" è già aperto nell'applicazione.")
                                 .arg(p.percorso("Collegati/Amici.lst"))});
    }

    // The note changed on disk while the pad has changes: the save puts the pad's text in
    // the note and keeps the other version beside it, and says so.
    void appuntoInConflitto() {
        ProgrammaDiProva p;
        p.avvia();
        const QString nota = p.percorso("Appunti/16giu06.txt");
        QVERIFY(scriviGrezzo(nota, "Prima riga\r\n"));
        p.servizio.alMostrare = [&](QWidget* finestra) {
            auto* pad = static_cast<TfrmAppunti*>(finestra);
            pad->show();
            auto* memo = pad->findChild<QPlainTextEdit*>("memAppunti");
            memo->moveCursor(QTextCursor::End);
            memo->insertPlainText("Mia riga");
            sostituisciComeSincronizzatore(nota, "Prima riga\r\nSua riga\r\n");
            QTest::qWait(OsservatoreFile::quiete * 3);
            // Changes of its own: the pad keeps them.
            if (memo->toPlainText() != "Prima riga\nMia riga")
                return -1;
            pad->findChild<QPushButton*>("btnOK")->click();
            return pad->result();
        };
        p.voce("FNAppunto")->trigger();
        const QString copia = p.percorso("Appunti/16giu06 (conflitto 16-06-2006 09.05).txt");
        QCOMPARE(contenuto(nota), QByteArray("Prima riga\r\nMia riga\r\n"));
        QCOMPARE(contenuto(copia), QByteArray("Prima riga\r\nSua riga\r\n"));
        const auto messaggi = p.servizio.domandeDi(Tipo::Messaggio);
        QCOMPARE(messaggi.size(), 1);
        QCOMPARE(messaggi[0].titolo, QStringLiteral("Informazione"));
        QVERIFY2(messaggi[0].testo.contains("16giu06 (conflitto 16-06-2006 09.05).txt"),
                 qPrintable(messaggi[0].testo));
    }

    // A pad without changes shows the note as it is now.
    void appuntoSenzaModificheSiRicarica() {
        ProgrammaDiProva p;
        p.avvia();
        const QString nota = p.percorso("Appunti/16giu06.txt");
        QVERIFY(scriviGrezzo(nota, "Prima riga\r\n"));
        QString mostrato;
        bool modificato = true;
        p.servizio.alMostrare = [&](QWidget* finestra) {
            auto* pad = static_cast<TfrmAppunti*>(finestra);
            pad->show();
            auto* memo = pad->findChild<QPlainTextEdit*>("memAppunti");
            sostituisciComeSincronizzatore(nota, "Prima riga\r\nSua riga\r\n");
            if (!QTest::qWaitFor([&] { return memo->toPlainText() == "Prima riga\nSua riga\n"; },
                                 attesa))
                return -1;
            mostrato = memo->toPlainText();
            modificato = memo->document()->isModified();
            pad->findChild<QPushButton*>("btnCancel")->click();
            return pad->result();
        };
        p.voce("FNAppunto")->trigger();
        QCOMPARE(mostrato, QStringLiteral("Prima riga\nSua riga\n"));
        QVERIFY(!modificato);
        QCOMPARE(contenuto(nota), QByteArray("Prima riga\r\nSua riga\r\n"));
        QVERIFY(p.servizio.domandeDi(Tipo::Messaggio).isEmpty());
    }

    // A reminder written into velmora.ini by the other computer: scheduled here, with the
    // caption, and kept by every later write of this copy and by its exit.
    void promemoriaDallAltroComputer() {
        ProgrammaDiProva p;
        p.avvia();
        const QString ini = p.percorso("velmora.ini");
        const QByteArray mio = "16/06/2006 10.00=Mio";
        p.cornice().stato().slPromemoria << QString::fromLatin1(mio);
        p.cornice().registraImpostazioni();
        QByteArray altro = contenuto(ini);
        altro.replace("[Promemoria]\r\n", "[Promemoria]\r\n16/06/2006 11.00=Suo\r\n");
        QVERIFY(sostituisciComeSincronizzatore(ini, altro));
        QTRY_COMPARE_WITH_TIMEOUT(p.cornice().stato().slPromemoria.size(), 2, attesa);
        QCOMPARE(p.cornice().stato().slPromemoria,
                 (QStringList{"16/06/2006 10.00=Mio", "16/06/2006 11.00=Suo"}));
        QCOMPARE(p.cornice().didascalia(), QStringLiteral("Velmora - 2 promemoria in esecuzione"));
        QVERIFY(p.finestre->frmMessaggi->tmrTemporizzatore->isActive());
        // This copy's own change keeps the other's, and so does the exit.
        p.cornice().stato().slRecenti[0] = p.percorso("Appunti/nota.txt");
        p.cornice().registraImpostazioni();
        QVERIFY(contenuto(ini).contains("16/06/2006 11.00=Suo"));
        p.termina();
        const QByteArray fine = contenuto(ini);
        QVERIFY(fine.contains("16/06/2006 10.00=Mio"));
        QVERIFY(fine.contains("16/06/2006 11.00=Suo"));
    }

    // One removed there is removed here.
    void promemoriaTolto() {
        ProgrammaDiProva p;
        QVERIFY(scriviGrezzo(p.percorso("velmora.ini"),
                             "[Promemoria]\r\n16/06/2006 10.00=Uno\r\n16/06/2006 11.00=Due\r\n"));
        p.avvia();
        QCOMPARE(p.cornice().stato().slPromemoria.size(), 2);
        QByteArray altro = contenuto(p.percorso("velmora.ini"));
        altro.replace("16/06/2006 10.00=Uno\r\n", "");
        QVERIFY(sostituisciComeSincronizzatore(p.percorso("velmora.ini"), altro));
        QTRY_COMPARE_WITH_TIMEOUT(p.cornice().stato().slPromemoria,
                                  QStringList{"16/06/2006 11.00=Due"}, attesa);
        QCOMPARE(p.cornice().didascalia(), QStringLiteral("Velmora - 1 promemoria in esecuzione"));
    }

    // Recent notes of the other side follow this copy's own.
    void recentiDallAltroComputer() {
        ProgrammaDiProva p;
        p.avvia();
        const QString ini = p.percorso("velmora.ini");
        FileProfilo altro(ini);
        altro.scrivi("Recenti", "File1", "/altrove/sua.txt");
        QTRY_COMPARE_WITH_TIMEOUT(p.cornice().stato().slRecenti.first(),
                                  QStringLiteral("/altrove/sua.txt"), attesa);
        p.cornice().stato().slRecenti.prepend(p.percorso("Appunti/mia.txt"));
        p.cornice().stato().slRecenti.removeLast();
        p.cornice().registraImpostazioni();
        QCOMPARE(FileProfilo(ini).leggi("Recenti", "File1"), p.percorso("Appunti/mia.txt"));
        QCOMPARE(FileProfilo(ini).leggi("Recenti", "File2"), QStringLiteral("/altrove/sua.txt"));
    }

    // With nobody else at work, a start and an exit that change nothing write nothing: a
    // read-only program folder greets no start with an error.
    void nessunaScritturaInutile() {
        ProgrammaDiProva p;
        p.avvia();
        QVERIFY(p.cornice().close());
        p.termina();
        const QString ini = p.percorso("velmora.ini");
        const IdentitaFile prima = IdentitaFile::di(ini);
        QVERIFY(prima.esiste);
        p.avvia();
        QVERIFY(p.cornice().close());
        p.termina();
        QCOMPARE(IdentitaFile::di(ini), prima);
        QVERIFY(p.servizio.eccezioni().isEmpty());
    }

    // Another computer's journal and lock arrived with the folder: neither offered, obeyed,
    // overwritten nor deleted.
    void statoDiUnAltroComputer() {
        ProgrammaDiProva p;
        const QString altro = p.percorso("Ripristino/00000000000000000000000000000000");
        QVERIFY(QDir().mkpath(altro));
        const QByteArray giornale =
            Giornale::intestazione(Giornale::Genere::Elenco) +
            Giornale::record(1, Giornale::Pacco()
                                    .testo(QString())
                                    .byte(0)
                                    .testo(QString())
                                    .testo(u"NuovoElenco7.lst")
                                    .byte(0)
                                    .dati()) +
            Giornale::record(2, Giornale::Pacco().numero(1).testo(u"Suo contatto").dati());
        QVERIFY(scriviGrezzo(altro + "/elenco-1.giornale", giornale));
        p.avvia();
        QVERIFY(p.servizio.domandeDi(Tipo::Messaggio).isEmpty());
        QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});
        nuovoContatto(p, p.cornice().attiva(), "Mio contatto");
        p.servizio.risposte << R::No;
        QVERIFY(p.cornice().close());
        p.termina();
        QCOMPARE(contenuto(altro + "/elenco-1.giornale"), giornale);
        QVERIFY(QFileInfo(p.giornali()).absolutePath() == p.percorso("Ripristino"));
    }

    // A journal deleted under the running copy is written again, whole, at the next change;
    // a crash then still gives every change back.
    void giornaleCancellatoSiRiscrive() {
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        nuovoContatto(p, f, "Anna 1");
        nuovoContatto(p, f, "Bruno 2");
        QDir(p.percorso("Ripristino")).removeRecursively();
        nuovoContatto(p, f, "Carla 3");
        QCOMPARE(QDir(p.giornali()).entryList(QDir::Files).size(), 1);
        p.termina();
        p.servizio.risposte << R::Si;
        p.avvia();
        QCOMPARE(p.finestra("NuovoElenco1.lst")->elenco->contatti->righe(),
                 (QStringList{"Anna 1", "Bruno 2", "Carla 3"}));
    }

    // A crash, then the program folder reached by another path (moved, or on the second
    // computer): the recovery reads the list's file where it now is.
    void cartellaSpostataDopoUnInterruzione() {
        QTemporaryDir radice;
        const QString vecchia = radice.filePath("vecchia"), nuova = radice.filePath("nuova");
        QVERIFY(QDir().mkpath(vecchia + "/Elenchi"));
        QVERIFY(scriviGrezzo(vecchia + "/Elenchi/Amici.lst", "Anna 1\r\nBruno 2\r\n"));
        ServizioCopione servizio;
        {
            AvvioVelmora finestre(servizio, CartellaProgramma(vecchia + "/velmora"));
            servizio.fileDaAprire << QStringList{vecchia + "/Elenchi/Amici.lst"};
            finestre.frmRubrica->findChild<QAction*>("FApriElenco")->trigger();
            TfrmElenchi* f = finestre.frmRubrica->attiva();
            servizio.testi << QString("Carla 3");
            azione(f, "FNContatto")->trigger();
        }
        QVERIFY(QDir().rename(vecchia, nuova));
        servizio.risposte << R::Si;
        AvvioVelmora finestre(servizio, CartellaProgramma(nuova + "/velmora"));
        TfrmElenchi* f = nullptr;
        for (TfrmElenchi* w : finestre.frmRubrica->figli())
            if (w->windowTitle() == "Amici.lst")
                f = w;
        QVERIFY(f);
        QCOMPARE(f->elenco->contatti->righe(), (QStringList{"Anna 1", "Bruno 2", "Carla 3"}));
        QCOMPARE(f->elenco->nomeFile(), nuova + "/Elenchi/Amici.lst");
        QVERIFY(servizio.eccezioni().isEmpty());
    }
};

QTEST_MAIN(TestAltriProgrammi)
#include "test_altri_programmi.moc"

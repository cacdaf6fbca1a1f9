// Contacts in and out through the list windows: a vCard or CSV file opened becomes a new
// list of its contacts, never saved over the file unasked; merged, it adds its contacts;
// "Salva con nome" as .vcf or .csv writes a copy for other programs and leaves the list
// its own file's.
#include "lists/formati_esterni.h"
#include "programma_di_prova.h"

using Tipo = ServizioCopione::Tipo;

namespace {

// A phone's vCard 2.1: accents in quoted-printable, a card with nothing to keep.
const QByteArray telefono =
    "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Rossi;Nicol=C3=\r\n"
    "=B2;;;\r\nTEL;CELL:+39 347 1234567\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Bianchi;Anna;;;\r\nTEL;HOME:06 5551234\r\n"
    "TEL;WORK:02 7654321\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:2.1\r\nNOTE:solo una nota\r\nEND:VCARD\r\n";

} // namespace

class TestRubricheEsterne : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void apriUnaRubricaVCard() {
        ProgrammaDiProva p;
        p.avvia();
        const QString rubrica = p.percorso("Elenchi/Rubrica.vcf");
        QVERIFY(scriviGrezzo(rubrica, telefono));
        TfrmElenchi* f = apri(p, rubrica);
        QCOMPARE(f->windowTitle(), QStringLiteral("Rubrica.lst"));
        QCOMPARE(f->elenco->contatti->righe(), (QStringList{"Bianchi Anna 06 5551234 02 7654321",
                                                            "Rossi Nicolò +39 347 1234567"}));
        QVERIFY(f->elenco->modificato());
        QCOMPARE(f->elenco->nomeFile(), QString());
        QVERIFY(p.cornice().stato().slAperti.isEmpty());
        const auto messaggi = p.servizio.domandeDi(Tipo::Messaggio);
        QCOMPARE(messaggi.size(), 1);
        QCOMPARE(messaggi[0].titolo, QStringLiteral("Informazione"));
        QCOMPARE(messaggi[0].testo,
                 QStringLiteral("Dal file \"Rubrica.vcf\": 2 contatti letti, 1 lasciati fuori."));
        // The first save asks where, as for a new list, and never over the vCard.
        p.servizio.fileDaSalvare << p.percorso("Elenchi/Rubrica.lst");
        azione(f, "FSalva")->trigger();
        QCOMPARE(p.servizio.domandeDi(Tipo::Salva).first().dialogo.nomeFile,
                 p.percorso("Elenchi/Rubrica.lst"));
        QCOMPARE(contenuto(rubrica), telefono);
        QCOMPARE(contenuto(p.percorso("Elenchi/Rubrica.lst")),
                 QByteArray(
                     "Bianchi Anna 06 5551234 02 7654321\r\nRossi Nicol\xf2 +39 347 1234567\r\n"));
    }

    // A spreadsheet's CSV with no contact in it is refused as a list file would be.
    void csvSenzaContatti() {
        ProgrammaDiProva p;
        p.avvia();
        const QString foglio = p.percorso("Elenchi/Vuoto.csv");
        QVERIFY(scriviGrezzo(foglio, "Nome;Telefono\r\n;\r\n"));
        apri(p, foglio);
        QCOMPARE(p.titoli(), QStringList{"NuovoElenco1.lst"});
        QCOMPARE(testiMessaggi(p.servizio),
                 QStringList{"Nessun contatto valido presente nell'elenco: operazione annullata."});
    }

    void incorporaUnFoglio() {
        ProgrammaDiProva p;
        p.avvia();
        TfrmElenchi* f = p.cornice().attiva();
        riempi(f, {"Rossi Mario 347 1234567"});
        const QString foglio = p.percorso("Elenchi/Colleghi.csv");
        QVERIFY(scriviGrezzo(foglio, "First Name,Last Name,Mobile Phone\r\n"
                                     "Mario,Rossi,347 1234567\r\nLucia,Verdi,333 7654321\r\n"));
        p.servizio.fileDaAprire << QStringList{foglio};
        azione(f, "FIncorpora")->trigger();
        QCOMPARE(f->elenco->contatti->righe(),
                 (QStringList{"Rossi Mario 347 1234567", "Verdi Lucia 333 7654321"}));
        QCOMPARE(testiMessaggi(p.servizio), QStringList{"1 nuovi contatti aggiunti all'elenco."});
        QVERIFY(f->elenco->modificato());
    }

    // Exported as another kind: the copy is written, the list stays its file's, and its
    // modified flag as it was; the vCard opened again gives back the same lines.
    void salvaConNomeInUnAltroFormato_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("modificato");
        QTest::newRow("vCard, senza modifiche") << "Copia.vcf" << false;
        QTest::newRow("vCard, con modifiche") << "Copia.vcf" << true;
        QTest::newRow("CSV, senza modifiche") << "Copia.csv" << false;
        QTest::newRow("CSV, con modifiche") << "Copia.CSV" << true;
    }
    void salvaConNomeInUnAltroFormato() {
        QFETCH(QString, nome);
        QFETCH(bool, modificato);
        ProgrammaDiProva p;
        p.avvia();
        const QString amici = p.percorso("Elenchi/Amici.lst");
        const QByteArray byte("  Neri 3\r\nBianchi  4\r\nRossi Mario 347 1234567 / 06 5551234\r\n"
                              "Verdi; \"Zia\" 333,1\r\n");
        QVERIFY(scriviGrezzo(amici, byte));
        TfrmElenchi* f = apri(p, amici);
        if (modificato)
            f->elenco->marcaModificato();
        const QStringList righe = f->elenco->contatti->righe().comeLista();
        const QString copia = p.percorso("Elenchi/" + nome);
        p.servizio.fileDaSalvare << copia;
        azione(f, "FSalvaConNome")->trigger();
        QVERIFY(p.servizio.eccezioni().isEmpty());
        QCOMPARE(f->elenco->nomeFile(), amici);
        QCOMPARE(f->windowTitle(), QStringLiteral("Amici.lst"));
        QCOMPARE(f->elenco->modificato(), modificato);
        QCOMPARE(p.cornice().stato().slAperti.percorsi(), QStringList{amici});
        QCOMPARE(contenuto(amici), byte);
        const QByteArray scritto = contenuto(copia);
        QVERIFY(nome.endsWith(".vcf") ? scritto.startsWith("BEGIN:VCARD\r\nVERSION:3.0\r\n")
                                      : scritto.startsWith("\xef\xbb\xbfNome;Telefono\r\n"));
        TfrmElenchi* riaperta = apri(p, copia);
        QCOMPARE(riaperta->elenco->contatti->righe(), righe);
    }
};

QTEST_MAIN(TestRubricheEsterne)
#include "test_rubriche_esterne.moc"

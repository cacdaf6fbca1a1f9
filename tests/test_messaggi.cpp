/*
 * Runs each message helper against a scripted service instead of a real message box, then checks
 * both sides of the exchange: the box the helper asked for and the value its caller got back. Each
 * data row names a helper by a text key, which is turned into a callable taking the service, so
 * one test body serves helpers with different signatures. The answer has to be queued in the
 * service before the helper runs, and the recorded request is read only afterwards.
 */
#include "platform/servizio/messaggi.h"
#include "servizio_copione.h"

#include <QTest>
#include <functional>

using Risposta = Servizio::Risposta;
using Icona = Servizio::Icona;
using Pulsanti = Servizio::Pulsanti;

// Each kind of box with the title, icon and buttons the user has always seen, and what its
// caller is told for each answer.
class TestMessaggi : public QObject {
    Q_OBJECT

    // The helper under test, called with "testo"; returns what its caller gets as an int
    // (-1 when it returns nothing).
    static std::function<int(Servizio&)> chiamata(const QString& nome) {
        const QString testo = QStringLiteral("testo");
        // The lambdas capture by value because the chosen one is returned and runs after `testo`
        // has gone out of scope. Keys that end in "con titolo" call the same helper as the plain
        // key, with a title passed explicitly, so a row can check both the default title and a
        // given one.
        const QHash<QString, std::function<int(Servizio&)>> chiamate{
            {QStringLiteral("informazione"),
             [=](Servizio& s) {
                 Messaggi::informazione(s, testo);
                 return -1;
             }},
            {QStringLiteral("informazioneSenzaIcona"),
             [=](Servizio& s) {
                 Messaggi::informazioneSenzaIcona(s, testo);
                 return -1;
             }},
            {QStringLiteral("attenzione"),
             [=](Servizio& s) {
                 Messaggi::attenzione(s, testo);
                 return -1;
             }},
            {QStringLiteral("attenzioneOkAnnulla"),
             [=](Servizio& s) { return int(Messaggi::attenzioneOkAnnulla(s, testo)); }},
            {QStringLiteral("conferma"),
             [=](Servizio& s) { return int(Messaggi::conferma(s, testo)); }},
            {QStringLiteral("avviso"),
             [=](Servizio& s) {
                 Messaggi::avviso(s, testo);
                 return -1;
             }},
            {QStringLiteral("avviso con titolo"),
             [=](Servizio& s) {
                 Messaggi::avviso(s, testo, QStringLiteral("Avviso di scadenza promemoria"));
                 return -1;
             }},
            {QStringLiteral("domanda"),
             [=](Servizio& s) { return int(Messaggi::domanda(s, testo)); }},
            {QStringLiteral("domanda con titolo"),
             [=](Servizio& s) {
                 return int(Messaggi::domanda(s, testo, QStringLiteral("Blocco Appunti")));
             }},
            {QStringLiteral("domandaSiNo"),
             [=](Servizio& s) { return int(Messaggi::domandaSiNo(s, testo)); }},
            {QStringLiteral("nota"),
             [=](Servizio& s) {
                 Messaggi::nota(s, testo);
                 return -1;
             }},
            {QStringLiteral("nota con titolo"),
             [=](Servizio& s) {
                 Messaggi::nota(s, testo, QStringLiteral("Informazioni su Velmora"));
                 return -1;
             }},
        };
        // An unknown key yields an empty std::function, which the test must check before calling
        // it.
        return chiamate.value(nome);
    }

private Q_SLOTS:
    void tipi_data() {
        // The column names are looked up at run time by QFETCH, so a name or type changed here
        // must change in the test body too.
        QTest::addColumn<QString>("aiuto");
        QTest::addColumn<Risposta>("risposta");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<Icona>("icona");
        QTest::addColumn<Pulsanti>("pulsanti");
        QTest::addColumn<int>("esito");
        // Values are streamed in the order the columns were added. `aiuto` must match a key of
        // `chiamata` exactly, while `caso` is only the label shown in the test's output.
        const auto riga = [](const char* caso, const char* aiuto, Risposta risposta,
                             const char* titolo, Icona icona, Pulsanti pulsanti, int esito) {
            QTest::newRow(caso) << QString::fromUtf8(aiuto) << risposta << QString::fromUtf8(titolo)
                                << icona << pulsanti << esito;
        };
        const int niente = -1;
        riga("informazione", "informazione", Risposta::Ok, "Informazione", Icona::Informazione,
             Pulsanti::Ok, niente);
        riga("informazione senza icona", "informazioneSenzaIcona", Risposta::Ok, "Informazione",
             Icona::Nessuna, Pulsanti::Ok, niente);
        riga("attenzione", "attenzione", Risposta::Ok, "Attenzione!", Icona::Informazione,
             Pulsanti::Ok, niente);
        // Ok comes back as 1 and Annulla as 0, so the pair of rows fixes which button counts as
        // true.
        riga("attenzione, OK torna indietro", "attenzioneOkAnnulla", Risposta::Ok, "Attenzione!",
             Icona::Informazione, Pulsanti::OkAnnulla, 1);
        riga("attenzione, Annulla va avanti", "attenzioneOkAnnulla", Risposta::Annulla,
             "Attenzione!", Icona::Informazione, Pulsanti::OkAnnulla, 0);
        riga("conferma con Sì", "conferma", Risposta::Si, "Attenzione!", Icona::Domanda,
             Pulsanti::SiNoAnnulla, 1);
        riga("conferma con No", "conferma", Risposta::No, "Attenzione!", Icona::Domanda,
             Pulsanti::SiNoAnnulla, 0);
        // Annulla gives 0 just as No does: the caller of `conferma` cannot tell them apart.
        riga("conferma con Annulla", "conferma", Risposta::Annulla, "Attenzione!", Icona::Domanda,
             Pulsanti::SiNoAnnulla, 0);
        riga("avviso", "avviso", Risposta::Ok, "Velmora", Icona::Informazione, Pulsanti::Ok,
             niente);
        riga("avviso con il suo titolo", "avviso con titolo", Risposta::Ok,
             "Avviso di scadenza promemoria", Icona::Informazione, Pulsanti::Ok, niente);
        // Here the answer itself is expected, not a yes or no, so No and Annulla stay distinct for
        // the caller.
        riga("domanda, la risposta com'è", "domanda", Risposta::No, "Velmora", Icona::Domanda,
             Pulsanti::SiNoAnnulla, int(Risposta::No));
        riga("domanda con il suo titolo", "domanda con titolo", Risposta::Annulla, "Blocco Appunti",
             Icona::Domanda, Pulsanti::SiNoAnnulla, int(Risposta::Annulla));
        riga("domanda Sì o No, con Sì", "domandaSiNo", Risposta::Si, "Velmora", Icona::Domanda,
             Pulsanti::SiNo, 1);
        riga("domanda Sì o No, con No", "domandaSiNo", Risposta::No, "Velmora", Icona::Domanda,
             Pulsanti::SiNo, 0);
        riga("nota", "nota", Risposta::Ok, "Velmora", Icona::Nessuna, Pulsanti::Ok, niente);
        riga("nota con il suo titolo", "nota con titolo", Risposta::Ok, "Informazioni su Velmora",
             Icona::Nessuna, Pulsanti::Ok, niente);
    }
    void tipi() {
        QFETCH(QString, aiuto);
        QFETCH(Risposta, risposta);
        QFETCH(QString, titolo);
        QFETCH(Icona, icona);
        QFETCH(Pulsanti, pulsanti);
        QFETCH(int, esito);
        const auto chiama = chiamata(aiuto);
        // Calling an empty std::function would throw, so a mistyped key in a row fails here
        // instead.
        QVERIFY(chiama);
        ServizioCopione servizio;
        servizio.risposte << risposta;

        QCOMPARE(chiama(servizio), esito);
        // One call must ask exactly once. A failed QCOMPARE leaves the test, so first() below is
        // never reached with an empty list.
        QCOMPARE(servizio.domande.size(), 1);
        const auto& domanda = servizio.domande.first();
        QCOMPARE(domanda.tipo, ServizioCopione::Tipo::Messaggio);
        QCOMPARE(domanda.testo, QStringLiteral("testo"));
        QCOMPARE(domanda.titolo, titolo);
        QCOMPARE(domanda.icona, icona);
        QCOMPARE(domanda.pulsanti, pulsanti);
    }
};

// A QCoreApplication is enough, since the scripted service stands in for real windows.
QTEST_GUILESS_MAIN(TestMessaggi)
#include "test_messaggi.moc"

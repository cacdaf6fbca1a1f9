/*
 * Edits one list window's contacts through dialogs, the list model and the undo record. A command
 * that adds or removes lines opens a PassoAnnullabile before anything else, so all it changes
 * becomes one step for annullaUltimo to take back. Typed text goes through testoAccettabile, then
 * tagliaConAvviso, and only then into the list. Cut, copy and paste share the lines in
 * cornice.stato().slCopiati, and whoever rewrites them calls copiatiCambiati afterwards.
 */
#include "lists/comandi_contatti.h"

#include "cornice/cornice.h"
#include "lists/annulla_elenco.h"
#include "lists/elenco_aperto.h"
#include "lists/modello_contatti.h"
#include "lists/regole_contatti.h"
#include "platform/servizio/messaggi.h"

#include <QSet>

namespace {

const QString richiesta = QStringLiteral("Nominativo e numero:");

} // namespace

ComandiContatti::ComandiContatti(ElencoAperto& elenco, Cornice& cornice)
    : elenco(elenco), cornice(cornice) {}

void ComandiContatti::avvisaDuplicato() {
    Messaggi::attenzione(
        cornice.servizio,
        QStringLiteral("Contatto già presente nell'elenco: operazione annullata."));
}

// A typed text that is one line and equals no other line, as typed or as stored.
bool ComandiContatti::testoAccettabile(const QString& testo, qsizetype rigaModificata) {
    if (!RegoleContatti::testoValido(testo)) {
        Messaggi::attenzione(
            cornice.servizio,
            QStringLiteral(
                "Un contatto è una sola riga: il testo inserito contiene un'interruzione "
                "di riga e non è stato accettato."));
        return false;
    }
    // modifica passes the row being edited, so that a contact is not taken for a duplicate of
    // itself; nuovo passes -1, as no line is being replaced.
    if (RegoleContatti::duplicato(*elenco.contatti, testo, rigaModificata)) {
        avvisaDuplicato();
        return false;
    }
    return true;
}

// The notice comes only above lunghezzaMassima: a text of exactly that length passes silently.
QString ComandiContatti::tagliaConAvviso(const QString& testo) {
    if (testo.size() > RegoleContatti::lunghezzaMassima)
        Messaggi::informazione(
            cornice.servizio,
            QStringLiteral("Il testo inserito supera la dimensione massima consentita ed è stato "
                           "ridotto a 120 caratteri."));
    return RegoleContatti::taglia(testo);
}

void ComandiContatti::nuovo() {
    const PassoAnnullabile passo(*elenco.annulla);
    const QString testo =
        cornice.servizio.inputBox(QStringLiteral("Nuovo contatto"), richiesta, QString())
            .value_or(QString());
    // A cancelled dialog and an empty answer end alike here; the step already begun records no
    // change, so it adds nothing to undo.
    if (testo.isEmpty() || !testoAccettabile(testo, -1))
        return;
    elenco.seleziona(elenco.contatti->aggiungi(tagliaConAvviso(testo)));
    elenco.marcaModificato();
}

void ComandiContatti::modifica() {
    const PassoAnnullabile passo(*elenco.annulla);
    const qsizetype riga = elenco.selezionata();
    if (riga < 0)
        return;
    const auto testo = cornice.servizio.inputBox(QStringLiteral("Modifica contatto"), richiesta,
                                                 elenco.contatti->righe().at(riga).toString());
    if (!testo || testo->isEmpty() || !testoAccettabile(*testo, riga))
        return;
    const QString memorizzato = tagliaConAvviso(*testo);
    // The edit is recorded as a removal and an addition. Changing "Rossi 1" to "Rossi 2" is undone
    // backwards: "Rossi 2" goes out, "Rossi 1" comes back and is the line annulla returns for
    // selection.
    elenco.contatti->rimuovi(riga);
    elenco.seleziona(elenco.contatti->aggiungi(memorizzato));
    elenco.marcaModificato();
}

void ComandiContatti::taglia() {
    const PassoAnnullabile passo(*elenco.annulla);
    cornice.stato().slCopiati.clear();
    if (const qsizetype riga = elenco.selezionata(); riga >= 0) {
        // The text is copied before rimuovi, after which the row no longer stands for this
        // contact.
        cornice.stato().slCopiati << elenco.contatti->righe().at(riga).toString();
        elenco.contatti->rimuovi(riga);
        elenco.seleziona(RegoleContatti::selezioneDopoRimozione(riga, elenco.contatti->conta()));
    }
    cornice.copiatiCambiati();
    elenco.marcaModificato();
}

// Back to before the last command; with nothing left to take back the list is as its file
// was read or last written, and no longer modified (unless its file is gone).
bool ComandiContatti::annullaUltimo() {
    if (!elenco.annulla->puoAnnullare())
        return false;
    const QString scelto = elenco.testoSelezionato();
    const QString tornata = elenco.annulla->annulla();
    // annulla gives a null text when the step only added lines, as a paste does; the text selected
    // before is then looked for again, since its row may have moved.
    elenco.selezionaTesto(tornata.isNull() ? scelto : tornata);
    if (elenco.annulla->puoAnnullare() || elenco.registro->fileSparito()) {
        elenco.marcaModificato();
    } else {
        elenco.registro->tornatoAllaBase();
        elenco.marcaSalvato();
        return true;
    }
    return false;
}

void ComandiContatti::copia() {
    cornice.stato().slCopiati.clear();
    if (const qsizetype riga = elenco.selezionata(); riga >= 0)
        cornice.stato().slCopiati << elenco.contatti->righe().at(riga).toString();
    cornice.copiatiCambiati();
}

void ComandiContatti::incolla() {
    const PassoAnnullabile passo(*elenco.annulla);
    QStringList nuove;
    QSet<QString> giaIncollate;
    for (const QString& riga : std::as_const(cornice.stato().slCopiati)) {
        const QString chiave = riga.toCaseFolded();
        // contiene sees only the list, which gets the new lines after the loop, so repeats among
        // the copied lines need their own set. With "Rossi 1" and "ROSSI 1" copied, both fold to
        // "rossi 1" and the second is refused.
        if (elenco.contatti->contiene(riga) || giaIncollate.contains(chiave)) {
            avvisaDuplicato();
            continue;
        }
        giaIncollate.insert(chiave);
        nuove << riga;
    }
    if (!nuove.isEmpty()) {
        const QString ultima = nuove.last();
        elenco.contatti->aggiungiMolte(nuove);
        // The last pasted line is found again by its text, once the whole batch is in.
        elenco.seleziona(elenco.contatti->rigaUguale(ultima));
    }
    elenco.marcaModificato();
}

void ComandiContatti::cancella() {
    const PassoAnnullabile passo(*elenco.annulla);
    const qsizetype riga = elenco.selezionata();
    if (riga < 0)
        return;
    // The row stays good while the question is open: ComandiFile::seguiFileSulDisco puts off
    // reloading the list while a modal window is active.
    if (!Messaggi::conferma(cornice.servizio, QStringLiteral("Eliminare il contatto selezionato?")))
        return;
    elenco.contatti->rimuovi(riga);
    elenco.seleziona(RegoleContatti::selezioneDopoRimozione(riga, elenco.contatti->conta()));
    elenco.marcaModificato();
}

void ComandiContatti::cancellaTutti() {
    const PassoAnnullabile passo(*elenco.annulla);
    if (!Messaggi::conferma(cornice.servizio,
                            QStringLiteral("Eliminare tutti i contatti presenti in elenco?")))
        return;
    // The undo record keeps a copy of all the lines as one change, so a single undo restores the
    // whole list.
    elenco.contatti->svuota();
    elenco.marcaModificato();
}

void ComandiContatti::copiaTutti() {
    cornice.stato().slCopiati = elenco.contatti->righe().comeLista();
    cornice.copiatiCambiati();
}

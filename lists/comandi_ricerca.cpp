/*
 * Searches the list's lines for a typed text, then selects the line found or tells the user there
 * is none. Both commands share the list's TestoCercato, which trova() stores in lower case so that
 * successivo() can go on without asking.
 */
#include "lists/comandi_ricerca.h"

#include "cornice/cornice.h"
#include "lists/elenco_aperto.h"
#include "lists/modello_contatti.h"
#include "lists/ricerca.h"
#include "platform/servizio/messaggi.h"

ComandiRicerca::ComandiRicerca(ElencoAperto& elenco, Cornice& cornice)
    : elenco(elenco), cornice(cornice) {}

void ComandiRicerca::trova() {
    const QString digitato =
        cornice.servizio.inputBox(QStringLiteral("Trova contatto"), QStringLiteral("Testo:"), {})
            .value_or(QString());
    // Stored before the empty check: a cancelled box clears the last search, and successivo() will
    // ask again.
    elenco.TestoCercato = Ricerca::minuscolo(digitato);
    if (elenco.TestoCercato.isEmpty())
        return;
    const qsizetype riga = Ricerca::trova(elenco.contatti->righe(), elenco.TestoCercato);
    if (riga >= 0)
        elenco.seleziona(riga);
    else
        Messaggi::avviso(cornice.servizio,
                         QStringLiteral("Ricerca completata. L'elemento \"%1\" non è "
                                        "presente nell'elenco.")
                             .arg(digitato));
}

void ComandiRicerca::successivo() {
    if (elenco.TestoCercato.isEmpty()) {
        trova();
        return;
    }
    const qsizetype riga =
        Ricerca::trova(elenco.contatti->righe(), Ricerca::minuscolo(elenco.TestoCercato),
                       elenco.selezionata() + 1);
    if (riga >= 0)
        elenco.seleziona(riga);
    else
        Messaggi::avviso(cornice.servizio,
                         QStringLiteral("Nessuna occorrenza successiva dell'elemento cercato."));
}

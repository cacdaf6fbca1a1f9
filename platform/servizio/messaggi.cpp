/*
 * Gives the program's usual message boxes one short call each. Every function passes its text to
 * Servizio::messaggio with a fixed choice of icon and buttons, and those that ask something reduce
 * the reply to a bool, except domanda.
 */
#include "platform/servizio/messaggi.h"

namespace Messaggi {

namespace {

const QString titoloInformazione = QStringLiteral("Informazione");
const QString titoloAttenzione = QStringLiteral("Attenzione!");

} // namespace

void informazione(Servizio& servizio, const QString& testo) {
    servizio.messaggio(testo, titoloInformazione, Servizio::Icona::Informazione,
                       Servizio::Pulsanti::Ok);
}

void informazioneSenzaIcona(Servizio& servizio, const QString& testo) {
    servizio.messaggio(testo, titoloInformazione, Servizio::Icona::Nessuna, Servizio::Pulsanti::Ok);
}

// Differs from informazione in the caption alone; the icon is the same.
void attenzione(Servizio& servizio, const QString& testo) {
    servizio.messaggio(testo, titoloAttenzione, Servizio::Icona::Informazione,
                       Servizio::Pulsanti::Ok);
}

bool attenzioneOkAnnulla(Servizio& servizio, const QString& testo) {
    return servizio.messaggio(testo, titoloAttenzione, Servizio::Icona::Informazione,
                              Servizio::Pulsanti::OkAnnulla) == Servizio::Risposta::Ok;
}

// No and Cancel both come back as false, so a caller can only go ahead or stop.
bool conferma(Servizio& servizio, const QString& domanda) {
    return servizio.messaggio(domanda, titoloAttenzione, Servizio::Icona::Domanda,
                              Servizio::Pulsanti::SiNoAnnulla) == Servizio::Risposta::Si;
}

void avviso(Servizio& servizio, const QString& testo, const QString& titolo) {
    servizio.messaggio(testo, titolo, Servizio::Icona::Informazione, Servizio::Pulsanti::Ok);
}

// Returns the reply itself, for callers that must tell No from Cancel.
Servizio::Risposta domanda(Servizio& servizio, const QString& testo, const QString& titolo) {
    return servizio.messaggio(testo, titolo, Servizio::Icona::Domanda,
                              Servizio::Pulsanti::SiNoAnnulla);
}

// Offers no Cancel; whatever reply is not Si counts as no.
bool domandaSiNo(Servizio& servizio, const QString& testo) {
    return servizio.messaggio(testo, titoloVelmora, Servizio::Icona::Domanda,
                              Servizio::Pulsanti::SiNo) == Servizio::Risposta::Si;
}

void nota(Servizio& servizio, const QString& testo, const QString& titolo) {
    servizio.messaggio(testo, titolo, Servizio::Icona::Nessuna, Servizio::Pulsanti::Ok);
}

} // namespace Messaggi

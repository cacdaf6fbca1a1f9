#pragma once

#include "platform/servizio/servizio.h"

// The program's message boxes, one function for each kind: the title, icon and buttons of
// a kind live here alone, so a caller says only what it tells or asks.
namespace Messaggi {

// The title of the boxes in which the program speaks for itself.
inline const QString titoloVelmora = QStringLiteral("Velmora");

// A notice: "Informazione", information icon, OK.
void informazione(Servizio& servizio, const QString& testo);
// A notice without icon: "Informazione", OK.
void informazioneSenzaIcona(Servizio& servizio, const QString& testo);
// An operation refused: "Attenzione!", information icon, OK.
void attenzione(Servizio& servizio, const QString& testo);
// A check the user may go back from: "Attenzione!", information icon, OK and Annulla.
// True when the user chose OK.
bool attenzioneOkAnnulla(Servizio& servizio, const QString& testo);
// Before a deletion: "Attenzione!", question icon, Sì, No and Annulla. True only on Sì.
bool conferma(Servizio& servizio, const QString& domanda);
// The program reporting: information icon, OK; titled "Velmora" unless given another.
void avviso(Servizio& servizio, const QString& testo, const QString& titolo = titoloVelmora);
// A question with Sì, No and Annulla, question icon; titled "Velmora" unless given another.
Servizio::Risposta domanda(Servizio& servizio, const QString& testo,
                           const QString& titolo = titoloVelmora);
// A question with Sì and No alone: "Velmora", question icon. True only on Sì.
bool domandaSiNo(Servizio& servizio, const QString& testo);
// No icon, OK; titled "Velmora" unless given another.
void nota(Servizio& servizio, const QString& testo, const QString& titolo = titoloVelmora);

} // namespace Messaggi

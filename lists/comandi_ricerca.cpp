// Finding a text in the list of a window.
#include "frame/frm_rubrica.h"
#include "lists/frm_elenchi.h"
#include "lists/modello_contatti.h"
#include "lists/ricerca.h"
#include "platform/messaggi.h"

void TfrmElenchi::MTrovaClick() {
    const QString digitato =
        frmRubrica.servizio.inputBox(QStringLiteral("Trova contatto"), QStringLiteral("Testo:"), {})
            .value_or(QString());
    TestoCercato = Ricerca::minuscolo(digitato);
    if (TestoCercato.isEmpty())
        return;
    const qsizetype riga = Ricerca::trova(contatti->righe(), TestoCercato);
    if (riga >= 0)
        seleziona(riga);
    else
        Messaggi::avviso(frmRubrica.servizio,
                         QStringLiteral("Ricerca completata. L'elemento \"%1\" non è "
                                        "presente nell'elenco.")
                             .arg(digitato));
}

void TfrmElenchi::MSuccessivoClick() {
    if (TestoCercato.isEmpty()) {
        MTrovaClick();
        return;
    }
    const qsizetype riga =
        Ricerca::trova(contatti->righe(), Ricerca::minuscolo(TestoCercato), selezionata() + 1);
    if (riga >= 0)
        seleziona(riga);
    else
        Messaggi::avviso(frmRubrica.servizio,
                         QStringLiteral("Nessuna occorrenza successiva dell'elemento cercato."));
}

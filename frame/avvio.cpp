#include "frame/avvio.h"

#include "frame/frm_rubrica.h"
#include "notes/frm_appunti.h"
#include "reminders/frm_gestione.h"
#include "reminders/frm_messaggi.h"

AvvioVelmora::AvvioVelmora(Servizio& servizio, const CartellaProgramma& cartella)
    : frmRubrica(std::make_unique<TfrmRubrica>(servizio, cartella)),
      frmAppunti(std::make_unique<TfrmAppunti>(*frmRubrica)),
      frmMessaggi(std::make_unique<TfrmMessaggi>(*frmRubrica)),
      frmGestione(std::make_unique<TfrmGestione>(*frmRubrica)) {
    frmRubrica->frmAppunti = frmAppunti.get();
    frmRubrica->frmMessaggi = frmMessaggi.get();
    frmRubrica->frmGestione = frmGestione.get();
}

AvvioVelmora::~AvvioVelmora() = default;

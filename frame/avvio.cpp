#include "frame/avvio.h"

#include "frame/frm_rubrica.h"
#include "frame/ripristino_avvio.h"
#include "notes/frm_appunti.h"
#include "platform/file/giornale.h"
#include "platform/servizio/guardia.h"
#include "reminders/frm_gestione.h"
#include "reminders/frm_messaggi.h"

#include <QTimer>

AvvioVelmora::AvvioVelmora(Servizio& servizio, const CartellaProgramma& cartella,
                           LettureAnticipate anticipate)
    : giornali(std::make_unique<Giornali>(
          cartella.cartellaGiornali(),
          // Told once the change that met the failure is over, not in its middle, and not
          // into a dialog the user is typing in.
          [this](const QString& testo) {
              QTimer::singleShot(0, frmRubrica.get(),
                                 [this, testo] { frmRubrica->avvisaInDisparte(testo, false); });
          },
          cartella.percorso())),
      frmRubrica(std::make_unique<TfrmRubrica>(servizio, cartella, giornali.get(),
                                               std::move(anticipate))) {
    std::optional<Ripristino> ripristino;
    proteggi(servizio, [&] { ripristino = RipristinoAvvio::chiedi(*frmRubrica); });
    // The frame's window is made now, while the default lists are still being read, not
    // once the recall that the notes pad starts has waited for them.
    frmRubrica->winId();
    frmAppunti = std::make_unique<TfrmAppunti>(*frmRubrica);
    if (ripristino)
        RipristinoAvvio::riapri(*frmRubrica, *frmAppunti, *ripristino);
    frmMessaggi = std::make_unique<TfrmMessaggi>(*frmRubrica);
    frmGestione = std::make_unique<TfrmGestione>(*frmRubrica, *frmMessaggi);
    frmRubrica->collegaDialoghi(*frmAppunti, *frmMessaggi, *frmGestione);
}

AvvioVelmora::~AvvioVelmora() = default;

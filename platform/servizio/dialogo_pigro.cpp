#include "platform/servizio/dialogo_pigro.h"

// The window's kind is set at once: its native window may be made before the form.
DialogoPigro::DialogoPigro() {
    impostaFinestraDialogo(this);
}

void DialogoPigro::setVisible(bool visibile) {
    if (visibile && faiForma)
        faiForma();
    if (visibile)
        centraSullaCornice(this);
    QDialog::setVisible(visibile);
}

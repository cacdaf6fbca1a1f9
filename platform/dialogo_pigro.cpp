#include "platform/dialogo_pigro.h"

#include "platform/proprietario.h"

// The window's kind is set at once: its native window may be made before the form.
DialogoPigro::DialogoPigro() {
    impostaFinestraDialogo(this);
}

void DialogoPigro::setVisible(bool visibile) {
    if (visibile && faiForma)
        faiForma();
    if (visibile)
        centraSullaCornice();
    QDialog::setVisible(visibile);
}

// Placed by its client area, before it is mapped: a move() names the corner of the window
// manager's frame once the frame is known, and would put the dialog lower by the height of
// the title bar at every showing after the first.
void DialogoPigro::centraSullaCornice() {
    const QWidget* cornice = finestraPrincipale();
    if (cornice && cornice->isVisible())
        setGeometry(QRect(cornice->geometry().center() - rect().center(), size()));
}

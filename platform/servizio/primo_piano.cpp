/*
 * Restores, shows, raises and activates the main window first and the modal one last, so that the
 * modal one ends up in front.
 */
#include "platform/servizio/primo_piano.h"

#include <QApplication>
#include <QWidget>

namespace {

void davanti(QWidget& finestra) {
    // Clears only the minimised bit, so a maximised window comes back maximised.
    finestra.setWindowState(finestra.windowState() & ~Qt::WindowMinimized);
    finestra.show();
    finestra.raise();
    finestra.activateWindow();
}

} // namespace

void portaInPrimoPiano(QWidget* finestraPrincipale) {
    if (finestraPrincipale)
        davanti(*finestraPrincipale);
    if (QWidget* modale = QApplication::activeModalWidget())
        davanti(*modale);
}

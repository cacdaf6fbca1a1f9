/*
 * Shows and activates a window, then any active modal one.
 */
#include "platform/primo_piano.h"

#include <QApplication>
#include <QWidget>

void portaInPrimoPiano(QWidget& finestra) {
    // Only the minimised flag goes: a maximised window stays maximised.
    finestra.setWindowState(finestra.windowState() & ~Qt::WindowMinimized);
    finestra.show();
    finestra.raise();
    finestra.activateWindow();
    if (QWidget* modale = QApplication::activeModalWidget()) {
        modale->raise();
        modale->activateWindow();
    }
}

/*
 * Finds the window that a dialog should stand over, and ties parentless windows to it at the
 * native level, without changing their Qt parent.
 */
#include "platform/servizio/proprietario.h"

#include <QApplication>
#include <QMainWindow>
#include <QWindow>

QWidget* finestraPrincipale() {
    for (QWidget* finestra : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(finestra))
            return finestra;
    return nullptr;
}

QWidget* proprietarioDialoghi() {
    if (QWidget* modale = QApplication::activeModalWidget())
        return modale;
    if (QWidget* attiva = QApplication::activeWindow())
        return attiva;
    // During the start-up the frame is not shown yet: a box then stands on its own.
    QWidget* cornice = finestraPrincipale();
    return cornice && cornice->isVisible() ? cornice : nullptr;
}

QWidget* affidaAlProprietario(QWidget* finestra) {
    if (finestra->parentWidget())
        return nullptr;
    QWidget* proprietario = proprietarioDialoghi();
    // The window may already be the active one, and it cannot be its own owner.
    if (proprietario == finestra)
        return nullptr;
    // windowHandle() is null until the native window exists, so it is created before the transient
    // parent is set.
    finestra->createWinId();
    finestra->windowHandle()->setTransientParent(proprietario ? proprietario->windowHandle()
                                                              : nullptr);
    return proprietario;
}

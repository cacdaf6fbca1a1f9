/*
 * Fixes the size at the larger of hint and current size in each direction, so the contents must be
 * laid out first.
 */
#include "platform/finestra_dialogo.h"

#include <QDialog>

void impostaFinestraDialogo(QDialog* dialogo) {
    dialogo->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                            Qt::MSWindowsFixedSizeDialogHint);
    dialogo->setFixedSize(dialogo->sizeHint().expandedTo(dialogo->size()));
}

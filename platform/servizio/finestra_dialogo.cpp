#include "platform/servizio/finestra_dialogo.h"

#include "platform/servizio/proprietario.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>

namespace {

constexpr Qt::WindowFlags fissa = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// Room the window manager takes beside a caption: its buttons and borders.
constexpr int cornicePerTitolo = 160;

} // namespace

int larghezzaPerTitolo(const QString& titolo) {
    // The window manager's font is not known here; the application's, a quarter larger, is
    // a safe guess for it.
    return QFontMetrics(QApplication::font()).horizontalAdvance(titolo) * 5 / 4 + cornicePerTitolo;
}

void allargaPerTitolo(QMessageBox& box) {
    // A message box keeps its own size; an empty item across its grid widens it.
    if (auto* griglia = qobject_cast<QGridLayout*>(box.layout()))
        griglia->addItem(new QSpacerItem(larghezzaPerTitolo(box.windowTitle()), 0,
                                         QSizePolicy::Minimum, QSizePolicy::Fixed),
                         griglia->rowCount(), 0, 1, griglia->columnCount());
}

// Placed by its client area, before it is mapped: a move() names the corner of the window
// manager's frame once the frame is known, and would put the window lower by the height of
// the title bar at every showing after the first.
void centraSullaCornice(QWidget* finestra) {
    const QWidget* cornice = finestraPrincipale();
    if (cornice && cornice->isVisible())
        finestra->setGeometry(
            QRect(cornice->geometry().center() - finestra->rect().center(), finestra->size()));
}

void impostaFinestraDialogo(QDialog* dialogo) {
    dialogo->setWindowFlags(fissa | Qt::WindowStaysOnTopHint);
}

void fissaDimensioneDialogo(QDialog* dialogo) {
    dialogo->setFixedSize(dialogo->sizeHint().expandedTo(dialogo->size()));
}

void impostaBox(QDialog& box) {
    Qt::WindowFlags flag = fissa;
    // Over a window that stays on top a box must stay on top too, or it would open under it.
    if (const QWidget* proprietario = box.parentWidget();
        proprietario && proprietario->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        flag |= Qt::WindowStaysOnTopHint;
    box.setWindowFlags(flag);
}

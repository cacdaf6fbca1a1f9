/*
 * Asks for one line of text in a dialog that takes its size from its field. The constructor works
 * out the field's width and puts an event filter on both the field and the dialog. Each showing
 * restarts a clock, and the filter compares it with the delay set by ignoraTastiPer to decide
 * whether a key is dropped.
 */
#include "platform/servizio/finestra_input.h"

#include "platform/servizio/finestra_dialogo.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Characters of the longest text the program asks for in one line.
constexpr int caratteriVisibili = 120;

} // namespace

FinestraInput::FinestraInput(const QString& titolo, const QString& richiesta,
                             const QString& iniziale, QWidget* proprietario)
    : QDialog(proprietario), campo(new QLineEdit(this)), rigaPulsanti(new QHBoxLayout) {
    setObjectName(QStringLiteral("frmInput"));
    setWindowTitle(titolo);
    auto* etichetta = new QLabel(richiesta, this);
    etichetta->setObjectName(QStringLiteral("lblRichiesta"));
    etichetta->setBuddy(campo);
    campo->setObjectName(QStringLiteral("ediTesto"));
    campo->setAccessibleName(richiesta);
    campo->setText(iniziale);
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(etichetta);
    disposizione->addWidget(campo);
    // A third button, when one is added, stands after OK and Cancel whatever order the
    // desktop gives those two.
    rigaPulsanti->addWidget(pulsanti);
    disposizione->addLayout(rigaPulsanti);

    const QFontMetrics metricheCampo(campo->font());
    const QMargins margini = disposizione->contentsMargins();
    // The margins come off because this width is given to the field, and the layout adds them
    // again around it.
    const int perIlTitolo = larghezzaPerTitolo(titolo) - margini.left() - margini.right();
    const int perIlTesto =
        metricheCampo.horizontalAdvance(QString(caratteriVisibili, QLatin1Char('x'))) +
        2 * campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
    // The wider need wins, then the screen limits it: with 1280 pixels available the field gets at
    // most 1152, even if the caption needs more.
    int larghezza = std::max(perIlTitolo, perIlTesto);
    const QScreen* schermo = proprietario ? proprietario->screen() : QApplication::primaryScreen();
    if (schermo)
        larghezza = std::min(larghezza, schermo->availableGeometry().width() * 9 / 10);
    campo->setMinimumWidth(larghezza);
    // The window follows the layout's size hint from here on, so the field's minimum width settles
    // the width of the box and a button added later still finds room.
    disposizione->setSizeConstraint(QLayout::SetFixedSize);

    campo->installEventFilter(this);
    installEventFilter(this);
}

void FinestraInput::aggiungiAltraScelta(const QString& testo) {
    auto* altra = new QPushButton(testo, this);
    altra->setObjectName(QStringLiteral("btnAltraScelta"));
    // Without this, Enter pressed in the text could fall to this button instead of OK.
    altra->setAutoDefault(false);
    connect(altra, &QPushButton::clicked, this, [this] { done(AltraScelta); });
    rigaPulsanti->addWidget(altra);
}

QString FinestraInput::testo() const {
    return campo->text();
}

void FinestraInput::ignoraTastiPer(int millisecondi) {
    sordaPer = millisecondi;
}

void FinestraInput::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    mostrata.start();
    // The whole text selected, as every input box does, but with the cursor at its start,
    // so that a long text is seen from the beginning.
    campo->setFocus();
    // A negative length selects backwards: for a text of 4 characters the selection runs from 4 to
    // 0 and leaves the cursor at 0.
    campo->setSelection(int(campo->text().size()), -int(campo->text().size()));
}

bool FinestraInput::eventFilter(QObject* oggetto, QEvent* evento) {
    const auto tipo = evento->type();
    // A delay of 0 turns the filter off. A clock not yet started counts as within the delay; with
    // 500, a key at 499 ms is dropped and one at 500 ms passes.
    if (sordaPer > 0 &&
        (tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease ||
         tipo == QEvent::ShortcutOverride) &&
        (!mostrata.isValid() || mostrata.elapsed() < sordaPer)) {
        // Accepting and returning true are both needed: a key event left unaccepted would go on to
        // the parent widget.
        evento->accept();
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

/*
 * Shows a local help document in a reusable dialog built around a text browser. Each call of
 * mostra loads the guide anew and brings the window forward, while the caption follows the title
 * of whichever page is loaded.
 */
#include "platform/servizio/finestra_guida.h"

#include "platform/servizio/finestra_dialogo.h"

#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

FinestraGuida::FinestraGuida(QWidget* proprietario)
    : QDialog(proprietario), testo(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("frmGuida"));
    testo->setObjectName(QStringLiteral("txtGuida"));
    // Links to other places are the desktop's to open.
    testo->setOpenExternalLinks(true);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->addWidget(testo);
    connect(testo, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(testo->documentTitle()); });
}

void FinestraGuida::mostra(const QString& percorso) {
    testo->clearHistory();
    testo->setSource(QUrl::fromLocalFile(percorso));
    testo->setAccessibleName(windowTitle());
    // An open window keeps the size and place the user gave it. Resizing precedes centring, which
    // reckons from the current size: 800 by 600 free gives 720 by 540.
    if (!isVisible()) {
        const QSize libero = screen()->availableGeometry().size();
        resize(QSize(760, 600).boundedTo(libero * 9 / 10));
        centraSullaCornice(this);
    }
    show();
    raise();
    activateWindow();
    testo->setFocus();
}

#pragma once

#include <QDialog>

class QTextBrowser;

// The help guide in a window of the program's own, for a desktop that cannot open it:
// read-only, its links followed inside it, closed by Escape. It stays open beside the
// program's windows until closed.
class FinestraGuida : public QDialog {
public:
    explicit FinestraGuida(QWidget* proprietario);

    // Shows the guide of `percorso` from its start, in front.
    void mostra(const QString& percorso);

private:
    QTextBrowser* const testo;
};

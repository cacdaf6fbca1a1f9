/*
 * Passes event delivery through proteggi and turns Quit into an end of the event loop, while the
 * lent objects are there.
 */
#include "platform/processo/applicazione.h"

#include "platform/servizio/guardia.h"

void FineSenzaDomande::richiedi() {
    richiesta = true;
    // Before exec() runs, exit() would have no effect, so esegui() checks richiesta instead.
    if (ciclo)
        QCoreApplication::exit(0);
}

void FineSenzaDomande::esegui() {
    if (richiesta)
        return;
    ciclo = true;
    QApplication::exec();
}

bool Applicazione::event(QEvent* evento) {
    if (evento->type() != QEvent::Quit || !fine)
        return QApplication::event(evento);
    fine->richiedi();
    return true;
}

bool Applicazione::notify(QObject* destinatario, QEvent* evento) {
    bool esito = false;
    if (!servizio)
        return QApplication::notify(destinatario, evento);
    proteggi(*servizio, [&] { esito = QApplication::notify(destinatario, evento); });
    return esito;
}

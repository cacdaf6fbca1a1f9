#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

// SIGTERM and SIGHUP (logout, shutdown, kill) turned into a Qt signal. The handler only
// writes a byte to a socket pair, the one thing it may safely do; the event loop watches
// the other end and emits `uscitaRichiesta`. One object at a time; its destruction gives
// both signals the handling they had before.
class SegnaliUscita : public QObject {
    Q_OBJECT
public:
    SegnaliUscita();
    ~SegnaliUscita() override;

Q_SIGNALS:
    void uscitaRichiesta();

private:
    void svuota();

    struct sigaction prima[2] = {}; // SIGTERM and SIGHUP as they were handled before
    int lettura = -1;
    QSocketNotifier* notifica = nullptr;
};

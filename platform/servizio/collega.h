#pragma once

#include "platform/servizio/guardia.h"

#include <QObject>

// Connects a signal to a handler that runs inside the command guard.
template <class Emittente, class Segnale, class Ricevente, class Gestore>
void collega(Emittente* emittente, Segnale segnale, Servizio& servizio, Ricevente* ricevente,
             Gestore gestore) {
    QObject::connect(emittente, segnale, ricevente, [&servizio, ricevente, gestore] {
        proteggi(servizio, [&] { (ricevente->*gestore)(); });
    });
}

#pragma once

#include "platform/errore.h"
#include "platform/servizio.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <utility>

// Every command that runs out of memory ends with this message; what it was changing
// is left as it was.
inline QString messaggioMemoriaEsaurita() {
    return QStringLiteral("Memoria insufficiente: l'operazione è stata annullata.");
}

// Runs one command: an error it raises is shown in the standard exception box and
// the program goes on. No exception ever crosses the Qt event loop. Tells whether the
// command ran to its end.
template <class Comando> bool riuscito(Servizio& servizio, Comando&& comando) {
    try {
        std::forward<Comando>(comando)();
        return true;
    } catch (const ErroreVelmora& e) {
        servizio.mostraEccezione(e.messaggio());
    } catch (const std::bad_alloc&) {
        servizio.mostraEccezione(messaggioMemoriaEsaurita());
    } catch (const std::length_error&) {
        // A size no container can take: as much memory as there is not.
        servizio.mostraEccezione(messaggioMemoriaEsaurita());
    } catch (const std::exception& e) {
        servizio.mostraEccezione(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        servizio.mostraEccezione(QString());
    }
    return false;
}

template <class Comando> void proteggi(Servizio& servizio, Comando&& comando) {
    riuscito(servizio, std::forward<Comando>(comando));
}

#pragma once

#include "platform/servizio/errore.h"
#include "platform/servizio/servizio.h"

#include <exception>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>

// Every command that runs out of memory ends with this message; what it was changing
// is left as it was.
inline QString messaggioMemoriaEsaurita() {
    return QStringLiteral("Memoria insufficiente: l'operazione è stata annullata.");
}

// Runs one command; the message of the error it raised, for the standard exception box,
// or nothing when it ran to its end. No exception leaves it.
template <class Comando> std::optional<QString> erroreDi(Comando&& comando) {
    try {
        std::forward<Comando>(comando)();
        return std::nullopt;
    } catch (const ErroreVelmora& e) {
        return e.messaggio();
    } catch (const std::bad_alloc&) {
        return messaggioMemoriaEsaurita();
    } catch (const std::length_error&) {
        // A size no container can take: as much memory as there is not.
        return messaggioMemoriaEsaurita();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QString();
    }
}

// Runs one command: an error it raises is shown in the standard exception box and
// the program goes on. No exception ever crosses the Qt event loop. Tells whether the
// command ran to its end.
template <class Comando> bool riuscito(Servizio& servizio, Comando&& comando) {
    const std::optional<QString> errore = erroreDi(std::forward<Comando>(comando));
    if (errore)
        servizio.mostraEccezione(*errore);
    return !errore;
}

template <class Comando> void proteggi(Servizio& servizio, Comando&& comando) {
    riuscito(servizio, std::forward<Comando>(comando));
}

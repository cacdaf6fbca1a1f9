#include "platform/processo/bus_di_sessione.h"

#include <sys/stat.h>

namespace BusDiSessione {

bool presente(const QByteArray& indirizzo, const QByteArray& cartellaRuntime) {
    if (!indirizzo.isEmpty())
        return true;
    if (cartellaRuntime.isEmpty())
        return false;
    struct stat dati {};
    return ::stat((cartellaRuntime + "/bus").constData(), &dati) == 0 && S_ISSOCK(dati.st_mode);
}

void nonAvviarne() {
    if (presente(qgetenv("DBUS_SESSION_BUS_ADDRESS"), qgetenv("XDG_RUNTIME_DIR")))
        return;
    // An address of no transport that libdbus knows: a connection fails, nothing is started.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace BusDiSessione

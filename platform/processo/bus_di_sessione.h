#pragma once

#include <QByteArray>

// Without a session bus, libdbus starts one of its own at the first use of it (dbus-launch,
// when a display is set) and leaves it running when the program ends; Qt uses the bus at
// start, for the accessibility bridge and the menu bar's global menu, and the program for
// the desktop's notification.
namespace BusDiSessione {

// The bus that libdbus reaches without starting one: the address in the environment, else
// the socket "bus" in the runtime folder.
bool presente(const QByteArray& indirizzo, const QByteArray& cartellaRuntime);

// Without a session bus, every use of it fails at once instead of starting one. Called first
// in main, before any thread reads the environment; it changes nothing when there is a bus.
void nonAvviarne();

} // namespace BusDiSessione

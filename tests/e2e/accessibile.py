"""What the program shows, read through its AT-SPI accessibility tree.

Use: accessibile.py BUS_ADDRESS PID [TITLE_REGEX]
     accessibile.py indirizzo SESSION_BUS_ADDRESS
     accessibile.py registro BUS_ADDRESS

Prints one line per object of the top-level windows of process PID whose
accessible name matches TITLE_REGEX (all windows without it):

    depth TAB role TAB name TAB text TAB flags TAB keys TAB place TAB caret

text is the content of objects with a text interface (line edits, memos,
spin boxes); flags has A active, E enabled, F focused, S selected, V showing;
keys the key bindings of the first action, as Qt gives them ("Alt+n;Ctrl+T");
place the extents on screen, "x y width height", of what is showing; caret,
for a text, the caret offset and the first selection, "caret start end".
Tabs, newlines and backslashes in name and text are written as \\t, \\n, \\\\.
What is not showing is listed without its children: a closed menu, a hidden bar.
Exit code 3 when PID has no connection on the bus yet, 1 on other errors.

"indirizzo" prints the address of the accessibility bus that at-spi-bus-launcher
announces on the session bus; "registro" the process id of the AT-SPI registry.
"""

import re
import sys

from gi.repository import Gio, GLib

RADICE = "/org/a11y/atspi/accessible/root"
ACC = "org.a11y.atspi.Accessible"
# Bits of the AT-SPI state set, first word.
STATI = (("A", 1), ("E", 8), ("F", 12), ("S", 23), ("V", 25))


def connetti(indirizzo):
    return Gio.DBusConnection.new_for_address_sync(
        indirizzo,
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None,
        None,
    )


def chiama(bus, dest, percorso, interfaccia, metodo, argomenti=None):
    return bus.call_sync(dest, percorso, interfaccia, metodo, argomenti, None,
                         Gio.DBusCallFlags.NONE, 3000, None).unpack()


def dbus(bus, metodo, argomenti=None):
    return chiama(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  metodo, argomenti)


def indirizzo(sessione):
    bus = connetti(sessione)
    try:
        print(chiama(bus, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress")[0])
    except GLib.Error:
        return 3  # the launcher has not taken its name yet
    return 0


def registro(indirizzo_bus):
    bus = connetti(indirizzo_bus)
    try:
        print(dbus(bus, "GetConnectionUnixProcessID",
                   GLib.Variant("(s)", ("org.a11y.atspi.Registry",)))[0])
    except GLib.Error:
        return 3
    return 0


def albero(indirizzo_bus, pid, titolo):
    bus = connetti(indirizzo_bus)
    programma = None
    for n in dbus(bus, "ListNames")[0]:
        if not n.startswith(":"):
            continue
        try:
            if dbus(bus, "GetConnectionUnixProcessID", GLib.Variant("(s)", (n,)))[0] != pid:
                continue
            chiama(bus, n, RADICE, ACC, "GetRoleName")
        except GLib.Error:
            continue  # gone, or Qt's other connection, the one without the tree
        programma = n
        break
    if programma is None:
        return 3

    def acc(percorso, metodo):
        return chiama(bus, programma, percorso, ACC, metodo)[0]

    def proprieta(percorso, interfaccia, nome):
        return chiama(bus, programma, percorso, "org.freedesktop.DBus.Properties", "Get",
                      GLib.Variant("(ss)", (interfaccia, nome)))[0]

    def nome_di(percorso):
        return proprieta(percorso, ACC, "Name")

    def selezione(percorso):
        if chiama(bus, programma, percorso, "org.a11y.atspi.Text", "GetNSelections")[0] == 0:
            return (-1, -1)
        return chiama(bus, programma, percorso, "org.a11y.atspi.Text", "GetSelection",
                      GLib.Variant("(i)", (0,)))

    def pulito(testo):
        return testo.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")

    righe = []

    def visita(percorso, profondita):
        stato = acc(percorso, "GetState")
        interfacce = acc(percorso, "GetInterfaces")
        segni = "".join(s for s, bit in STATI if stato[0] & (1 << bit))
        testo = tasti = posto = cursore = ""
        if "org.a11y.atspi.Text" in interfacce:
            testo = chiama(bus, programma, percorso, "org.a11y.atspi.Text", "GetText",
                           GLib.Variant("(ii)", (0, -1)))[0]
            cursore = "%d %d %d" % ((proprieta(percorso, "org.a11y.atspi.Text", "CaretOffset"),)
                                    + selezione(percorso))
        if "org.a11y.atspi.Action" in interfacce:
            try:
                tasti = chiama(bus, programma, percorso, "org.a11y.atspi.Action",
                               "GetKeyBinding", GLib.Variant("(i)", (0,)))[0]
            except GLib.Error:
                pass  # no action at all: Qt answers with an error
        if "V" in segni and "org.a11y.atspi.Component" in interfacce:
            posto = "%d %d %d %d" % chiama(bus, programma, percorso, "org.a11y.atspi.Component",
                                           "GetExtents", GLib.Variant("(u)", (0,)))[0]
        righe.append("%d\t%s\t%s\t%s\t%s\t%s\t%s\t%s" % (
            profondita, acc(percorso, "GetRoleName"), pulito(nome_di(percorso)), pulito(testo),
            segni, tasti, posto, cursore))
        if "V" not in segni:
            return
        for dest, figlio in acc(percorso, "GetChildren"):
            if dest == programma:
                visita(figlio, profondita + 1)

    for dest, finestra in acc(RADICE, "GetChildren"):
        if dest != programma:
            continue
        if titolo is not None and not titolo.search(nome_di(finestra)):
            continue
        visita(finestra, 0)
    sys.stdout.write("".join(r + "\n" for r in righe))
    return 0


def main():
    if sys.argv[1] == "indirizzo":
        return indirizzo(sys.argv[2])
    if sys.argv[1] == "registro":
        return registro(sys.argv[2])
    titolo = re.compile(sys.argv[3]) if len(sys.argv) > 3 else None
    return albero(sys.argv[1], int(sys.argv[2]), titolo)


if __name__ == "__main__":
    try:
        sys.exit(main())
    except GLib.Error as e:
        # Objects come and go while a window opens or closes; the caller polls again.
        print("errore D-Bus: %s" % e.message, file=sys.stderr)
        sys.exit(1)

"""A desktop notification service for the tests, on a private session bus.

Use: notifiche.py SESSION_BUS_ADDRESS FILE

Owns org.freedesktop.Notifications and writes each Notify call to FILE, one JSON
object a line: app_name, app_icon, summary, body, hints (their names). FILE.pronto
appears once the name is owned. Runs until it is ended.
"""

import json
import sys

from gi.repository import Gio, GLib

INTERFACCIA = """
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
  </interface>
</node>
"""


def main():
    bus = Gio.DBusConnection.new_for_address_sync(
        sys.argv[1],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None,
        None,
    )
    registro = open(sys.argv[2], "a", encoding="utf-8")
    numero = [0]

    def chiamata(_bus, _mittente, _percorso, _interfaccia, metodo, argomenti, invocazione):
        if metodo == "Notify":
            app, _sostituisce, icona, titolo, testo, _azioni, suggerimenti, _durata = argomenti.unpack()
            registro.write(json.dumps({"app_name": app, "app_icon": icona, "summary": titolo,
                                       "body": testo, "hints": sorted(suggerimenti)},
                                      ensure_ascii=False) + "\n")
            registro.flush()
            numero[0] += 1
            invocazione.return_value(GLib.Variant("(u)", (numero[0],)))
        elif metodo == "GetCapabilities":
            invocazione.return_value(GLib.Variant("(as)", (["body"],)))
        elif metodo == "GetServerInformation":
            invocazione.return_value(GLib.Variant("(ssss)", ("notifiche", "velmora-e2e", "1", "1.2")))
        else:
            invocazione.return_value(None)

    info = Gio.DBusNodeInfo.new_for_xml(INTERFACCIA)
    bus.register_object("/org/freedesktop/Notifications", info.interfaces[0], chiamata, None, None)
    ciclo = GLib.MainLoop()

    def preso(*_):
        open(sys.argv[2] + ".pronto", "w", encoding="utf-8").close()

    Gio.bus_own_name_on_connection(bus, "org.freedesktop.Notifications",
                                   Gio.BusNameOwnerFlags.NONE, preso, lambda *_: ciclo.quit())
    ciclo.run()
    return 1  # the name was lost or never owned


if __name__ == "__main__":
    sys.exit(main())

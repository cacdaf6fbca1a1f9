#!/usr/bin/env bash
# Started on a desktop without a session bus (no DBUS_SESSION_BUS_ADDRESS, no bus in the
# runtime folder), the program opens a menu and a dialog and ends, and starts no bus of its
# own on the way: it never runs dbus-launch, and no dbus-daemon or dbus-launch of this display
# is left when it has ended.
# Use: senza_bus.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

if (($# != 1)); then
    echo "Uso: $0 BUILD_DIR" >&2
    exit 2
fi
if ! controlla_strumenti || ! command -v strace >/dev/null 2>&1; then
    echo "0 passed, 0 failed, 1 skipped"
    exit 77
fi
E2E_INIZIO=$(_adesso_ms)
prepara || fallito "impossibile creare la cartella temporanea"
installa "$1" || fallito "installazione"
avvia_schermo 1024x768x24 || fallito "display privato"

unset DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 "$XDG_RUNTIME_DIR" || fallito "impossibile creare $XDG_RUNTIME_DIR"
# The program under strace, which ends with the program's own exit code; what the program
# starts is let go once it runs, so that a daemon left behind does not hold strace.
traccia="$tmp/execve.log"
printf '#!/bin/sh\nexec strace -f -qq --detach-on=execve -e trace=execve -o "%s" "%s"\n' "$traccia" "$tmp/Velmora/velmora" \
    >"$tmp/velmora-tracciato"
chmod +x "$tmp/velmora-tracciato"

# demoni: the D-Bus daemons started for this display, one pid a line; dbus-launch and the
# dbus-daemon it starts carry the display in their environment.
demoni() {
    local p
    for p in $(pgrep -x dbus-launch) $(pgrep -x dbus-daemon); do
        tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "DISPLAY=$DISPLAY" && echo "$p"
    done
}

cornice='^Velmora - \[NuovoElenco1\.lst\]$'
avvia_velmora "$tmp/velmora-tracciato"
id=$(attendi_finestra "$cornice" 60) || fallito "la finestra principale non è comparsa"
xdotool windowactivate --sync "$id" >/dev/null 2>&1
attendi_titolo_attivo "$cornice" >/dev/null || fallito "la finestra principale non è diventata attiva"
tasti ctrl+p
attendi_titolo_attivo '^Nuovo promemoria$' >/dev/null || fallito "Ctrl+P non ha aperto «Nuovo promemoria»"
tasti Escape
attendi_titolo_attivo "$cornice" >/dev/null || fallito "Esc non ha chiuso «Nuovo promemoria»"
tasti alt+n
sleep 0.3
tasti Escape Escape ctrl+w
attendi_uscita

rimasti=$(demoni)
if [[ -n $rimasti ]]; then
    ps -o pid,ppid,cmd -p "${rimasti//$'\n'/,}" >&2
    for p in $rimasti; do kill "$p" 2>/dev/null; done
    fallito "dopo l'uscita restano demoni D-Bus avviati per questo display"
fi
if grep -F 'dbus-launch' "$traccia" >&2; then
    fallito "il programma ha avviato dbus-launch"
fi
grep -q 'execve(' "$traccia" || fallito "strace non ha registrato l'avvio del programma"
concludi

#!/usr/bin/env bash
# A desktop that cannot open HTML pages nor web addresses (its xdg-open says so, exit code
# 3): F1 shows the guide in a window of the program's own, read-only, whose links lead
# inside it and which Escape closes; "Visita il sito web dell'autore" shows the address in
# an "Informazione" box. A desktop that can open them opens them, and no window of the
# program's own comes.
# Use: guida_senza_browser.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"
cornice='^Velmora - \[NuovoElenco1\.lst\]$'
guida='^Guida di Velmora$'
aperti="$tmp/xdg-open.log"
# xdg_open CODE: the desktop's xdg-open notes what it is asked to open and ends with CODE.
xdg_open() {
    mkdir -p "$tmp/bin"
    printf '#!/bin/sh\necho "$1" >>"%s"\nexit %d\n' "$aperti" "$1" >"$tmp/bin/xdg-open"
    chmod +x "$tmp/bin/xdg-open"
}
export PATH="$tmp/bin:$PATH"
# aperto TEXT: xdg-open was asked to open TEXT.
aperto() { grep -qxF "$1" "$aperti" 2>/dev/null; }
# immagine ID: a fingerprint of what the window shows.
immagine() { import -window "$1" png:- 2>/dev/null | md5sum; }

xdg_open 3
avvia_e_attendi "$cornice"
tasti F1
attendi_titolo_attivo "$guida" >/dev/null || fallito "senza visualizzatore, F1 non ha mostrato la guida in una finestra sua"
aperto "file://$tmp/Velmora/Velmora.html" || fallito "F1 non ha chiesto al desktop di aprire la guida: $(cat "$aperti" 2>/dev/null)"
attendi_oggetto "$guida" label "Guida di Velmora" "~In questa guida: Gli elenchi di contatti" F >/dev/null \
    || fallito "la finestra della guida non mostra la guida o non ha il fuoco"

# Read-only: a letter typed changes nothing.
prima=$(albero "$guida") || fallito "lettura della guida"
tasti x
sleep 0.3
[[ $(albero "$guida" | cut -f1-4) == "$(cut -f1-4 <<<"$prima")" ]] || fallito "una lettera scritta ha cambiato la guida"

# Tab goes from link to link, Enter follows the one chosen: the fourth leads to the reminders.
tasti Tab Tab Tab Tab
riga=$(attendi_oggetto "$guida" label "Guida di Velmora" "*" F) || fallito "la guida ha perso il fuoco"
# The text as accessibile.py writes it, its escapes undone, from the selection's start to its end.
scelto=$("$E2E_PYTHON" -c '
import re, sys
testo = re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), sys.argv[1])
_, inizio, fine = sys.argv[2].split()
print(testo[int(inizio):int(fine)])' "$(cut -f4 <<<"$riga")" "$(cut -f8 <<<"$riga")")
[[ $scelto == "I promemoria" ]] || fallito "il quarto Tab ha scelto «$scelto», non il collegamento «I promemoria»"
id=$(xdotool getactivewindow)
prima=$(immagine "$id")
tasti Return
_spostata() { [[ $(immagine "$id") != "$prima" ]]; }
attendi_che "la guida mostra «I promemoria»" _spostata || fallito "Invio sul collegamento non ha spostato la guida"

tasti Escape
attendi_titolo_attivo "$cornice" >/dev/null || fallito "Esc non ha chiuso la guida"
[[ -z $(xdotool search --onlyvisible --name "Guida di Velmora" 2>/dev/null) ]] || fallito "dopo Esc la guida si vede ancora"

clic "$cornice" "menu item" Aiuto || fallito "«Aiuto» non si vede"
clic "$cornice" "menu item" "Visita il sito web dell'autore" || fallito "il menu Aiuto non mostra «Visita il sito web dell'autore»"
attendi_titolo_attivo '^Informazione$' >/dev/null || fallito "senza browser il sito web non ha dato un riquadro «Informazione»"
indirizzo=$(grep '^https\?://' "$aperti") || fallito "il sito web non è stato chiesto al desktop"
attendi_oggetto '^Informazione$' label "~$indirizzo" >/dev/null || fallito "il riquadro non dà l'indirizzo $indirizzo"
tasti Return
attendi_titolo_attivo "$cornice" >/dev/null || fallito "Invio non ha chiuso il riquadro"

# A desktop that opens the guide: nothing of the program's own.
: >"$aperti"
xdg_open 0
tasti F1
attendi_che "la guida chiesta al desktop" aperto "file://$tmp/Velmora/Velmora.html" || fallito "F1 non ha chiesto al desktop di aprire la guida"
sleep 0.5
[[ -z $(xdotool search --onlyvisible --name "Guida di Velmora" 2>/dev/null) ]] \
    || fallito "il desktop ha aperto la guida, e il programma l'ha mostrata anche in una finestra sua"
attendi_titolo_attivo "$cornice" >/dev/null || fallito "la cornice non è più attiva"

tasti ctrl+w
attendi_uscita
concludi

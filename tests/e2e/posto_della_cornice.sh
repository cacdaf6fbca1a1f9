#!/usr/bin/env bash
# The frame's size, place and maximised state from one start to the next, kept in velmora.ini
# under [Cornice]: the first start shows it at its design size in the centre and, left as it
# is, records nothing; moved and resized, it opens there at the next start, and an unchanged
# start leaves the file as it was; maximised with a double click on its title bar, it opens
# maximised, and restored it goes back to its place; recorded off a larger screen than this
# one, it opens wholly on this one.
# Use: posto_della_cornice.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"
ini="$tmp/Velmora/velmora.ini"
cornice='^Velmora - \[NuovoElenco1\.lst\]$'
larghezza_schermo=1024 altezza_schermo=768

# avvio: the frame started and active; its id in $id.
avvio() {
    avvia_e_attendi "$cornice"
    id=$(attendi_finestra "$cornice") || fallito "la cornice non si trova"
}
uscita() {
    tasti ctrl+w
    attendi_uscita
}
ingrandita() { xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
non_ingrandita() { ! ingrandita; }
# doppio_clic_sul_titolo: the window manager maximises or restores the frame.
doppio_clic_sul_titolo() {
    local x y l
    read -r x y l _ < <(posto "$id")
    xdotool mousemove $((x + l / 2)) $((y - 8)) click --repeat 2 --delay 80 1 || fallito "xdotool doppio clic"
}
# al_posto X Y W H: the frame's client area is there.
_al_posto() { [[ $(posto "$id") == "$*" ]]; }
al_posto() { attendi_che "la cornice a «$*»" _al_posto "$@"; }
_larga() { [[ $(posto "$id" | cut -d' ' -f3) == "$1" ]]; }

avvio
read -r x y l h < <(posto "$id")
((l == 658 && h == 365)) || fallito "al primo avvio la cornice misura ${l}x$h invece di 658x365"
((x == (larghezza_schermo - l) / 2 && y == (altezza_schermo - h) / 2)) \
    || fallito "al primo avvio la cornice è a $x,$y, non al centro dello schermo"
uscita
grep -q '^\[Cornice\]' "$ini" && fallito "una cornice lasciata com'era ha scritto [Cornice] in velmora.ini"

avvio
xdotool windowsize --sync "$id" 700 420 || fallito "xdotool windowsize"
xdotool windowmove --sync "$id" 40 50 || fallito "xdotool windowmove"
attendi_che "la cornice larga 700" _larga 700 || fallito "la cornice non si è allargata"
read -r x y l h < <(posto "$id")
uscita
for voce in "Sinistra=$x" "Alto=$y" "Larghezza=$l" "Altezza=$h" "Ingrandita=0"; do
    grep -q "^$voce"$'\r'"\$" "$ini" || fallito "velmora.ini non registra $voce: $(cat -A "$ini")"
done
cp "$ini" "$tmp/ini.spostata"

avvio
al_posto "$x" "$y" "$l" "$h" || fallito "al nuovo avvio la cornice è a «$(posto "$id")», non a «$x $y $l $h»"
uscita
stessi_byte "$tmp/ini.spostata" "$ini" "un avvio senza cambiamenti ha cambiato velmora.ini"

avvio
doppio_clic_sul_titolo
attendi_che "la cornice ingrandita" ingrandita || fallito "il doppio clic sul titolo non ha ingrandito la cornice"
uscita
grep -q $'^Ingrandita=1\r$' "$ini" || fallito "velmora.ini non registra la cornice ingrandita"

avvio
attendi_che "la cornice ingrandita" ingrandita || fallito "al nuovo avvio la cornice non è ingrandita"
doppio_clic_sul_titolo
attendi_che "la cornice ripristinata" non_ingrandita || fallito "il doppio clic sul titolo non ha ripristinato la cornice"
al_posto "$x" "$y" "$l" "$h" || fallito "ripristinata, la cornice è a «$(posto "$id")», non a «$x $y $l $h»"
uscita

# Recorded on a larger screen, right and below this one's edge.
sed -i -e 's/^Sinistra=.*\r$/Sinistra=1500\r/' -e 's/^Alto=.*\r$/Alto=900\r/' \
    -e 's/^Larghezza=.*\r$/Larghezza=1200\r/' "$ini"
avvio
read -r x y l h < <(posto "$id")
((x >= 0 && y > 0 && x + l <= larghezza_schermo && y + h <= altezza_schermo)) \
    || fallito "registrata fuori da questo schermo, la cornice è a «$x $y $l $h», non tutta sullo schermo ${larghezza_schermo}x$altezza_schermo"
uscita
concludi

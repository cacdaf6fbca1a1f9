#!/usr/bin/env bash
# A list longer than its window, recalled at start, used with keys, the wheel and the
# mouse: End and Home bring the last and the first contact into view and select them;
# Page Down selects a contact further down, in view; the wheel scrolls the first contact
# out of view without changing the selection; a click on a contact in view selects that
# one, and Down goes on from it. What is in view is read as a screen reader reads it
# (showing, and where).
# Use: lista_lunga.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"

prepara_elenchi
for ((i = 1; i <= 300; i++)); do printf 'Contatto %03d 011 %03d\r\n' "$i" "$i"; done >"$elenchi/Lunga.lst"
cp "$elenchi/Lunga.lst" "$tmp/Lunga.atteso" || fallito "copia di Lunga.lst"
profilo "File1=Elenchi/Lunga.lst" "" "" >"$tmp/Velmora/velmora.ini"
lunga='^Velmora - \[Lunga\.lst\]$'
contatto() { printf 'Contatto %03d 011 %03d' "$1" "$1"; }

# The list items of the window, one per line: name, then flags.
righe() { AMBITO=Lunga.lst albero "$lunga" | awk -F'\t' '$2 == "list item" { print $3 "\t" $5 }'; }
# The selected contact's number; fails when none is.
selezionato() {
    local n
    n=$(righe | awk -F'\t' '$2 ~ /S/ { print substr($1, 10, 3); exit }')
    [[ -n $n ]] && echo $((10#$n))
}
# attendi_selezionato N: waits until contact N is the selected one and in view.
attendi_selezionato() {
    AMBITO=Lunga.lst attendi_oggetto "$lunga" "list item" "$(contatto "$1")" "*" SV >/dev/null
}
in_vista() { righe | awk -F'\t' -v n="$(contatto "$1")" '$1 == n && $2 ~ /V/ { t = 1 } END { exit !t }'; }

avvia_e_attendi "$lunga"
attendi_selezionato 1 || fallito "all'avvio il primo contatto non è selezionato e in vista"
in_vista 300 && fallito "l'ultimo contatto è in vista in una finestra che ne mostra meno di 300"

tasti End
attendi_selezionato 300 || fallito "Fine non ha selezionato e mostrato l'ultimo contatto"
in_vista 1 && fallito "dopo Fine il primo contatto è ancora in vista"
tasti Home
attendi_selezionato 1 || fallito "Inizio non ha selezionato e mostrato il primo contatto"

tasti Next
pagina=$(selezionato) || fallito "dopo Pag giù nessun contatto è selezionato"
((pagina > 2)) || fallito "Pag giù ha selezionato il contatto $pagina, non uno di una pagina più in basso"
attendi_selezionato "$pagina" || fallito "dopo Pag giù il contatto $pagina non è in vista"
tasti Home
attendi_selezionato 1 || fallito "Inizio non ha riportato al primo contatto"

# The wheel over the list: the view moves, the selection stays.
posto=$(AMBITO=Lunga.lst attendi_oggetto "$lunga" "list item" "$(contatto 2)" "*" V | head -n 1 | cut -f7)
read -r x y l h <<<"$posto"
[[ -n ${h:-} ]] || fallito "posto del secondo contatto non letto"
xdotool mousemove $((x + l / 2)) $((y + h / 2)) click --repeat 4 5 || fallito "xdotool rotella"
fine=$(($(_adesso_ms) + E2E_ATTESA * 1000))
while in_vista 1; do
    (($(_adesso_ms) > fine)) && fallito "la rotella non ha fatto scorrere l'elenco"
    sleep 0.1
done
[[ $(selezionato) == 1 ]] || fallito "la rotella ha cambiato la selezione"

# A click on a contact in view, some rows below the first in view.
primo=$(righe | awk -F'\t' '$2 ~ /V/ { print substr($1, 10, 3); exit }')
[[ -n $primo ]] || fallito "nessun contatto in vista dopo la rotella"
scelto=$((10#$primo + 3))
AMBITO=Lunga.lst clic "$lunga" "list item" "$(contatto "$scelto")" || fallito "clic sul contatto $scelto"
attendi_selezionato "$scelto" || fallito "il clic non ha selezionato il contatto $scelto"
# The keys go on from the contact clicked.
tasti Down
attendi_selezionato $((scelto + 1)) || fallito "Giù dopo il clic non ha selezionato il contatto $((scelto + 1))"

tasti ctrl+w
attendi_uscita
stessi_byte "$tmp/Lunga.atteso" "$elenchi/Lunga.lst" "Lunga.lst è cambiato"

concludi

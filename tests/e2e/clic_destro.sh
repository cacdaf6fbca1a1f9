#!/usr/bin/env bash
# The right button on a list, as a person uses the mouse: a right click on a contact that
# is not selected selects it and opens the pop-up menu, whose "Modifica contatto..." then
# shows that contact and whose "Cancella" deletes that one; a right click below the last
# contact keeps the selection.
# Use: clic_destro.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"
prepara_elenchi
printf 'Idraulico Sabbatini 0543 111\r\nUfficio Comune di Forl\xec 0543 712\r\nZia Carla 0543 999\r\n' \
    >"$elenchi/Casa.lst"
profilo "File1=$elenchi/Casa.lst" "" "" >"$tmp/Velmora/velmora.ini"
cornice='^Velmora - \[Casa\.lst\]$'
idraulico='Idraulico Sabbatini 0543 111'
ufficio='Ufficio Comune di Forlì 0543 712'
zia='Zia Carla 0543 999'

avvia_e_attendi "$cornice"
attendi_oggetto "$cornice" "list item" "$idraulico" "*" S >/dev/null \
    || fallito "all'apertura il primo contatto non è selezionato"

# clic_destro NAME [ROWS_BELOW]: a right click in the middle of that contact, or that many
# rows below it.
clic_destro() {
    local riga x y l h
    riga=$(attendi_oggetto "$cornice" "list item" "$1" "*" V) || fallito "«$1» non si vede"
    read -r x y l h < <(head -n 1 <<<"$riga" | cut -f7)
    xdotool mousemove $((x + l / 2)) $((y + h / 2 + ${2:-0} * h)) click 3 || fallito "xdotool clic destro"
}

# modifica_mostra NAME: in the open pop-up menu, Up goes round to its last item that can be
# chosen, "Modifica contatto...", which must show that contact. A screen reader is told
# of a pop-up menu by its focus alone, so the keys prove it is open.
modifica_mostra() {
    tasti Up Return
    attendi_titolo_attivo '^Modifica contatto$' >/dev/null \
        || fallito "il menu a comparsa non era aperto o «Modifica contatto...» non ha aperto la sua casella"
    attendi_oggetto '^Modifica contatto$' text "*" "$1" >/dev/null \
        || fallito "«Modifica contatto...» non mostra «$1»"
    tasti Escape
    attendi_titolo_attivo "$cornice" >/dev/null || fallito "Esc non ha chiuso «Modifica contatto»"
}

clic_destro "$ufficio"
attendi_oggetto "$cornice" "list item" "$ufficio" "*" S >/dev/null \
    || fallito "il clic destro non ha selezionato «$ufficio»"
modifica_mostra "$ufficio"

# Below the last contact: the menu opens, the selection stays where it was.
clic_destro "$zia" 4
modifica_mostra "$ufficio"

# "Cancella" (its key, l) deletes the contact right-clicked, not the one selected before.
clic_destro "$zia"
attendi_oggetto "$cornice" "list item" "$zia" "*" S >/dev/null || fallito "il clic destro non ha selezionato «$zia»"
tasti l
attendi_titolo_attivo '^Attenzione!$' >/dev/null || fallito "«Cancella» del menu a comparsa non ha chiesto conferma"
attendi_oggetto '^Attenzione!$' label "Eliminare il contatto selezionato?" >/dev/null \
    || fallito "la domanda di «Cancella» non è quella attesa"
tasti Return
attendi_titolo_attivo "$cornice" >/dev/null || fallito "la conferma non ha riportato alla cornice"
mostrati=$(nomi "$cornice" "list item") || fallito "lettura dell'elenco mostrato"
[[ $mostrati == "$idraulico"$'\n'"$ufficio" ]] \
    || fallito "dopo «Cancella» l'elenco mostra «${mostrati//$'\n'/ | }»"

tasti shift+F12
printf 'Idraulico Sabbatini 0543 111\r\nUfficio Comune di Forl\xec 0543 712\r\n' >"$tmp/Casa.atteso"
attendi_contenuto "$elenchi/Casa.lst" "$tmp/Casa.atteso" || fallito "Casa.lst non è stato salvato senza «$zia»"
tasti ctrl+w
attendi_uscita
concludi

#!/usr/bin/env bash
# The frame's title with two reminders waiting: "Velmora - 2 promemoria in esecuzione",
# then the title of the maximised list in brackets. Started with no default list, with one
# and with two, it is so from the first moment the frame shows; with two it stays so after
# a change of list (Ctrl+Tab), a recall (Shift+R), the lists restored by "Sovrapponi" (no
# brackets then) and one maximised again with a double click on its title bar.
# Use: didascalia.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"
prepara_elenchi
ini="$tmp/Velmora/velmora.ini"
printf 'Anna Neri 011 111\r\n' >"$elenchi/Famiglia.lst"
printf 'Bruno Gialli 055 444\r\n' >"$elenchi/Lavoro.lst"
promemoria=$'01/01/2099 9.00=Dentista\n02/01/2099 18.30=Palestra'
in_esecuzione='Velmora - 2 promemoria in esecuzione'
# con_elenco LIST: the title with that list maximised; brackets and dots are literal.
con_elenco() { printf '^%s - \\[%s\\]$' "$in_esecuzione" "${1//./\\.}"; }

# avvio ELENCHI_LINES TITLE: a start with those default lists and the two reminders; the
# frame must show the title from the moment it appears.
avvio() {
    local id
    profilo "$1" "$promemoria" "" >"$ini"
    avvia_velmora
    id=$(attendi_finestra '^Velmora') || fallito "la cornice non è comparsa"
    [[ $(xdotool getwindowname "$id") =~ $2 ]] \
        || fallito "all'avvio il titolo è «$(xdotool getwindowname "$id")», non /$2/"
    xdotool windowactivate --sync "$id" >/dev/null 2>&1
    attendi_titolo_attivo "$2" >/dev/null || fallito "la cornice non è attiva con il titolo /$2/"
}

avvio "" "$(con_elenco NuovoElenco1.lst)"
tasti ctrl+w
attendi_uscita

avvio "File1=$elenchi/Famiglia.lst" "$(con_elenco Famiglia.lst)"
tasti ctrl+w
attendi_uscita

due="File1=$elenchi/Famiglia.lst"$'\n'"File2=$elenchi/Lavoro.lst"
avvio "$due" "$(con_elenco Famiglia.lst)"
tasti ctrl+Tab
attendi_titolo_attivo "$(con_elenco Lavoro.lst)" >/dev/null \
    || fallito "dopo Ctrl+Tab il titolo non è «$in_esecuzione - [Lavoro.lst]»"
tasti shift+r
attendi_titolo_attivo "$(con_elenco Famiglia.lst)" >/dev/null \
    || fallito "dopo il richiamo il titolo non è «$in_esecuzione - [Famiglia.lst]»"

# "Sovrapponi" restores every list to its own size: no list title any more.
tasti alt+n
attendi_oggetto '^Velmora' "menu item" "Sovrapponi" "*" V >/dev/null || fallito "Alt+N non ha aperto il menu Finestra"
tasti Return
attendi_titolo_attivo "^$in_esecuzione\$" >/dev/null \
    || fallito "con gli elenchi ripristinati il titolo non è «$in_esecuzione»"

# A double click on Lavoro.lst's title bar maximises it.
riga=$(AMBITO="" attendi_oggetto '^Velmora' frame "Lavoro.lst" "*" V) || fallito "la finestra di Lavoro.lst non si vede"
read -r x y l _ < <(head -n 1 <<<"$riga" | cut -f7)
xdotool mousemove $((x + l / 2)) $((y + 8)) click --repeat 2 --delay 80 1 || fallito "xdotool doppio clic"
attendi_titolo_attivo "$(con_elenco Lavoro.lst)" >/dev/null \
    || fallito "ingrandito Lavoro.lst il titolo non è «$in_esecuzione - [Lavoro.lst]»"

tasti ctrl+w
attendi_uscita
concludi

#!/usr/bin/env bash
# The "Modifica" shortcuts after walks through the menu bar, with the mouse and with the
# keyboard, in two list windows: what a menu showed when it was last open plays no part.
# A line copied in one list is pasted into an empty second one and deleted there; on an
# empty list no shortcut opens anything, on a full one each opens its box, in front.
# Use: menu_tasti.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"

uno='^Velmora - \[NuovoElenco1\.lst\]$'
due='^Velmora - \[NuovoElenco2\.lst\]$'
riga="Anna Neri 011 111"
avvia_e_attendi "$uno"

tasti ctrl+n
attendi_titolo_attivo '^Nuovo contatto$' >/dev/null || fallito "Ctrl+N non ha aperto «Nuovo contatto»"
scrivi "$riga"
attendi_oggetto '^Nuovo contatto$' text "*" "$riga" F >/dev/null || fallito "il contatto non è stato scritto"
tasti Return
attendi_oggetto "$uno" "list item" "$riga" "*" S >/dev/null || fallito "«$riga» non è nell'elenco"
tasti ctrl+c
tasti ctrl+e
attendi_titolo_attivo "$due" >/dev/null || fallito "Ctrl+E non ha aperto il secondo elenco"

# Each menu of the bar, left to right, with an item that shows only while it is open.
menu=(File "Apri elenco..." Modifica Taglia Finestra Sovrapponi Aiuto "Guida in linea")
# The keyboard's way: Alt+N opens "Finestra", then Right and Left go round the bar
# (never Right from "File", whose first item opens its own submenu).
giro=(4 6 0 6 4 2 4 2 0 6)

# chiuso TITLE_REGEX LIST_WINDOW: no menu is open and that list has the keyboard again.
_chiuso() {
    albero "$1" 2>/dev/null | awk -F'\t' -v elenco="$2" '
        $2 == "popup menu" && $5 ~ /V/ { aperto = 1 }
        $2 == "frame" { questa = $3 == elenco }
        questa && $2 == "list" && $5 ~ /F/ { fuoco = 1 }
        END { exit aperto || !fuoco }'
}
chiuso() {
    attendi_che "menu chiusi e il fuoco all'elenco $2" _chiuso "$1" "$2" \
        || { albero "$1" >&2; fallito "chiusi i menu, un menu è ancora aperto o l'elenco $2 non ha il fuoco"; }
}

# giro_dei_menu TITLE_REGEX LIST_WINDOW: each menu opened by a click, closed by Escape
# once (the bar keeps the keyboard, the next click moves on) or twice; then the same
# menus from the keyboard, closed by Escape twice.
giro_dei_menu() {
    local finestra=$1 elenco=$2 i passo prima=""
    for ((i = 0; i < ${#menu[@]}; i += 2)); do
        clic "$finestra" "menu item" "${menu[i]}" || fallito "«${menu[i]}» non si vede nella barra dei menu"
        attendi_oggetto "$finestra" "menu item" "${menu[i + 1]}" "*" V >/dev/null \
            || fallito "un clic su «${menu[i]}» non ha aperto il suo menu"
        tasti Escape
        if ((i / 2 % 2)); then
            tasti Escape
            chiuso "$finestra" "$elenco"
        else
            attendi_assenza "$finestra" "menu item" "${menu[i + 1]}" || fallito "Esc non ha chiuso «${menu[i]}»"
        fi
    done
    tasti alt+n
    for passo in "${giro[@]}"; do
        if [[ -n $prima ]]; then
            if ((passo == (prima + 2) % ${#menu[@]})); then tasti Right; else tasti Left; fi
        fi
        attendi_oggetto "$finestra" "menu item" "${menu[passo + 1]}" "*" V >/dev/null \
            || fallito "dalla tastiera il menu «${menu[passo]}» non si è aperto"
        prima=$passo
    done
    tasti Escape Escape
    chiuso "$finestra" "$elenco"
}

# apri_modifica TITLE_REGEX LIST_WINDOW mouse|tastiera: "Modifica" opened one way,
# closed by Escape twice; its items are computed for the list as it is now.
apri_modifica() {
    if [[ $3 == mouse ]]; then
        clic "$1" "menu item" Modifica || fallito "«Modifica» non si vede nella barra dei menu"
    else
        tasti alt+n Left
    fi
    attendi_oggetto "$1" "menu item" Taglia "*" V >/dev/null || fallito "il menu «Modifica» non si è aperto ($3)"
    tasti Escape Escape
    chiuso "$1" "$2"
}

# vuoto TITLE_REGEX: on an empty list no "Modifica" shortcut does anything: Ctrl+N,
# pressed after them, is the first key to open a box. Ctrl+X and Ctrl+C would also
# empty the internal clipboard, which a later paste shows.
vuoto() {
    local titolo
    tasti F2 F3 ctrl+t shift+Delete ctrl+shift+t Delete ctrl+x ctrl+c ctrl+n
    titolo=$(attendi_titolo_attivo '^(Nuovo contatto|Trova contatto|Trova in più elenchi|Modifica contatto|Attenzione!|Velmora)$') \
        || fallito "dopo i tasti sull'elenco vuoto non si è aperta «Nuovo contatto»"
    [[ $titolo == "Nuovo contatto" ]] || fallito "sull'elenco vuoto un tasto di «Modifica» ha aperto «$titolo»"
    tasti Escape
    attendi_titolo_attivo "$1" >/dev/null || fallito "Esc non ha chiuso «Nuovo contatto»"
}

# On a list with lines each shortcut opens its box in front: key, title, a label of the
# box ("" for an input box, whose field has the focus), the key that closes it.
pieno=(
    ctrl+v '^Attenzione!$' "Contatto già presente nell'elenco: operazione annullata." Return
    Delete '^Attenzione!$' "Eliminare il contatto selezionato?" Escape
    shift+Delete '^Attenzione!$' "Eliminare tutti i contatti presenti in elenco?" Escape
    ctrl+t '^Trova contatto$' "" Escape
    F3 '^Trova contatto$' "" Escape
    ctrl+shift+t '^Trova in più elenchi$' "" Escape
    F2 '^Modifica contatto$' "" Escape
)
pieno() {
    local i
    for ((i = 0; i < ${#pieno[@]}; i += 4)); do
        tasti "${pieno[i]}"
        attendi_davanti "${pieno[i + 1]}" >/dev/null || fallito "${pieno[i]} non ha aperto /${pieno[i + 1]}/ davanti"
        if [[ -n ${pieno[i + 2]} ]]; then
            attendi_oggetto "${pieno[i + 1]}" label "${pieno[i + 2]}" >/dev/null \
                || fallito "${pieno[i]}: la finestra non dice «${pieno[i + 2]}»"
        else
            attendi_oggetto "${pieno[i + 1]}" text "*" "*" F >/dev/null \
                || fallito "${pieno[i]}: il campo della richiesta non ha il fuoco"
        fi
        tasti "${pieno[i + 3]}"
        attendi_titolo_attivo "$1" >/dev/null || fallito "${pieno[i + 3]} non ha chiuso /${pieno[i + 1]}/"
    done
}

# The second list, empty: menus walked while it is empty, then a paste and a delete;
# "Modifica" opened with the line in it, then the line deleted and nothing opens.
giro_dei_menu "$due" NuovoElenco2.lst
tasti ctrl+v
AMBITO=NuovoElenco2.lst attendi_oggetto "$due" "list item" "$riga" "*" S >/dev/null \
    || fallito "Ctrl+V non ha incollato «$riga» nell'elenco vuoto"
apri_modifica "$due" NuovoElenco2.lst tastiera
tasti Delete
attendi_davanti '^Attenzione!$' >/dev/null || fallito "Canc sulla riga incollata non ha chiesto nulla"
attendi_oggetto '^Attenzione!$' label "Eliminare il contatto selezionato?" >/dev/null \
    || fallito "Canc non ha chiesto «Eliminare il contatto selezionato?»"
tasti Return
AMBITO=NuovoElenco2.lst attendi_assenza "$due" "list item" "$riga" || fallito "Sì non ha cancellato la riga"
vuoto "$due"

# The first list, full: each shortcut opens its box; emptied, nothing opens; the
# internal clipboard still fills it again.
tasti ctrl+Tab
attendi_titolo_attivo "$uno" >/dev/null || fallito "Ctrl+Tab non ha portato davanti il primo elenco"
apri_modifica "$uno" NuovoElenco1.lst mouse
pieno "$uno"
tasti shift+Delete
attendi_davanti '^Attenzione!$' >/dev/null || fallito "Maiusc+Canc non ha chiesto nulla"
tasti Return
AMBITO=NuovoElenco1.lst attendi_assenza "$uno" "list item" "$riga" || fallito "Maiusc+Canc non ha svuotato l'elenco"
vuoto "$uno"
tasti ctrl+v
AMBITO=NuovoElenco1.lst attendi_oggetto "$uno" "list item" "$riga" "*" S >/dev/null \
    || fallito "dopo i tasti sull'elenco vuoto Ctrl+V non ha incollato: gli appunti interni sono stati svuotati"

# Both lists changed: two questions, No to each.
tasti ctrl+w
# Each answer waits for its own question: the first box may still be closing when it is
# looked for the second time.
for elenco in NuovoElenco1.lst NuovoElenco2.lst; do
    attendi_davanti '^Velmora$' >/dev/null || fallito "all'uscita non è stato chiesto di salvare $elenco"
    attendi_oggetto '^Velmora$' label "Salvare le modifiche apportate a \"$elenco\"?" >/dev/null \
        || fallito "all'uscita la domanda non nomina $elenco"
    tasti alt+n
done
attendi_uscita

concludi

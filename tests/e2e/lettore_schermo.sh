#!/usr/bin/env bash
# What a screen reader is told, against what the screen shows: the frame with 1, 2 and
# 0 list windows, each menu of its bar open in turn, and the program's dialogs. Every
# object said to be showing lies where its window is on screen (a menu's items where
# the menu is), the top-level menus are the frame's menu bar's, fields, lists, buttons
# and menu items have names, and a separator has no text.
# Use: lettore_schermo.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"

# _errori: reads `albero` of one window and prints what a screen reader would get
# wrong, one fault a line; BARRA, when set, is the expected top-level menus.
_errori() {
    awk -F'\t' -v barra="${BARRA:-}" '
        function dentro(i, r) {
            return X[i] >= RX[r] && Y[i] >= RY[r] && X[i] + L[i] <= RX[r] + RL[r] && Y[i] + H[i] <= RY[r] + RH[r]
        }
        {
            n++; d = $1; ruolo[n] = $2; nome[n] = $3; segni = $5
            if (segni !~ /V/) next
            split($7, p, " "); X[n] = p[1]; Y[n] = p[2]; L[n] = p[3]; H[n] = p[4]
            # What a child must lie inside: the window, or the open menu it belongs to.
            if (d == 0) { r = n; RX[n] = X[n]; RY[n] = Y[n]; RL[n] = L[n]; RH[n] = H[n] }
            else r = rif[d - 1]
            rif[d] = (ruolo[n] == "popup menu") ? n : r
            if (ruolo[n] == "popup menu") { RX[n] = X[n]; RY[n] = Y[n]; RL[n] = L[n]; RH[n] = H[n] }
            if ($7 == "" && ruolo[n] != "separator")
                print "«" $3 "» (" $2 ") si dice visibile ma non ha un posto sullo schermo"
            else if ($7 != "" && (L[n] <= 0 || H[n] <= 0 || !dentro(n, r)))
                print "«" $3 "» (" $2 ") si dice visibile a " $7 ", fuori da «" nome[r] "» a " RX[r] " " RY[r] " " RL[r] " " RH[r]
            if ($2 ~ /^(push button|text|spin box|list|combo box|check box|radio button|menu item)$/ && $3 == "")
                print "un oggetto «" $2 "» visibile senza nome"
            if ($2 == "separator" && $3 != "") print "un separatore dice «" $3 "»"
            if (index($3, "&")) print "«" $3 "» mostra la & del tasto di accesso"
            if ($2 == "menu bar") { barre++; b = n; bd = d }
            if ($2 == "menu item" && b && d == bd + 1) {
                letti = letti (letti == "" ? "" : " ") $3
                if (!(X[n] >= X[b] && Y[n] >= Y[b] && X[n] + L[n] <= X[b] + L[b] && Y[n] + H[n] <= Y[b] + H[b]))
                    print "il menu «" $3 "» a " $7 " non sta nella barra dei menu a " X[b] " " Y[b] " " L[b] " " H[b]
                if ($3 == "Finestra" && tolower($6) !~ /alt\+n/) print "«Finestra» non dice il suo tasto Alt+N («" $6 "»)"
            }
        }
        END {
            if (barra != "" && barre != 1) print barre + 0 " barre dei menu visibili invece di una"
            if (barra != "" && letti != barra) print "la barra dei menu dice «" letti "» invece di «" barra "»"
        }'
}

# controlla TITLE_REGEX: the window, as the accessibility bus tells it, has no fault
# and lies where X shows it.
controlla() {
    local id righe errori dove
    id=$(attendi_finestra "$1") || fallito "nessuna finestra /$1/"
    righe=$(albero "$1") || fallito "lettura dell'albero di /$1/"
    dove=$(posto "$id")
    errori=$(_errori <<<"$righe")
    [[ $(head -n 1 <<<"$righe" | cut -f7) == "$dove" ]] \
        || errori+=$'\n'"la finestra si dice a «$(head -n 1 <<<"$righe" | cut -f7)», X la mostra a «$dove»"
    if [[ -n ${errori//$'\n'/} ]]; then
        echo "--- oggetti mostrati:" >&2
        echo "$righe" >&2
        fallito "in /$1/ ${2:+($2) }il lettore di schermo sente: ${errori#$'\n'}"
    fi
}

# menu_aperti TITLE_REGEX MENU...: the frame, and then each menu opened by a click
# and checked open, with its items and their submenus' places.
menu_aperti() {
    local cornice=$1 voce
    shift
    BARRA="$*" controlla "$cornice" "nessun menu aperto"
    for voce in "$@"; do
        clic "$cornice" "menu item" "$voce" || fallito "«$voce» non si vede nella barra dei menu"
        attendi_che "il menu «$voce» aperto" _menu_aperto "$cornice" "$voce" \
            || fallito "un clic su «$voce» non ha aperto il suo menu"
        BARRA="$*" controlla "$cornice" "menu «$voce» aperto"
        tasti Escape Escape
    done
}

_menu_aperto() {
    albero "$1" 2>/dev/null | awk -F'\t' -v voce="$2" '
        $2 == "menu item" && $3 == voce { d = $1; next }
        d != "" && $1 == d + 1 && $2 == "popup menu" && $5 ~ /V/ { trovato = 1 }
        d != "" && $1 <= d { d = "" }
        END { exit !trovato }'
}

uno='^Velmora - \[NuovoElenco1\.lst\]$'
avvia_e_attendi "$uno"
menu_aperti "$uno" File Modifica Finestra Aiuto

tasti ctrl+n
attendi_titolo_attivo '^Nuovo contatto$' >/dev/null || fallito "Ctrl+N non ha aperto «Nuovo contatto»"
controlla '^Nuovo contatto$'
attendi_oggetto '^Nuovo contatto$' text "Nominativo e numero:" >/dev/null \
    || fallito "il campo di «Nuovo contatto» non ha il nome della sua richiesta"
tasti Escape

tasti ctrl+e
due='^Velmora - \[NuovoElenco2\.lst\]$'
attendi_titolo_attivo "$due" >/dev/null || fallito "Ctrl+E non ha aperto il secondo elenco"
menu_aperti "$due" File Modifica Finestra Aiuto

for elenco in 2 1; do
    clic "^Velmora - \[NuovoElenco$elenco\.lst\]$" "menu item" File || fallito "«File» non si vede"
    clic "^Velmora - \[NuovoElenco$elenco\.lst\]$" "menu item" Chiudi || fallito "il menu File non mostra «Chiudi»"
done
attendi_oggetto '^Velmora' label "Nessun elenco" >/dev/null || fallito "chiusi gli elenchi, la barra di stato non dice «Nessun elenco»"
menu_aperti '^Velmora' File Finestra Aiuto

# The program's dialogs, from the frame alone: key, title, key that closes it.
dialoghi=(
    ctrl+p '^Nuovo promemoria$' Escape
    ctrl+g '^Gestione promemoria$' Escape
    ctrl+a '^Blocco Appunti - ' Escape
    shift+r '^Informazione$' Return
)
for ((i = 0; i < ${#dialoghi[@]}; i += 3)); do
    tasti "${dialoghi[i]}"
    attendi_titolo_attivo "${dialoghi[i + 1]}" >/dev/null || fallito "${dialoghi[i]} non ha aperto /${dialoghi[i + 1]}/"
    controlla "${dialoghi[i + 1]}"
    tasti "${dialoghi[i + 2]}"
    attendi_titolo_attivo '^Velmora$' >/dev/null || fallito "${dialoghi[i + 2]} non ha chiuso /${dialoghi[i + 1]}/"
done

tasti ctrl+w
attendi_uscita

concludi

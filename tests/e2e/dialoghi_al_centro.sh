#!/usr/bin/env bash
# The notes pad, the reminder editor and the reminder manager, each opened five times: every
# time in the same place, at the centre of the frame; after the frame has been moved, at
# the centre of the frame where it is now.
# Use: dialoghi_al_centro.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"
cornice='^Velmora - \[NuovoElenco1\.lst\]$'
avvia_e_attendi "$cornice"
id_cornice=$(attendi_finestra "$cornice") || fallito "la cornice non si trova"

# key, title of the dialog
dialoghi=(ctrl+a '^Blocco Appunti - ' ctrl+p '^Nuovo promemoria$' ctrl+g '^Gestione promemoria$')

# al_centro X Y W H: the rectangle's centre is the frame's, to a pixel (odd sizes round).
al_centro() {
    local cx cy cl ch ccx ccy
    read -r cx cy cl ch < <(posto "$id_cornice")
    ccx=$((cx + cl / 2)) ccy=$((cy + ch / 2))
    (($1 + $3 / 2 - ccx <= 1 && ccx - $1 - $3 / 2 <= 1 && $2 + $4 / 2 - ccy <= 1 && ccy - $2 - $4 / 2 <= 1))
}

_mostrata() { [[ -n $(posto "$1") ]]; }
_a_sinistra() { (($(posto "$id_cornice" | cut -d' ' -f1) < 100)); }

# apri_cinque_volte: each dialog five times; its place the same every time, centred.
apri_cinque_volte() {
    local i volta id dove primo
    for ((i = 0; i < ${#dialoghi[@]}; i += 2)); do
        primo=""
        for volta in 1 2 3 4 5; do
            tasti "${dialoghi[i]}"
            attendi_titolo_attivo "${dialoghi[i + 1]}" >/dev/null \
                || fallito "${dialoghi[i]} non ha aperto /${dialoghi[i + 1]}/ (volta $volta)"
            id=$(xdotool getactivewindow)
            attendi_che "la finestra /${dialoghi[i + 1]}/ mostrata" _mostrata "$id"
            dove=$(posto "$id")
            [[ -z $primo ]] && primo=$dove
            [[ $dove == "$primo" ]] \
                || fallito "/${dialoghi[i + 1]}/ si è aperta a «$dove» la volta $volta, a «$primo» la prima"
            # shellcheck disable=SC2086
            al_centro $dove \
                || fallito "/${dialoghi[i + 1]}/ a «$dove» non è al centro della cornice a «$(posto "$id_cornice")»"
            tasti Escape
            attendi_titolo_attivo "$cornice" >/dev/null || fallito "Esc non ha chiuso /${dialoghi[i + 1]}/"
        done
    done
}

apri_cinque_volte
xdotool windowmove --sync "$id_cornice" 20 40 || fallito "xdotool windowmove"
attendi_che "la cornice spostata" _a_sinistra || fallito "la cornice non si è spostata"
apri_cinque_volte

tasti ctrl+w
attendi_uscita
concludi

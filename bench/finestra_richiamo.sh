#!/usr/bin/env bash
# The real window against `velmora-bench richiama`, side by side in one run, on the same
# list FILE: the program, installed as a user gets it in a temporary program folder whose
# velmora.ini records FILE as the only default list, starts under a private Xvfb with
# openbox as the end-to-end tests start it, and recalls FILE at start.
# "Answers" is measured from just before the program is started until its frame, showing
# FILE's window, has answered a real key press: once the frame is the active window with
# the title "Velmora - [FILE's name]", Ctrl+E (new list) is pressed, and the frame answers
# when its title becomes "Velmora - [NuovoElenco1.lst]". velmora-cronometro-risposta starts
# the program, watches both as X events and presses the keys through XTEST, all from one
# process, so that the measure takes nothing from the program while it reads and adds no
# process start of its own; every wait ends after E2E_ATTESA seconds (20 unless set).
# Shown too: the time until the frame is active, and what the same Ctrl+E takes once the
# program is idle. The peak memory of the window is its VmHWM once it has answered; that
# of richiama comes from time(1). Each figure is the median of RIPETIZIONI runs (5 unless set), the two taking
# turns, after one run of each that is not counted.
# Uso: bench/finestra_richiamo.sh BUILD_DIR FILE
set -u -o pipefail
export LC_NUMERIC=C

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/comune.sh
source "$qui/../tests/e2e/comune.sh"
# shellcheck source-path=SCRIPTDIR source=misure.sh
source "$qui/misure.sh"

if (($# != 2)); then
    echo "Uso: $0 BUILD_DIR FILE" >&2
    exit 2
fi
build=$(cd "$1" && pwd) || exit 1
file=$(realpath -e "$2") || exit 1
ripetizioni=${RIPETIZIONI:-5}
banco=$build/bench/velmora-bench
cronometro=$build/bench/velmora-cronometro-risposta
for p in "$banco" "$cronometro"; do
    [[ -x $p ]] || { echo "Manca $p: compilare prima i benchmark" >&2; exit 1; }
done
controlla_strumenti || exit 1
prepara || exit 1
installa "$build" || exit 1
avvia_schermo 1024x768x24 || exit 1
mkdir -p "$tmp/misure" && prepara_misure "$tmp/misure" || exit 1

titolo_elenco="Velmora - [$(basename "$file")]"
righe=$(wc -l <"$file")

# One start of the program: sets attiva and risponde (seconds from the start), picco
# (kilobytes) and a_vuoto (seconds the same answer takes from an idle program).
una_finestra() {
    local tempi primo secondo
    rm -rf "$tmp/Velmora/Ripristino"
    profilo "File1=$file" "" "" >"$tmp/Velmora/velmora.ini"
    tempi=$(
        cd / || exit 1
        ambiente_programma
        exec "$cronometro" "$E2E_ATTESA" "$titolo_elenco" ctrl+e \
            "Velmora - [NuovoElenco1.lst]" "Velmora - [NuovoElenco2.lst]" -- "$tmp/Velmora/velmora"
    ) || fallito "la cornice con «$titolo_elenco» non è diventata attiva o non ha risposto a Ctrl+E"
    read -r attiva primo secondo picco <<<"$tempi"
    risponde=$(awk -v a="$attiva" -v r="$primo" 'BEGIN { printf "%.4f", a + r }')
    a_vuoto=$secondo
}

un_richiamo() {
    una_misura "$banco" richiama "$file"
    [[ $(uscita) == "$righe" ]] || fallito "velmora-bench richiama ha letto $(uscita) righe invece di $righe"
}

una_finestra
un_richiamo
attive=() risposte=() picchi=() vuoti=() richiami=() memorie=()
for ((i = 0; i < ripetizioni; ++i)); do
    if ((i % 2 == 0)); then
        una_finestra
        un_richiamo
    else
        un_richiamo
        una_finestra
    fi
    attive+=("$attiva") risposte+=("$risponde") picchi+=("$picco") vuoti+=("$a_vuoto")
    richiami+=("$secondi")
    memorie+=("$kilobyte")
done

fr=$(mediana "${risposte[@]}") fm=$(mediana "${picchi[@]}")
rt=$(mediana "${richiami[@]}") rk=$(mediana "${memorie[@]}")
printf '\nLa finestra vera con %s (%s righe) come elenco predefinito (Xvfb, openbox); mediana di %d esecuzioni\n' \
    "$(basename "$file")" "$(migliaia "$righe")" "$ripetizioni"
printf '%-40s %10s %18s\n' "" "tempo (s)" "memoria max (MiB)"
printf '%-40s %10.3f\n' "velmora: cornice attiva con l'elenco" "$(mediana "${attive[@]}")"
printf '%-40s %10.3f %18.1f\n' "velmora: risponde a Ctrl+E" "$fr" "$(mib "$fm")"
printf '%-40s %10.3f\n' "(Ctrl+E a programma fermo)" "$(mediana "${vuoti[@]}")"
printf '%-40s %10.3f %18.1f\n' "velmora-bench richiama" "$rt" "$(mib "$rk")"
printf '%-40s %10s %18s\n' "finestra / richiama" "$(diviso "$fr" "$rt")" "$(diviso "$fm" "$rk")"
printf '\nRiga per la tabella di bench/README.md:\n'
# shellcheck disable=SC2016 # backquotes for Markdown
printf '| Real window, %s lines recalled at start | ≤ 1.2× `richiama`, ≤ 200 MB | `richiama` %.3f s, %s MiB | answers %.3f s (idle Ctrl+E %.3f s), %s MiB | %s× time |\n' \
    "$(migliaia "$righe")" "$rt" "$(mib "$rk")" "$fr" "$(mediana "${vuoti[@]}")" "$(mib "$fm")" \
    "$(diviso "$fr" "$rt")"
macchina

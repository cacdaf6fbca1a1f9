#!/usr/bin/env bash
# The real window against `velmora-bench richiama`, side by side in one run, on the same
# list FILE: the program, installed as a user gets it in a temporary program folder whose
# velmora.ini records FILE as the only default list, starts under a private Xvfb with
# openbox as the end-to-end tests start it, and recalls FILE at start.
# "Answers" is measured from just before the program is started until its frame, showing
# FILE's window, has answered a real key press: once the frame is the active window with
# the title "Velmora - [FILE's name]", Ctrl+E (new list) is pressed, and the frame answers
# when its title becomes "Velmora - [NuovoElenco1.lst]". Both are watched as X events
# (xprop -spy), so that no polling takes the processor from the program while it reads;
# every wait ends after E2E_ATTESA seconds (20 unless set). Shown too: the time until the
# frame is active, and what the same Ctrl+E takes once the program is idle, the cost of
# the measure itself (starting xdotool and xprop), which the answer includes. The peak
# memory of the window is its VmHWM once it has answered; that of richiama comes from
# time(1). Each figure is the median of RIPETIZIONI runs (5 unless set), the two taking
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
[[ -x $banco ]] || { echo "Manca $banco: compilare prima i benchmark" >&2; exit 1; }
controlla_strumenti || exit 1
command -v stdbuf >/dev/null || { echo "Manca stdbuf (coreutils)" >&2; exit 1; }
prepara || exit 1
installa "$build" || exit 1
avvia_schermo 1024x768x24 || exit 1
mkdir -p "$tmp/misure" && prepara_misure "$tmp/misure" || exit 1

titolo_elenco="Velmora - [$(basename "$file")]"
righe=$(wc -l <"$file")

# spia ACCETTA COMMAND...: starts COMMAND (an xprop -spy) and reads its lines until the
# function ACCETTA, given each line, succeeds; ends the spy. Fails when the program ends
# or E2E_ATTESA seconds pass. PRIMA, when set, is a command run once the spy has printed
# its first line, that is once it is listening.
spia() {
    local accetta=$1 linea fine pronta=0 esito=1
    shift
    fine=$(($(_adesso_ms) + E2E_ATTESA * 1000))
    coproc SPIA { exec stdbuf -oL "$@" 2>/dev/null; }
    while :; do
        if read -r -t 0.2 -u "${SPIA[0]}" linea; then
            if ((!pronta)) && [[ -n ${PRIMA:-} ]]; then
                $PRIMA || break
            fi
            pronta=1
            "$accetta" "$linea" && { esito=0; break; }
        elif (($? <= 128)); then
            echo "xprop è terminato: $*" >&2
            break
        fi
        _programma_finito && break
        if (($(_adesso_ms) > fine)); then
            _scaduto "$* non ha visto ciò che si attendeva entro $E2E_ATTESA s"
            break
        fi
    done
    kill "$SPIA_PID" 2>/dev/null
    wait "$SPIA_PID" 2>/dev/null
    return "$esito"
}

# The active window, once it is the frame showing FILE's list: its id goes to $cornice.
cornice=""
elenco_attivo() {
    local id=${1##*# }
    [[ $id == 0x* ]] && [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$titolo_elenco" ]] \
        || return 1
    cornice=$id
}
# A line of xprop -spy _NET_WM_NAME: the frame shows the new list NuovoElenco$nuovo.lst.
nuovo=0
nuovo_elenco() { [[ $1 == *"\"Velmora - [NuovoElenco$nuovo.lst]\"" ]]; }
nuovo_elenco_chiesto() { xdotool key --clearmodifiers ctrl+e; }

# Ctrl+E until the frame shows the next new list; sets fine_risposta, when that was (in
# microseconds since the epoch), and durata_risposta, how long it took.
risposta() {
    local inizio
    inizio=$(adesso_us)
    nuovo=$((nuovo + 1))
    PRIMA=nuovo_elenco_chiesto spia nuovo_elenco xprop -id "$cornice" -spy _NET_WM_NAME \
        || fallito "la cornice non ha risposto a Ctrl+E"
    fine_risposta=$(adesso_us)
    durata_risposta=$((fine_risposta - inizio))
}

# One start of the program: sets attiva and risponde (seconds from the start), picco
# (kilobytes) and a_vuoto (seconds the same answer takes from an idle program: what the
# measure itself costs).
una_finestra() {
    local inizio attiva_us
    rm -rf "$tmp/Velmora/Ripristino"
    profilo "File1=$file" "" "" >"$tmp/Velmora/velmora.ini"
    cornice="" nuovo=0
    inizio=$(adesso_us)
    # shellcheck disable=SC2119 # the installed program
    avvia_velmora
    PRIMA="" spia elenco_attivo xprop -root -spy _NET_ACTIVE_WINDOW \
        || fallito "la cornice con «$titolo_elenco» non è diventata la finestra attiva"
    attiva_us=$(adesso_us)
    risposta
    picco=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB$/\1/p' "/proc/$VELMORA_PID/status")
    [[ -n $picco ]] || fallito "VmHWM del programma non letto"
    attiva=$(microsecondi_in_secondi $((attiva_us - inizio)))
    risponde=$(microsecondi_in_secondi $((fine_risposta - inizio)))
    risposta
    a_vuoto=$(microsecondi_in_secondi "$durata_risposta")
    # SIGTERM closes as "Esci" does, without questions.
    kill -TERM "$VELMORA_PID"
    attendi_uscita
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

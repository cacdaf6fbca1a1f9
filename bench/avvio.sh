#!/usr/bin/env bash
# Start to frame on screen: Velmora against velmora-mdi-minimo (a main window with two
# menus, an MDI area and one list view, nothing else), side by side in one run, under a
# private Xvfb with openbox as the end-to-end tests start them. Velmora is installed as a
# user gets it and each run starts in an empty program folder of its own, from /, as from a
# desktop menu.
# "Frame on screen" is the same for both and measured from outside, with no code in either
# program: velmora-cronometro-avvio starts the program and takes the time from just before
# it starts to the program's first drawing (X DAMAGE) into its first mapped top-level
# window. The time to the mapping alone is shown too, and the processor time the program
# had used by the first drawing, which a busy machine does not stretch as it stretches the
# wall time. The two programs take turns, each first in every other round, after one run
# each that is not counted; each figure is the median of RIPETIZIONI rounds (11 unless
# set). The environment passes to Velmora as it is: GLIBC_TUNABLES=glibc.malloc.hugetlb=1
# measures it with the C library's heap in huge pages.
# Uso: bench/avvio.sh BUILD_DIR
set -u -o pipefail
export LC_NUMERIC=C

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/comune.sh
source "$qui/../tests/e2e/comune.sh"
# shellcheck source-path=SCRIPTDIR source=misure.sh
source "$qui/misure.sh"

if (($# != 1)); then
    echo "Uso: $0 BUILD_DIR" >&2
    exit 2
fi
build=$(cd "$1" && pwd) || exit 1
ripetizioni=${RIPETIZIONI:-11}
cronometro=$build/bench/velmora-cronometro-avvio
minimo=$build/bench/velmora-mdi-minimo
for p in "$cronometro" "$minimo"; do
    [[ -x $p ]] || { echo "Manca $p: compilare prima i benchmark" >&2; exit 1; }
done
controlla_strumenti || exit 1
prepara || exit 1
installa "$build" || exit 1
mv "$tmp/Velmora" "$tmp/installato"
avvia_schermo 1024x768x24 || exit 1
mkdir -p "$tmp/casa" "$tmp/misure" && mkdir -m 700 "$tmp/run" || exit 1
prepara_misure "$tmp/misure" || exit 1

# One start of a program: prints "mapped painted processor" in seconds; a run that fails
# stops the script.
misura() {
    local tempi
    tempi=$(
        cd / || exit 1
        ambiente_programma
        export XDG_RUNTIME_DIR="$tmp/run"
        exec "$cronometro" "$E2E_ATTESA" "$@"
    )
    if [[ ! $tempi =~ ^[0-9.]+\ [0-9.]+\ [0-9.]+$ ]]; then
        echo "Misura non riuscita: $*" >&2
        exit 1
    fi
    echo "$tempi"
}

# Hard links to the installed files: the same program file every run, a new folder.
misura_velmora() {
    rm -rf "$tmp/Velmora" && cp -al "$tmp/installato" "$tmp/Velmora" || exit 1
    misura "$tmp/Velmora/velmora"
}
# The yardstick always as a program starts plainly.
misura_minimo() { (
    unset GLIBC_TUNABLES
    misura "$minimo"
); }

misura_velmora >/dev/null
misura_minimo >/dev/null
vm=() vd=() vp=() mm=() md=() mp=()
for ((i = 0; i < ripetizioni; ++i)); do
    for chi in $( ((i % 2 == 0)) && echo velmora minimo || echo minimo velmora); do
        read -r m d p < <("misura_$chi") || exit 1
        if [[ $chi == velmora ]]; then
            vm+=("$m") vd+=("$d") vp+=("$p")
        else
            mm+=("$m") md+=("$d") mp+=("$p")
        fi
    done
done

riga() { printf '%-22s %12s %14s %15s\n' "$@"; }
echo
echo "Avvio fino alla finestra sullo schermo (Xvfb, openbox); mediana di $ripetizioni esecuzioni${GLIBC_TUNABLES:+; GLIBC_TUNABLES=$GLIBC_TUNABLES}"
macchina
riga "" "mappata (s)" "disegnata (s)" "processore (s)"
riga velmora "$(mediana "${vm[@]}")" "$(mediana "${vd[@]}")" "$(mediana "${vp[@]}")"
riga velmora-mdi-minimo "$(mediana "${mm[@]}")" "$(mediana "${md[@]}")" "$(mediana "${mp[@]}")"
riga "velmora / minimo" "$(diviso "$(mediana "${vm[@]}")" "$(mediana "${mm[@]}")")" \
    "$(diviso "$(mediana "${vd[@]}")" "$(mediana "${md[@]}")")" \
    "$(diviso "$(mediana "${vp[@]}")" "$(mediana "${mp[@]}")")"

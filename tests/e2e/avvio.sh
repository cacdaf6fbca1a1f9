#!/usr/bin/env bash
# Start-up end to end: the installed program, started from another folder,
# opens its first list, makes two more with Ctrl+E, ends with Ctrl+W and leaves
# its own folder set up with an empty profile.
# Use: avvio.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

fallito() {
    echo "FALLITO: $*" >&2
    echo "0 passed, 1 failed"
    exit 1
}

if (($# != 1)); then
    echo "Uso: $0 BUILD_DIR" >&2
    exit 2
fi
build=$1

if ! controlla_strumenti; then
    # ctest reports this code as "skipped", not as passed.
    echo "0 passed, 0 failed, 1 skipped"
    exit 77
fi

inizio=$(_adesso_ms)
prepara || fallito "impossibile creare la cartella temporanea"
installa "$build" || fallito "installazione"
avvia_schermo 1024x768x24 || fallito "display privato"
# Started as from a desktop menu, with no setting of the C library's heap.
unset GLIBC_TUNABLES
avvia_velmora

# The frame shows the maximised child's title; brackets are literal here.
titolo() { printf '^Velmora - \\[NuovoElenco%d\\.lst\\]$' "$1"; }

cornice=$(attendi_finestra "$(titolo 1)") \
    || fallito "la finestra principale con il primo elenco non è comparsa"
xdotool windowactivate --sync "$cornice" \
    || fallito "xdotool windowactivate non è riuscito sulla finestra $cornice"
attendi_titolo_attivo "$(titolo 1)" >/dev/null \
    || fallito "la finestra principale non è diventata attiva"

for n in 2 3; do
    xdotool key --clearmodifiers ctrl+e || fallito "xdotool key ctrl+e"
    id=$(attendi_finestra "$(titolo "$n")") \
        || fallito "dopo Ctrl+E il titolo non è diventato «Velmora - [NuovoElenco$n.lst]»"
    [[ $id == "$cornice" ]] \
        || fallito "il titolo NuovoElenco$n è su un'altra finestra ($id) e non sulla principale ($cornice)"
    # The next key must reach the frame too.
    attendi_titolo_attivo "$(titolo "$n")" >/dev/null \
        || fallito "dopo Ctrl+E la finestra principale non è più attiva"
done

pid=$VELMORA_PID
xdotool key --clearmodifiers ctrl+w || fallito "xdotool key ctrl+w"
attendi_fine "$pid"
rc=$?
if ((rc == 124)); then
    fallito "Ctrl+W non ha chiuso il programma"
elif ((rc != 0)); then
    tail -n 40 "$VELMORA_LOG" >&2
    fallito "il programma è terminato con il codice $rc invece di 0"
fi

cartella="$tmp/Velmora"
for d in Appunti Elenchi Suoni; do
    [[ -d $cartella/$d ]] || fallito "manca la cartella $d in $cartella"
done
ini="$cartella/velmora.ini"
[[ -f $ini ]] || fallito "manca $ini"

# The profile as the program writes it the first time: CR LF line ends.
atteso="$tmp/velmora.ini.atteso"
{
    printf '[Elenchi]\r\n[Promemoria]\r\n[Recenti]\r\n'
    for ((i = 1; i <= 16; i++)); do printf 'File%d=\r\n' "$i"; done
} >"$atteso"
if ! cmp -s "$atteso" "$ini"; then
    echo "--- atteso:" >&2
    od -c "$atteso" >&2
    echo "--- trovato:" >&2
    od -c "$ini" >&2
    fallito "velmora.ini non ha il contenuto atteso"
fi

# A large default list, named relative to the program folder and started from /: read from
# the program's first moment, before its folder is the current directory of anything else,
# and recalled, with its text in huge pages.
grande="$cartella/Elenchi/Grande.lst"
awk 'BEGIN { for (i = 0; i < 150000; i++) printf "Cognome%06d Nome 333%07d\r\n", i, i }' >"$grande"
profilo "File1=Elenchi/Grande.lst" "" "" >"$ini"
avvia_e_attendi '^Velmora - \[Grande\.lst\]$'
if [[ -e /sys/kernel/mm/transparent_hugepage/enabled ]]; then
    grep -q '^VmFlags:.* hg' "/proc/$VELMORA_PID/smaps" \
        || fallito "con un elenco predefinito di $(stat -c %s "$grande") byte nessuna memoria del programma chiede pagine grandi"
fi
tasti ctrl+w
attendi_uscita

durata=$(($(_adesso_ms) - inizio))
printf 'Durata: %d.%03d s\n' $((durata / 1000)) $((durata % 1000))
echo "1 passed, 0 failed"

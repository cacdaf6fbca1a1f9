#!/usr/bin/env bash
# System errors in the real program, injected by strace attached to it at the moment of a
# save: fdatasync failing with EIO, write with ENOSPC, rename with EXDEV and EACCES, openat
# with EACCES and EMFILE, during a list's save, a note's save, a reminder's creation and a
# journal's first write; then a full disk for real, the program folder on a small tmpfs.
# Each time an Italian message names the file and the cause, the old file stays byte for
# byte, nothing says saved when it was not, and the program goes on: the same save, with
# the fault gone, succeeds.
# Use: errori_di_sistema.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

if ! command -v strace >/dev/null || ((EUID != 0)); then
    echo "Per iniettare guasti nel programma servono strace e i permessi di root" >&2
    echo "0 passed, 0 failed, 1 skipped"
    exit 77
fi

prepara_scenario "$@"
prepara_elenchi
amici="$elenchi/Amici.lst"
printf 'Anna 1\r\nBruno 2\r\n' >"$amici"
cp "$amici" "$tmp/Amici.vecchio"
# An absolute path, as the dialogs give it: the faults are aimed at it.
profilo "File1=$amici" "" "" >"$tmp/Velmora/velmora.ini"
cornice='^Velmora - \[Amici\.lst\]$'
avvia_e_attendi "$cornice"

STRACE_PID=""
# guasto CALL ERROR [PATH...]: the program's next CALL (on one of the PATHs, when given)
# fails with ERROR; until senza_guasto.
guasto() {
    local chiamata=$1 errore=$2 percorsi=() p
    shift 2
    for p in "$@"; do percorsi+=(-P "$p"); done
    strace -f -p "$VELMORA_PID" -o /dev/null "${percorsi[@]}" -e trace="$chiamata" \
        -e inject="$chiamata:error=$errore:when=1" 2>"$tmp/strace.log" &
    STRACE_PID=$!
    local fine=$(($(_adesso_ms) + E2E_ATTESA * 1000))
    until grep -q 'attached' "$tmp/strace.log" 2>/dev/null; do
        (($(_adesso_ms) > fine)) && fallito "strace non si è attaccato al programma"
        sleep 0.05
    done
}
senza_guasto() {
    kill "$STRACE_PID" 2>/dev/null
    wait "$STRACE_PID" 2>/dev/null
    STRACE_PID=""
}
trap 'senza_guasto; pulizia' EXIT

# errore FILE CAUSE: the error box names the file and the cause in Italian; Enter closes it.
errore() {
    local testo
    attendi_titolo_attivo '^Velmora$' >/dev/null || fallito "nessun messaggio di errore per $1 ($2)"
    testo=$(attendi_oggetto '^Velmora$' label "~Impossibile scrivere il file" | cut -f3) \
        || fallito "il messaggio non dice che il file non è stato scritto"
    [[ $testo == *"$1"* ]] || fallito "il messaggio «$testo» non nomina $1"
    [[ $testo == *"$2"* ]] || fallito "il messaggio «$testo» non dice «$2»"
    tasti Return
}

# contatto TEXT: one more contact in the active list.
contatto() {
    tasti ctrl+n
    attendi_titolo_attivo '^Nuovo contatto$' >/dev/null || fallito "Ctrl+N non ha aperto «Nuovo contatto»"
    scrivi "$1"
    tasti Return
    attendi_titolo_attivo "$cornice" >/dev/null || fallito "la cornice non è tornata attiva"
}

# ---- A list's save, each fault in turn: on the next call of its kind (only the saves call
# fdatasync and rename; the folder of versions was made by the save after the first fault,
# so the next rename is the list's), or on the list's folder, where the new file is made.
n=0
while read -r chiamata numero dove causa; do
    n=$((n + 1))
    contatto "Nuovo $n"
    case $dove in
        cartella) guasto "$chiamata" "$numero" "$elenchi" ;;
        *) guasto "$chiamata" "$numero" ;;
    esac
    tasti shift+F12
    errore "$amici" "$causa"
    senza_guasto
    stessi_byte "$tmp/Amici.vecchio" "$amici" "$chiamata $numero: Amici.lst è cambiato"
    attendi_titolo_attivo "$cornice" >/dev/null || fallito "$chiamata $numero: la cornice non è tornata attiva"
    # Still modified: the same save, now that the disk is sound, writes it.
    tasti shift+F12
    attendi_file "$amici" || fallito "Amici.lst è sparito"
    fine=$(($(_adesso_ms) + E2E_ATTESA * 1000))
    until grep -q "Nuovo $n" "$amici"; do
        (($(_adesso_ms) > fine)) && fallito "$chiamata $numero: dopo il guasto «Salva» non ha più scritto"
        sleep 0.05
    done
    cp "$amici" "$tmp/Amici.vecchio"
done <<'GUASTI'
fdatasync EIO ogni Errore di lettura o scrittura del disco.
rename EXDEV ogni Il file non può essere spostato da un disco a un altro.
rename EACCES ogni Accesso negato.
openat EACCES cartella Accesso negato.
openat EMFILE cartella Troppi file aperti.
GUASTI

# ---- A note's save: the pad stays with its text, and saves once the disk is sound.
nota="$tmp/Velmora/Appunti/$(nome_del_giorno)"
printf 'Nota di ieri\r\n' >"$nota"
cp "$nota" "$tmp/nota.vecchia"
tasti ctrl+a
attendi_titolo_attivo '^Blocco Appunti - ' >/dev/null || fallito "Ctrl+A non ha aperto il blocco appunti"
tasti ctrl+End
scrivi "Nota di oggi"
guasto fdatasync EIO
tasti alt+s
errore "$nota" "Errore di lettura o scrittura del disco."
senza_guasto
stessi_byte "$tmp/nota.vecchia" "$nota" "l'appunto è cambiato dopo un salvataggio fallito"
attendi_titolo_attivo '^Blocco Appunti$' >/dev/null || fallito "il blocco appunti non ha chiesto di salvare"
tasti Return
attendi_titolo_attivo "$cornice" >/dev/null || fallito "la cornice non è tornata attiva dopo l'appunto"
printf 'Nota di ieri\r\nNota di oggi\r\n' >"$tmp/nota.attesa"
stessi_byte "$tmp/nota.attesa" "$nota" "l'appunto non è stato salvato quando il disco è tornato sano"

# ---- A reminder's creation: told, and written with the next write that succeeds.
ini="$tmp/Velmora/velmora.ini"
cp "$ini" "$tmp/ini.vecchio"
tasti ctrl+p
attendi_titolo_attivo '^Nuovo promemoria$' >/dev/null || fallito "Ctrl+P non ha aperto «Nuovo promemoria»"
scrivi "Dentista"
tasti alt+d Up
guasto fdatasync EIO
tasti Return
errore "$ini" "Errore di lettura o scrittura del disco."
senza_guasto
stessi_byte "$tmp/ini.vecchio" "$ini" "velmora.ini è cambiato dopo una scrittura fallita"

# ---- A journal's first write: told once, and the program goes on.
tasti ctrl+e
attendi_titolo_attivo '^Velmora - .*\[NuovoElenco1\.lst\]$' >/dev/null || fallito "Ctrl+E non ha aperto un elenco"
giornali=()
for ((k = 1; k <= 40; k++)); do
    giornali+=("$tmp/Velmora/Ripristino/$(basename "$(blocco x)" .lock | sed 's/^velmora-//')/elenco-$k.giornale")
done
guasto write ENOSPC "${giornali[@]}"
tasti ctrl+n
attendi_titolo_attivo '^Nuovo contatto$' >/dev/null || fallito "Ctrl+N non ha aperto «Nuovo contatto»"
scrivi "Giornale 1"
tasti Return
attendi_titolo_attivo '^Velmora$' >/dev/null || fallito "nessun avviso per il giornale che non si scrive"
attendi_oggetto '^Velmora$' label "~Spazio su disco insufficiente." >/dev/null \
    || fallito "l'avviso del giornale non dice che il disco è pieno"
attendi_oggetto '^Velmora$' label "~Il giornale di ripristino non può essere scritto" >/dev/null \
    || fallito "l'avviso non parla del giornale di ripristino"
tasti Return
senza_guasto

tasti ctrl+w
attendi_titolo_attivo '^Velmora$' >/dev/null || fallito "Esci non ha chiesto del nuovo elenco"
# No: the new list is not saved.
tasti Tab Return
attendi_uscita
grep -q '=Dentista' "$ini" || fallito "il promemoria non creato per il guasto non è stato scritto all'uscita"

# ---- A settings file that cannot be written (immutable). The recent notes written as the
# pad opens fail: the box waits for the pad to close, and what is typed goes to the pad. The
# exit asks whether to go all the same; SIGTERM asks nothing and ends at once, keeping the
# reminders in a journal.
# No recent note yet, so that opening today's note has the settings to write.
profilo "File1=$amici" "$(grep '=Dentista' "$ini" | tr -d '\r')" "" >"$tmp/ini.nuovo"
mv "$tmp/ini.nuovo" "$ini"
chattr +i "$ini" || fallito "chattr +i su velmora.ini non è riuscito"
BLOCCATE+=("$ini")
cornice_promemoria='^Velmora - 1 promemoria in esecuzione - \[Amici\.lst\]$'
avvia_e_attendi "$cornice_promemoria"
tasti ctrl+a
xdotool type --clearmodifiers --delay 0 -- "abc"
attendi_titolo_attivo '^Blocco Appunti - ' >/dev/null || fallito "Ctrl+A non ha aperto il blocco appunti"
attendi_oggetto '^Blocco Appunti - ' text "*" "~abc" F >/dev/null \
    || fallito "i tasti battuti all'apertura del blocco non sono arrivati all'appunto"
tasti Escape
attendi_titolo_attivo '^Blocco Appunti$' >/dev/null || fallito "Esc non ha chiesto di salvare l'appunto"
tasti Tab Return
errore "$ini" "Accesso negato."
attendi_titolo_attivo "$cornice_promemoria" >/dev/null || fallito "la cornice non è tornata attiva"
tasti ctrl+w
attendi_titolo_attivo '^Velmora$' >/dev/null || fallito "l'uscita non ha chiesto nulla delle impostazioni"
attendi_oggetto '^Velmora$' label "~i promemoria andranno persi. Uscire comunque?" >/dev/null \
    || fallito "la domanda dell'uscita non dice che i promemoria andrebbero persi"
tasti Tab Return
attendi_titolo_attivo "$cornice_promemoria" >/dev/null || fallito "con No il programma non è rimasto aperto"
inizio=$(_adesso_ms)
kill -TERM "$VELMORA_PID"
attendi_uscita
(($(_adesso_ms) - inizio < 5000)) || fallito "SIGTERM ha aspettato più di 5 s"
[[ -n $(find "$tmp/Velmora/Ripristino" -name 'impostazioni-*.giornale') ]] \
    || fallito "dopo SIGTERM i promemoria non scritti non sono in un giornale"
sblocca_cartelle

# ---- A full disk for real: the program folder on a tmpfs of its own, filled up, to the
# last page (the write fails at once) and then all but one (it fails after a short write).
disco="$tmp/Disco"
mkdir -p "$disco"
mount -t tmpfs -o size=24m tmpfs "$disco" || fallito "mount di un tmpfs non riuscito"
trap 'senza_guasto; umount -l "$disco" 2>/dev/null; pulizia' EXIT
cp -a "$tmp/Velmora" "$disco/Velmora" || fallito "copia del programma sul tmpfs"
rm -rf "$disco/Velmora/Versioni" "$disco/Velmora/Ripristino" "$disco/Velmora/Appunti/"*
# A list of some pages, so that one page free is a short write.
printf 'Anna 1\r\nBruno 2\r\n' >"$disco/Velmora/Elenchi/Amici.lst"
for ((k = 1; k <= 400; k++)); do printf 'Contatto pieno %03d 06 1234567\r\n' "$k"; done \
    >>"$disco/Velmora/Elenchi/Amici.lst"
profilo "File1=$disco/Velmora/Elenchi/Amici.lst" "" "" >"$disco/Velmora/velmora.ini"
cp "$disco/Velmora/Elenchi/Amici.lst" "$tmp/Amici.vecchio"
avvia_velmora "$disco/Velmora/velmora" "$tmp/disco.log"
id=$(attendi_finestra "$cornice") || fallito "il programma sul tmpfs non è partito"
xdotool windowactivate --sync "$id" >/dev/null 2>&1
attendi_titolo_attivo "$cornice" >/dev/null || fallito "la cornice sul tmpfs non è attiva"
contatto "Dal disco pieno 9"
for lascia in 0 4096; do
    dd if=/dev/zero of="$disco/zavorra" bs=64k 2>/dev/null
    dd if=/dev/zero of="$disco/zavorra2" bs=4k 2>/dev/null
    ((lascia)) && truncate -s -"$lascia" "$disco/zavorra2"
    tasti shift+F12
    errore "$disco/Velmora/Elenchi/Amici.lst" "Spazio su disco insufficiente."
    stessi_byte "$tmp/Amici.vecchio" "$disco/Velmora/Elenchi/Amici.lst" \
        "sul disco pieno ($lascia byte liberi) Amici.lst è cambiato"
    [[ -z $(find "$disco/Velmora/Elenchi" -name '.*') ]] || fallito "sul disco pieno è rimasto un file provvisorio"
    attendi_titolo_attivo "$cornice" >/dev/null || fallito "la cornice non è tornata attiva"
    rm -f "$disco/zavorra" "$disco/zavorra2"
done
tasti shift+F12
fine=$(($(_adesso_ms) + E2E_ATTESA * 1000))
until grep -q "Dal disco pieno 9" "$disco/Velmora/Elenchi/Amici.lst"; do
    (($(_adesso_ms) > fine)) && fallito "liberato il disco, «Salva» non ha scritto l'elenco"
    sleep 0.05
done
tasti ctrl+w
attendi_uscita
concludi

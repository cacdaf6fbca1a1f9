#!/usr/bin/env bash
# Two computers, two program folders, one sync tool between them (sincronizzatore.py): a
# copy of the program runs on each, the second one with a machine id of its own. Contacts
# are typed on both sides before either is saved, a reminder is made on each side, and
# the note of the day is written on both at once. When both have ended and the folders
# are in step, nothing is lost: both folders hold every contact and both reminders, and
# the note with its conflict copy holds both texts.
# Use: due_computer.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

# The second computer needs a mount namespace of its own, which only root can make.
if ((EUID != 0)) || ! unshare -m true 2>/dev/null; then
    echo "Per il secondo computer servono i permessi di root (unshare -m)" >&2
    echo "0 passed, 0 failed, 1 skipped"
    exit 77
fi

prepara_scenario "$@"
prepara_elenchi
a="$tmp/Velmora"
b="$tmp/VelmoraB"
printf 'Comune 0\r\n' >"$elenchi/Comune.lst"
profilo "File1=Elenchi/Comune.lst" "" "" >"$a/velmora.ini"
mkdir -p "$a/Appunti"
cp -a "$a" "$b"

fine_sync="$tmp/fine-sincronizzazione"
# Ended with the rest if the scenario fails: it is the other program of this one.
"$E2E_PYTHON" "$qui/sincronizzatore.py" "$a" "$b" "$fine_sync" &
ALTRO_PID=$!
chiudi_sincronizzatore() {
    touch "$fine_sync"
    wait "$ALTRO_PID" 2>/dev/null
    ALTRO_PID=""
}

cornice='^Velmora - \[Comune\.lst\]$'
avvia_velmora "$a/velmora" "$tmp/a.log"
pid_a=$VELMORA_PID
attendi_finestra_di "$pid_a" "$cornice" >/dev/null || fallito "la cornice del primo computer non è comparsa"
ID_MACCHINA=11111111111111111111111111111111 avvia_velmora "$b/velmora" "$tmp/b.log"
pid_b=$VELMORA_PID
attendi_finestra_di "$pid_b" "$cornice" >/dev/null || fallito "la cornice del secondo computer non è comparsa"
_vivo "$pid_a" || fallito "il primo computer è terminato quando è partito il secondo"

# su PID: the keys and the screen reader go to that copy's frame, whatever its title.
su() {
    local id
    VELMORA_PID=$1
    id=$(xdotool search --all --onlyvisible --pid "$1" --name '^Velmora' 2>/dev/null | head -n 1)
    [[ -n $id ]] || fallito "la cornice del processo $1 non si trova"
    xdotool windowactivate --sync "$id" >/dev/null 2>&1
    attendi_titolo_attivo '^Velmora' >/dev/null || fallito "la cornice del processo $1 non è attiva"
}

# contatto TEXT: typed into the active list.
contatto() {
    tasti ctrl+n
    attendi_titolo_attivo '^Nuovo contatto$' >/dev/null || fallito "Ctrl+N non ha aperto «Nuovo contatto»"
    scrivi "$1"
    tasti Return
    attendi_titolo_attivo '^Velmora' >/dev/null || fallito "la cornice non è tornata attiva"
}

# in_pari FILE: the same bytes in both folders.
in_pari() {
    local fine=$(($(_adesso_ms) + E2E_ATTESA * 1000))
    until cmp -s "$a/$1" "$b/$1"; do
        (($(_adesso_ms) > fine)) && fallito "$1 non è arrivato all'altro computer"
        sleep 0.1
    done
}

# promemoria MESSAGE: made for tomorrow at this time.
promemoria() {
    tasti ctrl+p
    attendi_titolo_attivo '^Nuovo promemoria$' >/dev/null || fallito "Ctrl+P non ha aperto «Nuovo promemoria»"
    scrivi "$1"
    tasti alt+d
    tasti Up
    tasti Return
    attendi_titolo_attivo '^Velmora - ' >/dev/null || fallito "il promemoria «$1» non è stato creato"
}

# Both type a contact before either saves.
su "$pid_a"
contatto "Anna dal primo 1"
su "$pid_b"
contatto "Bruno dal secondo 2"
su "$pid_a"
tasti shift+F12
in_pari Elenchi/Comune.lst
su "$pid_b"
tasti shift+F12
attendi_titolo_attivo '^Informazione$' >/dev/null || fallito "il secondo computer non ha detto del contatto arrivato"
tasti Return
in_pari Elenchi/Comune.lst
printf 'Anna dal primo 1\r\nBruno dal secondo 2\r\nComune 0\r\n' >"$tmp/comune.atteso"
stessi_byte "$tmp/comune.atteso" "$a/Elenchi/Comune.lst" "Comune.lst non tiene i contatti dei due computer"
# The first computer's window, without changes of its own, shows the other's contact.
su "$pid_a"
attendi_oggetto '^Velmora' "list item" "Bruno dal secondo 2" >/dev/null \
    || fallito "il primo computer non mostra il contatto del secondo"

# A reminder on each side, one after the other reaches the other side.
promemoria "Dal primo"
in_pari velmora.ini
su "$pid_b"
attendi_titolo_attivo '^Velmora - 1 promemoria in esecuzione' >/dev/null \
    || fallito "il secondo computer non conta il promemoria del primo"
promemoria "Dal secondo"
attendi_titolo_attivo '^Velmora - 2 promemoria in esecuzione' >/dev/null \
    || fallito "il secondo computer non conta due promemoria"
in_pari velmora.ini
su "$pid_a"
attendi_titolo_attivo '^Velmora - 2 promemoria in esecuzione' >/dev/null \
    || fallito "il primo computer non conta il promemoria del secondo"

# The note of the day, written on both at once.
nota="Appunti/$(nome_del_giorno)"
su "$pid_a"
tasti ctrl+a
attendi_titolo_attivo '^Blocco Appunti - ' >/dev/null || fallito "Ctrl+A non ha aperto il blocco del primo"
scrivi "Nota del primo"
su "$pid_b"
tasti ctrl+a
attendi_titolo_attivo '^Blocco Appunti - ' >/dev/null || fallito "Ctrl+A non ha aperto il blocco del secondo"
scrivi "Nota del secondo"
# Each pad is modal: the keys go to the pad itself.
VELMORA_PID=$pid_a
id=$(attendi_finestra_di "$pid_a" '^Blocco Appunti - ') || fallito "il blocco del primo non si trova"
xdotool windowactivate --sync "$id" >/dev/null 2>&1
attendi_titolo_attivo '^Blocco Appunti - ' >/dev/null || fallito "il blocco del primo non è attivo"
tasti alt+s
in_pari "$nota"
id=$(attendi_finestra_di "$pid_b" '^Blocco Appunti - ') || fallito "il blocco del secondo non si trova"
VELMORA_PID=$pid_b
xdotool windowactivate --sync "$id" >/dev/null 2>&1
attendi_titolo_attivo '^Blocco Appunti - ' >/dev/null || fallito "il blocco del secondo non è attivo"
tasti alt+s
attendi_titolo_attivo '^Informazione$' >/dev/null || fallito "il secondo computer non ha detto del conflitto"
tasti Return

su "$pid_a"
tasti ctrl+w
attendi_uscita
su "$pid_b"
tasti ctrl+w
attendi_uscita
sleep 1
chiudi_sincronizzatore

for cartella in "$a" "$b"; do
    stessi_byte "$tmp/comune.atteso" "$cartella/Elenchi/Comune.lst" "$cartella: Comune.lst ha perso un contatto"
    for messaggio in "Dal primo" "Dal secondo"; do
        # Two reminders of one minute are one line of the file, their messages joined.
        grep -qE "=(.*; )?$messaggio(; .*)?"$'\r'"\$" "$cartella/velmora.ini" \
            || fallito "$cartella/velmora.ini ha perso il promemoria «$messaggio»"
    done
    testi=$(cat "$cartella/Appunti/"*)
    [[ $testi == *"Nota del primo"* && $testi == *"Nota del secondo"* ]] \
        || fallito "$cartella/Appunti non tiene le due note: «${testi//$'\r\n'/ | }»"
    [[ -z $(find "$cartella/Ripristino" -name '*.giornale' 2>/dev/null) ]] \
        || fallito "$cartella: sono rimasti giornali di ripristino dopo due uscite pulite"
done

concludi

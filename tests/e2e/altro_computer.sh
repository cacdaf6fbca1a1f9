#!/usr/bin/env bash
# The program folder is kept in step with a second computer by a sync tool, which the
# script plays: it writes a temporary file beside each file and renames it over it. The
# other computer's lock and recovery journal are there from the start and are neither
# offered nor touched. A list without changes shows the lines that arrive; one with
# changes keeps them and its "Salva" joins the two, saying how many came; a reminder
# that arrives in velmora.ini is counted in the caption and kept at the exit; the note
# changed on both sides keeps both. The window is read through the accessibility bus and
# the bytes on disk are checked.
# Use: altro_computer.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"
prepara_elenchi
cartella="$tmp/Velmora"
amici="$elenchi/Amici.lst"
ini="$cartella/velmora.ini"

# sincronizza FILE < BYTES: the sync tool's write, a temporary file renamed over FILE.
sincronizza() {
    cat >"$1.sync-tmp" && mv -f "$1.sync-tmp" "$1" || fallito "la sostituzione di $1 non è riuscita"
}

printf 'Anna 1\r\nBruno 2\r\n' >"$amici"
profilo "File1=Elenchi/Amici.lst" "" "" >"$ini"
# The other computer's lock and journal, as the sync tool brought them.
altro=00000000000000000000000000000000
blocco_altro="$cartella/velmora-$altro.lock"
printf '4242\nvelmora\naltro-computer\n' >"$blocco_altro"
mkdir -p "$cartella/Ripristino/$altro"
giornale_altro="$cartella/Ripristino/$altro/elenco-1.giornale"
printf 'VLMRGIOR\x01\x00\x01\x00' >"$giornale_altro"
cp "$blocco_altro" "$tmp/blocco.atteso"
cp "$giornale_altro" "$tmp/giornale.atteso"

cornice='^Velmora - \[Amici\.lst\]$'
avvia_e_attendi "$cornice"
attendi_oggetto "$cornice" "list item" "Anna 1" >/dev/null || fallito "l'elenco predefinito non mostra «Anna 1»"
[[ $(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null) == "" ]] \
    || fallito "all'avvio è comparsa una domanda: il giornale dell'altro computer è stato offerto?"

# The other computer adds two contacts: the list, without changes, shows them.
printf 'Anna 1\r\nBruno 2\r\nCarla 3\r\nElena 5\r\n' | sincronizza "$amici"
attendi_oggetto "$cornice" "list item" "Elena 5" >/dev/null || fallito "le righe arrivate non sono mostrate"
attendi_oggetto "$cornice" label "4 contatti in elenco" >/dev/null || fallito "il conteggio non dice 4 contatti"

# A contact typed here, one more arrives there: the window keeps what the user sees.
tasti ctrl+n
attendi_titolo_attivo '^Nuovo contatto$' >/dev/null || fallito "Ctrl+N non ha aperto «Nuovo contatto»"
scrivi "Dario 4"
tasti Return
attendi_titolo_attivo "$cornice" >/dev/null || fallito "la finestra principale non è tornata attiva"
printf 'Anna 1\r\nBruno 2\r\nCarla 3\r\nElena 5\r\nFabio 6\r\n' | sincronizza "$amici"
sleep 1
attendi_assenza "$cornice" "list item" "Fabio 6" 1 || fallito "la finestra con modifiche ha preso le righe del disco"
tasti shift+F12
attendi_titolo_attivo '^Informazione$' >/dev/null || fallito "il salvataggio non ha detto dei contatti arrivati"
attendi_oggetto '^Informazione$' label "~1 contatti scritti nel file sono stati aggiunti" >/dev/null \
    || fallito "l'avviso non conta il contatto arrivato"
tasti Return
attendi_titolo_attivo "$cornice" >/dev/null || fallito "Invio non ha chiuso l'avviso"
attendi_oggetto "$cornice" "list item" "Fabio 6" >/dev/null || fallito "la finestra non mostra l'unione"
printf 'Anna 1\r\nBruno 2\r\nCarla 3\r\nDario 4\r\nElena 5\r\nFabio 6\r\n' >"$tmp/amici.atteso"
stessi_byte "$tmp/amici.atteso" "$amici" "Amici.lst non tiene i contatti dei due computer"

# A reminder for tomorrow arrives in velmora.ini: counted and scheduled here.
domani=$(date -d tomorrow +%d/%m/%Y)
chiave="$domani 9.00"
sed "s|^\[Promemoria\]\r$|[Promemoria]\r\n$chiave=Suo promemoria\r|" "$ini" | sincronizza "$ini"
cornice1='^Velmora - 1 promemoria in esecuzione - \[Amici\.lst\]$'
attendi_titolo_attivo "$cornice1" >/dev/null || fallito "il promemoria arrivato non è contato nel titolo"

# Today's note, changed there while it is being written here: both stay.
nota="$cartella/Appunti/$(nome_del_giorno)"
printf 'Riga comune\r\n' >"$nota"
tasti ctrl+a
attendi_titolo_attivo '^Blocco Appunti - ' >/dev/null || fallito "Ctrl+A non ha aperto il blocco appunti"
tasti ctrl+End
scrivi "Riga di qui"
printf 'Riga comune\r\nRiga di la\r\n' | sincronizza "$nota"
sleep 1
tasti alt+s
attendi_titolo_attivo '^Informazione$' >/dev/null || fallito "il salvataggio dell'appunto non ha detto del conflitto"
attendi_oggetto '^Informazione$' label "~(conflitto " >/dev/null || fallito "l'avviso non nomina la copia di conflitto"
tasti Return
attendi_titolo_attivo "$cornice1" >/dev/null || fallito "la finestra principale non è tornata attiva"
printf 'Riga comune\r\nRiga di qui\r\n' >"$tmp/nota.atteso"
stessi_byte "$tmp/nota.atteso" "$nota" "l'appunto non tiene il testo scritto qui"
copia=$(find "$cartella/Appunti" -name "${nota##*/}" -prune -o -name '* (conflitto *' -print)
[[ -n $copia ]] || fallito "nessuna copia di conflitto accanto all'appunto"
printf 'Riga comune\r\nRiga di la\r\n' >"$tmp/copia.atteso"
stessi_byte "$tmp/copia.atteso" "$copia" "la copia di conflitto non tiene il testo dell'altro computer"

tasti ctrl+w
attendi_uscita
grep -q "^$chiave=Suo promemoria"$'\r'"\$" "$ini" || fallito "l'uscita ha perso il promemoria dell'altro computer"
stessi_byte "$tmp/blocco.atteso" "$blocco_altro" "il blocco dell'altro computer è cambiato"
stessi_byte "$tmp/giornale.atteso" "$giornale_altro" "il giornale dell'altro computer è cambiato"
[[ -e $(blocco "$cartella") ]] && fallito "il blocco di questo computer è rimasto dopo l'uscita"

concludi

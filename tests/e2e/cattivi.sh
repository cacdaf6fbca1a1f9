#!/usr/bin/env bash
# Three bad program folders. (a) A folder that cannot be written: the program says it
# cannot write velmora.ini, at start and at exit, and still starts and ends with 0.
# (b) A velmora.ini of random bytes: the program starts with its list window, ends
# with 0 and leaves alone a list file that was already there. (c) A FIFO recorded as a
# default list, then typed in "Apri elenco...": neither waits for a writer; each time the
# program names it, goes on, and ends with 0, the FIFO left as it was.
# Use: cattivi.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"
build=$1

cartella="$tmp/Velmora"
ini="$cartella/velmora.ini"
cornice='^Velmora - \[NuovoElenco1\.lst\]$'
# The message must name the settings file with its full path.
errore_ini="~\"$ini\""

# The program folder as seen from outside: names, sizes, rights.
fotografia() { find "$cartella" -printf '%P %y %s %m\n' | sort; }

# attendi_errore WHEN [TEXT]: the error box about velmora.ini, or with TEXT in its
# label, closed with Enter.
attendi_errore() {
    local testo=${2:-$errore_ini}
    attendi_oggetto '^Velmora$' "alert message" "Velmora" "*" A >/dev/null \
        || fallito "$1: nessun riquadro di errore «Velmora»"
    attendi_oggetto '^Velmora$' label "$testo" >/dev/null \
        || fallito "$1: il riquadro di errore non dice «${testo#\~}»"
    attendi_oggetto '^Velmora$' "push button" "OK" "*" F >/dev/null \
        || fallito "$1: il pulsante OK del riquadro non ha il fuoco"
    tasti Return
}

# False when a message box is open, behind the main window or not.
nessun_messaggio() {
    local righe
    righe=$(albero) || return 1
    if _scegli "alert message" "*" "*" "" <<<"$righe" >/dev/null; then
        echo "$righe" >&2
        return 1
    fi
}

# ---- (a) a folder that cannot be written
blocca_cartella "$cartella" || fallito "impossibile rendere $cartella non scrivibile"
prima=$(fotografia)
avvia_velmora
attendi_errore "all'avvio"
avvia_id=$(attendi_finestra "$cornice") || fallito "dopo l'errore la finestra principale non è comparsa"
xdotool windowactivate --sync "$avvia_id" >/dev/null 2>&1 || fallito "xdotool windowactivate"
attendi_titolo_attivo "$cornice" >/dev/null || fallito "la finestra principale non è diventata attiva"
nessun_messaggio || fallito "all'avvio è aperto un altro riquadro di messaggio"

tasti ctrl+w
attendi_errore "all'uscita"
attendi_uscita
dopo=$(fotografia)
[[ $dopo == "$prima" ]] || fallito "la cartella non scrivibile è cambiata: prima «$prima», dopo «$dopo»"
sblocca_cartelle

# ---- (b) a settings file of random bytes, in a new program folder
rm -rf -- "$cartella" || fallito "impossibile togliere la prima cartella del programma"
installa "$build" || fallito "seconda installazione"
mkdir -p "$cartella/Elenchi" || fallito "impossibile creare Elenchi"
printf 'Anna Neri 011 111\r\nZeno Verdi 06 333\r\n' >"$cartella/Elenchi/Casa.lst"
cp "$cartella/Elenchi/Casa.lst" "$tmp/Casa.atteso"
head -c 4096 /dev/urandom >"$ini" || fallito "impossibile scrivere i byte a caso"
cp "$ini" "$tmp/casuale.ini"

# A failure here must be reproducible: the random file is kept.
fallito_con_file() {
    local copia
    copia=$(mktemp "${TMPDIR:-/tmp}/velmora-cattivi.XXXXXX.ini") && cp "$tmp/casuale.ini" "$copia" \
        && echo "velmora.ini di partenza conservato in $copia" >&2
    fallito "$@"
}

avvia_velmora
avvia_id=$(attendi_finestra "$cornice") || fallito_con_file "con velmora.ini a caso la finestra principale non è comparsa"
xdotool windowactivate --sync "$avvia_id" >/dev/null 2>&1 || fallito "xdotool windowactivate"
attendi_titolo_attivo "$cornice" >/dev/null || fallito_con_file "la finestra principale non è diventata attiva"
attendi_oggetto "$cornice" frame "NuovoElenco1.lst" >/dev/null || fallito_con_file "non c'è la finestra dell'elenco"
nessun_messaggio || fallito_con_file "con velmora.ini a caso è aperto un riquadro di messaggio"

tasti ctrl+w
pid=$VELMORA_PID
attendi_fine "$pid"
rc=$?
((rc == 0)) || fallito_con_file "con velmora.ini a caso il programma è terminato con il codice $rc"
stessi_byte "$tmp/Casa.atteso" "$cartella/Elenchi/Casa.lst" "Elenchi/Casa.lst è cambiato"
# What the program needs is added after the bytes it could not read.
profilo "" "" "" >"$tmp/profilo"
coda=$(($(stat -c %s "$tmp/profilo")))
tail -c "$coda" "$ini" >"$tmp/coda.ini"
cmp -s "$tmp/profilo" "$tmp/coda.ini" || { od -c "$tmp/coda.ini" >&2; fallito_con_file "velmora.ini non finisce con le sezioni del programma"; }

# ---- (c) a FIFO as a default list and typed in "Apri elenco...", in a new program folder
rm -rf -- "$cartella" || fallito "impossibile togliere la seconda cartella del programma"
installa "$build" || fallito "terza installazione"
mkdir -p "$cartella/Elenchi" || fallito "impossibile creare Elenchi"
tubo="$cartella/Elenchi/Tubo.lst"
altro="$cartella/Elenchi/Altro.lst"
mkfifo "$tubo" "$altro" || fallito "mkfifo non è riuscito"
profilo "File1=$tubo" "" "" >"$ini"

avvia_velmora
# Waiting for a writer would hang the start before any window shows.
attendi_errore "con una FIFO tra gli elenchi predefiniti" "~\"$tubo\". Non è un file ma una pipe con nome (FIFO)"
# The list that cannot be read leaves no window behind: the frame alone, with no list.
avvia_id=$(attendi_finestra '^Velmora$') || fallito "dopo l'errore sulla FIFO la finestra principale non è comparsa"
xdotool windowactivate --sync "$avvia_id" >/dev/null 2>&1 || fallito "xdotool windowactivate"
attendi_titolo_attivo '^Velmora$' >/dev/null || fallito "la finestra principale non è diventata attiva"
attendi_oggetto '^Velmora$' label "Nessun elenco" >/dev/null \
    || fallito "dopo la FIFO rifiutata la barra di stato non dice «Nessun elenco»"
nessun_messaggio || fallito "all'avvio è aperto un altro riquadro di messaggio"

tasti ctrl+F12
attendi_titolo_attivo '^Apri Elenco$' >/dev/null || fallito "Ctrl+F12 non ha aperto «Apri Elenco»"
attendi_oggetto '^Apri Elenco$' text "Nome del file:" "*" F >/dev/null \
    || fallito "il nome del file non ha il fuoco"
scrivi "$altro"
attendi_oggetto '^Apri Elenco$' text "Nome del file:" "$altro" >/dev/null \
    || fallito "il nome della FIFO non è stato scritto"
tasti Return
attendi_errore "con una FIFO scritta in «Apri Elenco»" "~\"$altro\". Non è un file ma una pipe con nome (FIFO)"
attendi_titolo_attivo '^Velmora$' >/dev/null || fallito "dopo l'errore la finestra principale non è tornata attiva"
nessun_messaggio || fallito "dopo «Apri Elenco» è aperto un altro riquadro di messaggio"

tasti ctrl+w
attendi_uscita
[[ -p $tubo && -p $altro ]] || fallito "$tubo o $altro non è più una FIFO"

concludi

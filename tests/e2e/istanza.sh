#!/usr/bin/env bash
# One copy of the program per program folder. (a) A second start on the same folder,
# with the first frame minimised, ends with 0 within 2 s and writes nothing; one process
# is left and its frame is back, restored and active. (b) Killed with -9, the first copy
# leaves its lock behind, and the next start is not stopped by it; a second start while
# that one asks about recovering brings the question back the same way. (c) A copy in another
# program folder runs beside it; SIGHUP ends that one with 0. (d) SIGTERM with an unsaved
# contact, while Esci asks about it, ends the program with 0 and no further question:
# velmora.ini is written at the end and the list's recovery journal is kept.
# Use: istanza.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"
# The first copy is not the one comune.sh ends when the script stops.
prima=""
fine_prova() {
    [[ $BASHPID == "$$" ]] && _termina "$prima"
    pulizia
}
trap fine_prova EXIT
cartella="$tmp/Velmora"
altra="$tmp/Altra"
cornice='^Velmora - \[NuovoElenco1\.lst\]$'
# A second program folder, as a second installation would make it.
cp -a "$cartella" "$altra" || fallito "impossibile copiare la cartella del programma"

# The processes that run the program of a folder.
copie() {
    local p
    for p in /proc/[0-9]*; do
        [[ $(readlink "$p/exe" 2>/dev/null) == "$1/velmora" ]] && echo "${p#/proc/}"
    done
}
# The program folder as seen from outside: names, sizes, times of change.
fotografia() { find "$cartella" -printf '%P %y %s %T@\n' | sort; }
# The window is on the screen and not minimised.
non_ridotta() { ! xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; }

# nuovo_contatto TEXT: Ctrl+N, the text, Enter; the list is then unsaved.
nuovo_contatto() {
    tasti ctrl+n
    attendi_titolo_attivo '^Nuovo contatto$' >/dev/null || fallito "Ctrl+N non ha aperto «Nuovo contatto»"
    attendi_oggetto '^Nuovo contatto$' text "*" "" F >/dev/null || fallito "la casella del contatto non ha il fuoco"
    scrivi "$1"
    attendi_oggetto '^Nuovo contatto$' text "*" "$1" F >/dev/null || fallito "il contatto «$1» non è stato scritto"
    tasti Return
    attendi_oggetto "$cornice" "list item" "$1" >/dev/null || fallito "il contatto «$1» non è nell'elenco"
}

# secondo_avvio ID TITLE_REGEX: the window of the running copy minimised, a second start
# on the same folder ends with 0 within 2 s, says and writes nothing, and leaves that one
# copy, with the window back on the screen and active.
secondo_avvio() {
    local finestra=$1 titolo=$2 prima=$VELMORA_PID seconda foto rc
    xdotool windowminimize --sync "$finestra" || fallito "xdotool windowminimize"
    non_ridotta "$finestra" && fallito "la finestra /$titolo/ non risulta ridotta a icona"
    foto=$(fotografia)
    avvia_velmora "$cartella/velmora" "$tmp/seconda.log"
    seconda=$VELMORA_PID
    VELMORA_PID=$prima VELMORA_LOG="$tmp/velmora.log"
    attendi_fine "$seconda" 2
    rc=$?
    ((rc == 124)) && fallito "il secondo avvio non è terminato entro 2 s"
    ((rc == 0)) || fallito "il secondo avvio è terminato con il codice $rc invece di 0"
    [[ -s $tmp/seconda.log ]] && fallito "il secondo avvio ha scritto: $(head -n 5 "$tmp/seconda.log")"
    [[ $(copie "$cartella") == "$prima" ]] \
        || fallito "dopo il secondo avvio le copie sono: $(copie "$cartella" | tr '\n' ' ')"
    attendi_titolo_attivo "$titolo" >/dev/null || fallito "la finestra /$titolo/ non è tornata attiva"
    [[ $(xdotool getactivewindow) == "$finestra" ]] || fallito "la finestra attiva non è quella di prima"
    non_ridotta "$finestra" || fallito "la finestra /$titolo/ è attiva ma ancora ridotta a icona"
    [[ $(xdotool search --onlyvisible --name '^Velmora' | wc -l) == 1 ]] \
        || fallito "sullo schermo non c'è una sola finestra di Velmora"
    [[ $(fotografia) == "$foto" ]] || fallito "il secondo avvio ha cambiato la cartella del programma"
}

# ---- (a) the second start wakes the first
avvia_e_attendi "$cornice"
prima=$VELMORA_PID
[[ -f $(blocco "$cartella") ]] || fallito "la prima copia non ha il suo file di blocco"
secondo_avvio "$(xdotool getactivewindow)" "$cornice"

# ---- (b) a lock left by a killed copy does not stop the next start; a second start
# while the next one asks about recovering brings the question to the front
nuovo_contatto "Bianchi 06"
kill -KILL "$prima" || fallito "kill -9 non è riuscito"
attendi_fine "$prima" 2>/dev/null
[[ -f $(blocco "$cartella") ]] || fallito "kill -9 non ha lasciato il file di blocco: la prova non prova nulla"
avvia_velmora
prima=$VELMORA_PID
domanda=$(attendi_finestra '^Velmora$') || fallito "dopo kill -9 l'avvio non ha chiesto di ripristinare"
attendi_oggetto '^Velmora$' label "~Velmora non è stato chiuso correttamente." >/dev/null \
    || fallito "la domanda dell'avvio non è quella del ripristino"
attendi_titolo_attivo '^Velmora$' >/dev/null || fallito "la domanda del ripristino non è attiva"
secondo_avvio "$domanda" '^Velmora$'
# No: the focus from "Sì" to "No", then Enter.
attendi_oggetto '^Velmora$' "push button" "Sì" "*" F >/dev/null || fallito "«Sì» non ha il fuoco"
tasti Tab
attendi_oggetto '^Velmora$' "push button" "No" "*" F >/dev/null || fallito "Tab non ha portato il fuoco su «No»"
tasti Return
id=$(attendi_finestra "$cornice") || fallito "dopo la domanda la cornice non è comparsa"
xdotool windowactivate --sync "$id" >/dev/null 2>&1 || fallito "xdotool windowactivate"
attendi_titolo_attivo "$cornice" >/dev/null || fallito "la cornice non è diventata attiva"

# ---- (c) another program folder runs beside it
avvia_velmora "$altra/velmora" "$tmp/altra.log"
accanto=$VELMORA_PID
VELMORA_PID=$accanto
attendi_finestra_di "$accanto" "$cornice" >/dev/null || fallito "la cornice dell'altra cartella non è comparsa"
[[ -f $(blocco "$altra") ]] || fallito "la copia dell'altra cartella non ha il suo file di blocco"
_vivo "$prima" || fallito "la prima copia è terminata quando è partita l'altra"
kill -HUP "$accanto" || fallito "kill -HUP non è riuscito"
attendi_uscita
[[ -f $(blocco "$altra") ]] && fallito "dopo SIGHUP l'altra copia ha lasciato il file di blocco"
VELMORA_PID=$prima

# ---- (d) SIGTERM ends the program without asking about the unsaved contact
id=$(attendi_finestra_di "$prima" "$cornice") || fallito "la prima cornice non è più sullo schermo"
xdotool windowactivate --sync "$id" >/dev/null 2>&1
attendi_titolo_attivo "$cornice" >/dev/null || fallito "la cornice non è tornata attiva"
# A note of the run, so that the settings written at the end hold something of it.
nota="$cartella/Appunti/$(nome_del_giorno)"
tasti ctrl+a
attendi_titolo_attivo '^Blocco Appunti - ' >/dev/null || fallito "Ctrl+A non ha aperto il blocco appunti"
attendi_oggetto '^Blocco Appunti - ' text "*" "" F >/dev/null || fallito "il testo del blocco non ha il fuoco"
scrivi "Chiamare Rossi"
attendi_oggetto '^Blocco Appunti - ' text "*" "Chiamare Rossi" >/dev/null || fallito "la nota non è stata scritta"
tasti alt+s
attendi_titolo_attivo "$cornice" >/dev/null || fallito "Alt+S non ha chiuso il blocco appunti"
attendi_file "$nota" || fallito "la nota non è stata salvata"
nuovo_contatto "Rossi 347"
# What the end writes, and only the end, shows that it ran.
rm -- "$cartella/velmora.ini" || fallito "impossibile togliere velmora.ini"
# The logout comes while Esci asks about the unsaved list: nobody will answer, and no
# further question may come.
tasti ctrl+w
attendi_oggetto '^Velmora$' label 'Salvare le modifiche apportate a "NuovoElenco1.lst"?' >/dev/null \
    || fallito "Esci non ha chiesto di salvare NuovoElenco1.lst"
kill -TERM "$VELMORA_PID" || fallito "kill -TERM non è riuscito"
attendi_uscita
{
    printf '[Recenti]\r\nFile1=%s\r\n' "$nota"
    for ((k = 2; k <= 16; k++)); do printf 'File%d=\r\n' "$k"; done
} >"$tmp/ini.atteso"
stessi_byte "$tmp/ini.atteso" "$cartella/velmora.ini" "dopo SIGTERM velmora.ini non ha l'appunto recente"
[[ -f $(blocco "$cartella") ]] && fallito "dopo SIGTERM è rimasto il file di blocco"
# The unsaved list's journal stays, for the next start to offer it back.
giornali=$(find "$cartella/Ripristino" -name '*.giornale' 2>/dev/null | wc -l)
((giornali == 1)) || fallito "dopo SIGTERM i giornali in Ripristino/ sono $giornali invece di 1"

concludi

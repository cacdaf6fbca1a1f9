#!/usr/bin/env bash
# A reminder for the next minute, set from the keyboard in the time picker: the title
# counts it while it waits, the "Promemoria" box shows it in its minute, Enter removes
# it and velmora.ini no longer holds it.
# Use: promemoria.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"

cornice='^Velmora - \[NuovoElenco1\.lst\]$'
in_attesa='^Velmora - 1 promemoria in esecuzione - \[NuovoElenco1\.lst\]$'
ini="$tmp/Velmora/velmora.ini"
nuovo='^Nuovo promemoria$'
avvia_e_attendi "$cornice"

tasti ctrl+p
attendi_titolo_attivo "$nuovo" >/dev/null || fallito "Ctrl+P non ha aperto «Nuovo promemoria»"
oggi=$(date +%d/%m/%Y)
attendi_oggetto "$nuovo" text "Testo del messaggio:" "" F >/dev/null \
    || fallito "il testo del messaggio non è vuoto o non ha il fuoco"
scrivi "Chiamare Niccolò"
attendi_oggetto "$nuovo" text "Testo del messaggio:" "Chiamare Niccolò" >/dev/null \
    || fallito "il messaggio non è stato scritto"

tasti alt+o
attendi_oggetto "$nuovo" "spin box" "Orario del promemoria:" "*" F >/dev/null \
    || fallito "Alt+O non ha dato il fuoco all'orario"
# The next minute, in the picker's own format H.mm.
read -r ora data minuto < <(date -d '+1 minute' +'%-H.%M %d/%m/%Y %Y-%m-%d_%H:%M')
scadenza=$(date -d "${minuto/_/ }:00" +%s)
scrivi "$ora"
attendi_oggetto "$nuovo" "spin box" "Orario del promemoria:" "$ora" F >/dev/null \
    || fallito "l'orario non mostra $ora"
if [[ $data != "$oggi" ]]; then
    # Just before midnight the next minute is tomorrow.
    tasti alt+d
    attendi_oggetto "$nuovo" "spin box" "Data del promemoria:" "*" F >/dev/null \
        || fallito "Alt+D non ha dato il fuoco alla data"
    tasti Up
fi
tasti Return

attendi_titolo_attivo "$in_attesa" >/dev/null \
    || fallito "con il promemoria in attesa il titolo non è «Velmora - 1 promemoria in esecuzione - [NuovoElenco1.lst]»"
# Recorded as soon as it is made; the message is Windows-1252 like the rest of the file.
profilo "" "$(printf '%s %s=Chiamare Niccol\xf2' "$data" "$ora")" "" >"$tmp/ini.in_attesa"
attendi_contenuto "$ini" "$tmp/ini.in_attesa" || fallito "velmora.ini non registra il promemoria in attesa"

# The timer ticks a minute after the reminder is made: the alert comes within two.
attendi_finestra '^Promemoria$' 150 >/dev/null || fallito "l'avviso «Promemoria» non è comparso"
adesso=$(date +%s)
((adesso >= scadenza)) || fallito "l'avviso è comparso $((scadenza - adesso)) s prima del minuto $ora"
attendi_titolo_attivo '^Promemoria$' >/dev/null || fallito "l'avviso «Promemoria» non è la finestra attiva"
attendi_oggetto '^Promemoria$' label "Messaggio:" >/dev/null || fallito "l'avviso non dice «Messaggio:»"
attendi_oggetto '^Promemoria$' text "*" "Chiamare Niccolò" F >/dev/null \
    || fallito "l'avviso non mostra il messaggio del promemoria"
# Still pending until it is confirmed.
attendi_finestra "$in_attesa" 1 >/dev/null \
    || fallito "sotto l'avviso il titolo non conta più il promemoria"
tasti Return

attendi_titolo_attivo "$cornice" >/dev/null || fallito "dopo la conferma il titolo non è tornato «Velmora - [NuovoElenco1.lst]»"
profilo "" "" "" >"$tmp/ini.atteso"
attendi_contenuto "$ini" "$tmp/ini.atteso" || fallito "dopo la conferma velmora.ini ha ancora il promemoria"

tasti ctrl+w
attendi_uscita
stessi_byte "$tmp/ini.atteso" "$ini" "all'uscita [Promemoria] di velmora.ini non è vuota"

concludi

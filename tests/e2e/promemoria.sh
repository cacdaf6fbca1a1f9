#!/usr/bin/env bash
# Two reminders for the same coming minute, set from the keyboard in the time picker: the
# title counts them while they wait. Their minute comes while the notes pad is open and
# another program's window has the focus: the first "Promemoria" box comes in front of
# everything, the frame asks for attention and the desktop is notified. Confirmed, it
# gives way to the second, which ignores an Enter pressed at once and takes one a second
# later. Each confirmation removes its reminder from velmora.ini. The timer ticks at the
# start of each minute of the clock, not a minute after it was started: the alert comes
# within two seconds of its minute. Two more reminders of that minute: one that repeats
# every day, made with "Ripeti:", whose confirmed alert (its notification naming the
# repetition) brings it back for tomorrow in the manager and the file without changing the
# count; and one put off with "Rimanda di 10 minuti", which moves ten minutes on.
# Use: promemoria.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"
avvia_notifiche || fallito "servizio delle notifiche"

cornice='^Velmora - \[NuovoElenco1\.lst\]$'
in_attesa() { echo "^Velmora - $1 promemoria in esecuzione - \\[NuovoElenco1\\.lst\\]\$"; }
ini="$tmp/Velmora/velmora.ini"
nuovo='^Nuovo promemoria$'
avviso='^Promemoria$'
messaggi=("Chiamare Niccolò" "Pagare l'affitto")
ogni_giorno="Annaffiare le piante"
rimandato="Chiamare il dentista"
avvia_e_attendi "$cornice"

# The coming minute, in the picker's own format H.mm; the one after it when too little
# of this minute is left to make both reminders.
oggi=$(date +%d/%m/%Y)
# Made a few seconds into a minute, so that a timer counting its minutes from its own start
# would alert as late.
while (($(date +%-S) < 3)); do sleep 0.1; done
(($(date +%-S) < 45)) && avanti=1 || avanti=2
read -r ora data minuto < <(date -d "+$avanti minute" +'%-H.%M %d/%m/%Y %Y-%m-%d_%H:%M')
scadenza=$(date -d "${minuto/_/ }:00" +%s)

# nuovo_promemoria MESSAGE [REPEAT]: made in the editor for the chosen minute; with REPEAT,
# "Ripeti:" is set to "Ogni giorno" from the keyboard.
nuovo_promemoria() {
    tasti ctrl+p
    attendi_titolo_attivo "$nuovo" >/dev/null || fallito "Ctrl+P non ha aperto «Nuovo promemoria»"
    attendi_oggetto "$nuovo" text "Testo del messaggio:" "" F >/dev/null \
        || fallito "il testo del messaggio non è vuoto o non ha il fuoco"
    scrivi "$1"
    attendi_oggetto "$nuovo" text "Testo del messaggio:" "$1" >/dev/null || fallito "il messaggio non è stato scritto"
    tasti alt+o
    attendi_oggetto "$nuovo" "spin box" "Orario del promemoria:" "*" F >/dev/null \
        || fallito "Alt+O non ha dato il fuoco all'orario"
    scrivi "$ora"
    attendi_oggetto "$nuovo" "spin box" "Orario del promemoria:" "$ora" F >/dev/null \
        || fallito "l'orario non mostra $ora"
    if [[ $data != "$oggi" ]]; then
        # Just before midnight the minute is tomorrow.
        tasti alt+d
        attendi_oggetto "$nuovo" "spin box" "Data del promemoria:" "*" F >/dev/null \
            || fallito "Alt+D non ha dato il fuoco alla data"
        tasti Up
    fi
    if [[ -n ${2:-} ]]; then
        tasti alt+r
        # The box is named by what it shows.
        attendi_oggetto "$nuovo" "combo box" "Mai" "*" F >/dev/null \
            || fallito "Alt+R non ha dato il fuoco a «Ripeti:», che deve mostrare «Mai»"
        tasti Down
        attendi_oggetto "$nuovo" "combo box" "Ogni giorno" "*" F >/dev/null \
            || fallito "Alt+R e Giù non hanno portato «Ripeti:» a «Ogni giorno»"
    fi
    tasti Return
}

nuovo_promemoria "${messaggi[0]}"
attendi_titolo_attivo "$(in_attesa 1)" >/dev/null \
    || fallito "con il promemoria in attesa il titolo non è «Velmora - 1 promemoria in esecuzione - [NuovoElenco1.lst]»"
nuovo_promemoria "${messaggi[1]}"
attendi_titolo_attivo "$(in_attesa 2)" >/dev/null || fallito "il titolo non conta 2 promemoria"
nuovo_promemoria "$ogni_giorno" ripeti
attendi_titolo_attivo "$(in_attesa 3)" >/dev/null || fallito "il titolo non conta 3 promemoria"
nuovo_promemoria "$rimandato"
attendi_titolo_attivo "$(in_attesa 4)" >/dev/null || fallito "il titolo non conta 4 promemoria"
# Recorded as soon as they are made, under one key, in Windows-1252 like the rest of the
# file; the one that repeats on a line of its own, its repetition in a section of its own.
{
    profilo "" "$(printf '%s %s=Chiamare Niccol\xf2; %s; %s\n%s %s=%s' "$data" "$ora" "${messaggi[1]}" \
        "$rimandato" "$data" "$ora" "$ogni_giorno")" ""
    printf '[Ripetizioni]\r\n%s %s=giorno %s %s %s\r\n' "$data" "$ora" "$data" "$ora" "$ogni_giorno"
} >"$tmp/ini.in_attesa"
attendi_contenuto "$ini" "$tmp/ini.in_attesa" || fallito "velmora.ini non registra i promemoria in attesa"

# The user keeps the notes pad open, then works in another program.
oggi_nota=$(nome_del_giorno)
tasti ctrl+a
attendi_titolo_attivo '^Blocco Appunti - ' >/dev/null || fallito "Ctrl+A non ha aperto il blocco appunti"
avvia_altro_programma || fallito "la finestra di un altro programma non ha preso il fuoco"
id_cornice=$(attendi_finestra "$(in_attesa 4)") || fallito "la cornice non si trova"

# passato MS: the clock has reached that moment (milliseconds since the epoch).
passato() { (($(_adesso_ms) >= $1)); }

# _altro_avviso ID: prints the id of an alert window other than ID, the one just answered.
_altro_avviso() {
    local altro
    for altro in $(xdotool search --onlyvisible --name "$avviso" 2>/dev/null); do
        [[ $altro != "$1" ]] && echo "$altro" && return 0
    done
    return 1
}

# The alert comes at the start of its minute, within two minutes.
id=$(attendi_finestra "$avviso" 150) || fallito "l'avviso «Promemoria» non è comparso"
comparso=$(_adesso_ms)
ritardo=$((comparso - scadenza * 1000))
((ritardo >= 0)) || fallito "l'avviso è comparso $((-ritardo)) ms prima del minuto $ora"
((ritardo < 2000)) || fallito "l'avviso è comparso $ritardo ms dopo l'inizio del minuto $ora"
echo "L'avviso è comparso $ritardo ms dopo l'inizio del suo minuto"
attendi_oggetto "$avviso" text "*" "${messaggi[0]}" >/dev/null || fallito "l'avviso non mostra «${messaggi[0]}»"
attendi_davanti "$avviso" >/dev/null || fallito "l'avviso non è davanti all'altro programma e al blocco appunti"
attendi_che "la cornice chiede attenzione (WM_HINTS)" urgente "$id_cornice" \
    || fallito "mentre si lavora altrove la cornice non chiede attenzione"
attendi_che "la notifica di «${messaggi[0]}»" notificato Promemoria "${messaggi[0]}" \
    || fallito "il desktop non ha ricevuto la notifica «Promemoria» con il messaggio e l'icona: $(cat "$tmp/notifiche" 2>/dev/null)"
read -r _ _ larghezza _ < <(posto "$id")
((larghezza >= 500)) || fallito "l'avviso è largo $larghezza px: il titolo e il messaggio non ci stanno"
attendi_oggetto "$avviso" label "Messaggio:" >/dev/null || fallito "l'avviso non dice «Messaggio:»"
# Still pending until it is confirmed.
attendi_finestra "$(in_attesa 4)" 1 >/dev/null || fallito "sotto l'avviso il titolo non conta più 4 promemoria"

# The user comes back and answers it, more than a second after it appeared.
xdotool windowactivate --sync "$id" >/dev/null 2>&1
attendi_titolo_attivo "$avviso" >/dev/null || fallito "l'avviso non è diventato la finestra attiva"
attendi_che "un secondo dalla comparsa dell'avviso" passato $((comparso + 1000))
tasti Return

# The second alert of the same tick comes at once, while the user types in Velmora: an
# Enter pressed as soon as it shows does nothing, the box stays for all its first second
# with its text unchanged, and then Enter confirms it.
secondo=$(attendi_che "un secondo avviso" _altro_avviso "$id") || fallito "il secondo avviso non è comparso"
comparso=$(_adesso_ms)
attendi_titolo_attivo "$avviso" >/dev/null || fallito "il secondo avviso non è la finestra attiva"
tasti Return
premuto=$(($(_adesso_ms) - comparso))
((premuto < 900)) || fallito "Invio è partito $premuto ms dopo la comparsa: la prova non è riuscita a premerlo subito"
attendi_che "un secondo dalla comparsa del secondo avviso" passato $((comparso + 1000))
xdotool getwindowname "$secondo" >/dev/null 2>&1 && [[ -n $(posto "$secondo") ]] \
    || fallito "un Invio $premuto ms dopo la comparsa ha confermato l'avviso"
attendi_davanti "$avviso" >/dev/null || fallito "il secondo avviso non è davanti"
attendi_oggetto "$avviso" text "*" "${messaggi[1]}" >/dev/null || fallito "il secondo avviso non mostra «${messaggi[1]}»"
attendi_finestra "$(in_attesa 3)" >/dev/null || fallito "confermato il primo avviso, il titolo non conta 3 promemoria"
tasti Return
attendi_finestra "$(in_attesa 2)" >/dev/null || fallito "dopo la seconda conferma il titolo non conta 2 promemoria"
attendi_che "la notifica di «${messaggi[1]}»" notificato Promemoria "${messaggi[1]}" \
    || fallito "il secondo avviso non è stato notificato"

# rispondi MESSAGE KEYS: the alert of MESSAGE, in front and active, answered with KEYS more
# than a second after it appeared.
rispondi() {
    attendi_oggetto "$avviso" text "*" "$1" >/dev/null || fallito "l'avviso di «$1» non è comparso"
    local comparso
    comparso=$(_adesso_ms)
    attendi_titolo_attivo "$avviso" >/dev/null || fallito "l'avviso di «$1» non è la finestra attiva"
    attendi_che "un secondo dalla comparsa dell'avviso di «$1»" passato $((comparso + 1000))
    tasti "$2"
}

# The daily one: its notification says it repeats; confirmed, it waits for tomorrow and the
# count stays.
rispondi "$ogni_giorno" Return
attendi_che "la notifica di «$ogni_giorno (ogni giorno)»" notificato Promemoria "$ogni_giorno (ogni giorno)" \
    || fallito "la notifica del promemoria ripetuto non dice «(ogni giorno)»: $(cat "$tmp/notifiche" 2>/dev/null)"
domani="$(date -d "${minuto%_*} + 1 day" +%d/%m/%Y) $ora"
attendi_finestra "$(in_attesa 2)" 1 >/dev/null || fallito "confermato il promemoria ripetuto, il titolo non conta più 2 promemoria"

# The last one is put off: ten minutes from the answer.
rinvio=$(date -d "+10 minute" +'%d/%m/%Y %-H.%M')
rispondi "$rimandato" alt+r
[[ $(date -d "+10 minute" +'%d/%m/%Y %-H.%M') == "$rinvio" ]] || fallito "la risposta è caduta a cavallo di un minuto: la prova non sa quale rinvio attendersi"
attendi_assenza "$avviso" text "Messaggio:" || fallito "Alt+R non ha chiuso l'avviso di «$rimandato»"
attendi_finestra "$(in_attesa 2)" 1 >/dev/null || fallito "rimandato un promemoria, il titolo non conta più 2 promemoria"
cornice="$(in_attesa 2)"
nota="$tmp/Velmora/Appunti/$oggi_nota"
{
    profilo "" "$(printf '%s=%s\n%s=%s' "$domani" "$ogni_giorno" "$rinvio" "$rimandato")" "$nota"
    printf '[Ripetizioni]\r\n%s=giorno %s %s %s\r\n' "$domani" "$data" "$ora" "$ogni_giorno"
} >"$tmp/ini.atteso"
attendi_contenuto "$ini" "$tmp/ini.atteso" \
    || fallito "dopo le risposte velmora.ini non ha il ripetuto per domani e il rimandato fra dieci minuti"

attendi_titolo_attivo '^Blocco Appunti - ' >/dev/null || fallito "dopo gli avvisi il blocco appunti non è tornato attivo"
# Closed, the pad gives the keyboard back to the frame, not to the program used before.
tasti Escape
attendi_titolo_attivo "$cornice" >/dev/null \
    || fallito "chiuso il blocco appunti con Esc, la finestra attiva non è la cornice ma «$(xdotool getactivewindow getwindowname 2>/dev/null)»"
# The manager shows both, the repetition after the message.
gestione='^Gestione promemoria$'
tasti ctrl+g
attendi_titolo_attivo "$gestione" >/dev/null || fallito "Ctrl+G non ha aperto «Gestione promemoria»"
attendi_oggetto "$gestione" "list item" "$domani=$ogni_giorno (ogni giorno)" >/dev/null \
    || fallito "il gestore non mostra «$domani=$ogni_giorno (ogni giorno)»"
attendi_oggetto "$gestione" "list item" "$rinvio=$rimandato" >/dev/null \
    || fallito "il gestore non mostra «$rinvio=$rimandato»"
tasti Escape
attendi_titolo_attivo "$cornice" >/dev/null || fallito "chiuso il gestore, la cornice non è tornata attiva"
tasti ctrl+w
attendi_uscita
stessi_byte "$tmp/ini.atteso" "$ini" "all'uscita velmora.ini non ha i promemoria in attesa e la ripetizione"

concludi

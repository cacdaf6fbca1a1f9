#!/usr/bin/env bash
# A note saved and a reminder made for tomorrow, then the program killed with -9:
# velmora.ini already holds both, since the program records them as they change.
# Started again, the program counts the reminder in its title.
# Use: uccisione.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

# data_lunga DAY: the long Italian date the picker shows, "giovedì 17 dicembre 2026".
data_lunga() {
    local giorni=(domenica lunedì martedì mercoledì giovedì venerdì sabato)
    local mesi=(gennaio febbraio marzo aprile maggio giugno luglio agosto settembre ottobre novembre dicembre)
    local s g m a
    read -r s g m a < <(date -d "$1" +'%w %-d %m %Y')
    echo "${giorni[s]} $g ${mesi[10#$m - 1]} $a"
}

mezzanotte() {
    echo "Mezzanotte è passata durante la prova: le date attese non sono più certe" >&2
    echo "0 passed, 0 failed, 1 skipped"
    exit 77
}

prepara_scenario "$@"
cornice='^Velmora - \[NuovoElenco1\.lst\]$'
in_attesa='^Velmora - 1 promemoria in esecuzione - \[NuovoElenco1\.lst\]$'
ini="$tmp/Velmora/velmora.ini"
nuovo='^Nuovo promemoria$'
avvia_e_attendi "$cornice"

oggi=$(nome_del_giorno)
domani=$(date -d tomorrow +%d/%m/%Y)
nota="$tmp/Velmora/Appunti/$oggi"
tasti ctrl+a
titolo=$(attendi_titolo_attivo '^Blocco Appunti - ') || fallito "Ctrl+A non ha aperto il blocco appunti"
[[ $(nome_del_giorno) == "$oggi" ]] || mezzanotte
[[ $titolo == "Blocco Appunti - $oggi" ]] || fallito "Ctrl+A ha aperto «$titolo» invece di «Blocco Appunti - $oggi»"
attendi_oggetto "^Blocco Appunti - " text "*" "" F >/dev/null || fallito "il testo del blocco non è vuoto o non ha il fuoco"
scrivi "Portare la ricevuta"
attendi_oggetto "^Blocco Appunti - " text "*" "Portare la ricevuta" >/dev/null || fallito "la nota non è stata scritta"
tasti alt+s
attendi_titolo_attivo "$cornice" >/dev/null || fallito "Alt+S non ha chiuso il blocco appunti"
printf 'Portare la ricevuta\r\n' >"$tmp/nota.attesa"
attendi_contenuto "$nota" "$tmp/nota.attesa" || fallito "Appunti/$oggi non ha i byte attesi"

tasti ctrl+p
attendi_titolo_attivo "$nuovo" >/dev/null || fallito "Ctrl+P non ha aperto «Nuovo promemoria»"
[[ $(date -d tomorrow +%d/%m/%Y) == "$domani" ]] || mezzanotte
attendi_oggetto "$nuovo" text "Testo del messaggio:" "" F >/dev/null \
    || fallito "il testo del messaggio non è vuoto o non ha il fuoco"
scrivi "Dentista alle nove"
tasti alt+o
attendi_oggetto "$nuovo" "spin box" "Orario del promemoria:" "*" F >/dev/null \
    || fallito "Alt+O non ha dato il fuoco all'orario"
# One digit for the hour: the key is written as H.mm.
scrivi "9.05"
attendi_oggetto "$nuovo" "spin box" "Orario del promemoria:" "9.05" >/dev/null || fallito "l'orario non mostra 9.05"
tasti alt+d
attendi_oggetto "$nuovo" "spin box" "Data del promemoria:" "*" F >/dev/null \
    || fallito "Alt+D non ha dato il fuoco alla data"
attendi_oggetto "$nuovo" "spin box" "Data del promemoria:" "$(data_lunga today)" >/dev/null \
    || fallito "la data proposta non è oggi, «$(data_lunga today)»"
tasti Up
attendi_oggetto "$nuovo" "spin box" "Data del promemoria:" "$(data_lunga tomorrow)" >/dev/null \
    || fallito "Su non ha portato la data a domani, «$(data_lunga tomorrow)»"
tasti Return
attendi_titolo_attivo "$in_attesa" >/dev/null \
    || fallito "con il promemoria in attesa il titolo non è «Velmora - 1 promemoria in esecuzione - [NuovoElenco1.lst]»"

# At once, without waiting for anything to be written.
kill -KILL "$VELMORA_PID" || fallito "kill -9 non è riuscito"
# Bash would report the "Killed" of its job: expected here.
attendi_fine "$VELMORA_PID" 2>/dev/null
rc=$?
((rc == 137)) || fallito "il programma ucciso con -9 è terminato con il codice $rc"

profilo "" "$domani 9.05=Dentista alle nove" "$nota" >"$tmp/ini.atteso"
stessi_byte "$tmp/ini.atteso" "$ini" "dopo kill -9 velmora.ini non ha il promemoria e la nota recente"
stessi_byte "$tmp/nota.attesa" "$nota" "dopo kill -9 la nota non ha i byte attesi"

# The reminder is still there at the next start.
avvia_e_attendi "$in_attesa"
tasti ctrl+w
attendi_uscita
stessi_byte "$tmp/ini.atteso" "$ini" "dopo il nuovo avvio velmora.ini non ha più il promemoria e la nota"

concludi

#!/usr/bin/env bash
# The reminder editor's time and date typed as a person types them: "9.30", "930", "9:30",
# the day and month alone, the whole date; a day before today is not taken; the date's
# calendar opens with a click; the arrows carry past the end of an hour, a year and a month;
# a reminder made with a typed time and day is recorded for them.
# Use: ora_e_data_scritte.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"
cornice='^Velmora - \[NuovoElenco1\.lst\]$'
nuovo='^Nuovo promemoria$'
ini="$tmp/Velmora/velmora.ini"
orario="Orario del promemoria:"
giorno="Data del promemoria:"

# data_lunga DATE: the day as the field shows it, "venerdì 18 dicembre 2026".
data_lunga() {
    local giorni=(lunedì martedì mercoledì giovedì venerdì sabato domenica)
    local mesi=(gennaio febbraio marzo aprile maggio giugno luglio agosto settembre ottobre novembre dicembre)
    local s g m a
    read -r s g m a < <(date -d "$1" +'%u %-d %-m %Y')
    echo "${giorni[s - 1]} $g ${mesi[m - 1]} $a"
}
# mostra FIELD TEXT: the field shows exactly TEXT.
mostra() {
    attendi_oggetto "$nuovo" "spin box" "$1" "$2" >/dev/null
}
# scrivi_ora TEXT: typed into the time, which is then left with Tab.
scrivi_ora() {
    tasti alt+o
    attendi_oggetto "$nuovo" "spin box" "$orario" "*" F >/dev/null || fallito "Alt+O non ha dato il fuoco all'orario"
    scrivi "$1"
    mostra "$orario" "$1" || fallito "l'orario non mostra «$1» mentre lo si scrive"
    tasti Tab
}
# scrivi_data TEXT: typed into the date, which is then left with Maiusc+Tab.
scrivi_data() {
    tasti alt+d
    attendi_oggetto "$nuovo" "spin box" "$giorno" "*" F >/dev/null || fallito "Alt+D non ha dato il fuoco alla data"
    scrivi "$1"
    mostra "$giorno" "$1" || fallito "la data non mostra «$1» mentre la si scrive"
    tasti shift+Tab
}

avvia_e_attendi "$cornice"
tasti ctrl+p
attendi_titolo_attivo "$nuovo" >/dev/null || fallito "Ctrl+P non ha aperto «Nuovo promemoria»"

for forma in 9.30 930 9:30; do
    scrivi_ora "$forma"
    mostra "$orario" "9.30" || fallito "scritto «$forma», l'orario non mostra 9.30"
done
scrivi_ora 18
mostra "$orario" "18.00" || fallito "scritto «18», l'orario non mostra 18.00"

domani=$(date -d tomorrow +%F)
dopodomani=$(date -d '2 days' +%F)
scrivi_data "$(date -d "$dopodomani" +%-d/%-m)"
mostra "$giorno" "$(data_lunga "$dopodomani")" || fallito "scritti giorno e mese, la data non è il $dopodomani"
scrivi_data "$(date -d "$domani" +%d/%m/%Y)"
mostra "$giorno" "$(data_lunga "$domani")" || fallito "scritta la data intera, la data non è il $domani"
scrivi_data "$(date -d yesterday +%d/%m/%Y)"
mostra "$giorno" "$(data_lunga "$domani")" || fallito "un giorno prima di oggi è stato preso"

# The calendar, opened by a click on the field's arrow: the day after, chosen from the keyboard.
riga=$(attendi_oggetto "$nuovo" "spin box" "$giorno" "*" V) || fallito "la data non si vede"
read -r x y l h < <(cut -f7 <<<"$riga")
xdotool mousemove $((x + l - 8)) $((y + h / 2)) click 1 || fallito "xdotool clic sulla freccia della data"
sleep 0.5
tasti Right Return
mostra "$giorno" "$(data_lunga "$dopodomani")" || fallito "il calendario non ha scelto il $dopodomani"

# The arrows carry: a minute past 9.59, a day past the year's last, a month past December.
tasti alt+o
scrivi 9.59
tasti Up
mostra "$orario" "10.00" || fallito "Su da 9.59 non ha dato 10.00"
anno=$(($(date +%Y) + 1))
scrivi_data "31/12/$anno"
tasti alt+d Up
mostra "$giorno" "$(data_lunga "$((anno + 1))-01-01")" || fallito "Su dal 31 dicembre $anno non ha dato il 1° gennaio"
scrivi_data "18/12/$anno"
tasti alt+d Home ctrl+Right ctrl+Right Up
mostra "$giorno" "$(data_lunga "$((anno + 1))-01-18")" || fallito "Su sul mese di dicembre $anno non ha dato gennaio $((anno + 1))"

# A reminder made with what was typed.
tasti alt+t
scrivi "Dentista"
scrivi_ora 930
scrivi_data "$(date -d "$domani" +%-d/%-m)"
tasti Return
attendi_titolo_attivo '^Velmora - 1 promemoria in esecuzione - \[NuovoElenco1\.lst\]$' >/dev/null \
    || fallito "Invio non ha creato il promemoria"
profilo "" "$(date -d "$domani" +%d/%m/%Y) 9.30=Dentista" "" >"$tmp/ini.atteso"
attendi_contenuto "$ini" "$tmp/ini.atteso" || fallito "velmora.ini non registra il promemoria per le 9.30 del $domani"

tasti ctrl+w
attendi_uscita
concludi

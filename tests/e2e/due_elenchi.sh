#!/usr/bin/env bash
# Two list files opened with one Ctrl+F12, a contact cut from one and pasted into the
# other, both written with File › Salva tutti; then a text found with Ctrl+Shift+T in
# the list that is not active, which becomes the active one.
# Use: due_elenchi.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"

prepara_elenchi
# Windows-1252, as the program writes them: È is 0xC8.
printf 'Anna Neri 011 111\r\nCarlo Blu 02 222\r\n\xc8rica Bruni 02 777\r\nZeno Verdi 06 333\r\n' \
    >"$elenchi/Casa.lst"
printf 'Bruno Gialli 055 444\r\nUgo Rosa 081 555\r\n' >"$elenchi/Lavoro.lst"

avvia_e_attendi '^Velmora - \[NuovoElenco1\.lst\]$'
casa='^Velmora - \[Casa\.lst\]$'
lavoro='^Velmora - \[Lavoro\.lst\]$'

tasti ctrl+F12
attendi_titolo_attivo '^Apri Elenco$' >/dev/null || fallito "Ctrl+F12 non ha aperto «Apri Elenco»"
attendi_oggetto '^Apri Elenco$' "combo box" "$elenchi" >/dev/null \
    || fallito "«Apri Elenco» non parte dalla cartella $elenchi"
attendi_oggetto '^Apri Elenco$' text "Nome del file:" "*" F >/dev/null \
    || fallito "il nome del file non ha il fuoco"
scrivi '"Casa.lst" "Lavoro.lst"'
attendi_oggetto '^Apri Elenco$' text "Nome del file:" '"Casa.lst" "Lavoro.lst"' >/dev/null \
    || fallito "i due nomi non sono stati scritti"
tasti Return

# Opened in the order given: the last one is in front, its first line selected.
attendi_titolo_attivo "$lavoro" >/dev/null || fallito "dopo l'apertura Lavoro.lst non è attivo"
AMBITO=Lavoro.lst attendi_oggetto "$lavoro" "list item" "Bruno Gialli 055 444" "*" S >/dev/null \
    || fallito "la prima riga di Lavoro.lst non è selezionata"
tasti Down
AMBITO=Lavoro.lst attendi_oggetto "$lavoro" "list item" "Ugo Rosa 081 555" "*" S >/dev/null \
    || fallito "Giù non ha selezionato «Ugo Rosa 081 555»"
tasti ctrl+x
AMBITO=Lavoro.lst attendi_assenza "$lavoro" "list item" "Ugo Rosa 081 555" || fallito "Ctrl+X non ha tolto il contatto"
attendi_oggetto "$lavoro" label "1 contatti in elenco" >/dev/null || fallito "il conteggio di Lavoro.lst non è 1"

tasti ctrl+Tab
attendi_titolo_attivo "$casa" >/dev/null || fallito "Ctrl+Tab non ha portato davanti Casa.lst"
tasti ctrl+v
AMBITO=Casa.lst attendi_oggetto "$casa" "list item" "Ugo Rosa 081 555" "*" S >/dev/null \
    || fallito "Ctrl+V non ha incollato il contatto in Casa.lst"
atteso=$'Anna Neri 011 111\nCarlo Blu 02 222\nÈrica Bruni 02 777\nUgo Rosa 081 555\nZeno Verdi 06 333'
mostrati=$(AMBITO=Casa.lst nomi "$casa" "list item") || fallito "lettura di Casa.lst"
[[ $mostrati == "$atteso" ]] || fallito "Casa.lst mostra «${mostrati//$'\n'/ | }»"

apri_menu_file "$casa"
vai_alla_voce "$casa" "Salva tutti"
tasti Return

printf 'Anna Neri 011 111\r\nCarlo Blu 02 222\r\n\xc8rica Bruni 02 777\r\nUgo Rosa 081 555\r\nZeno Verdi 06 333\r\n' \
    >"$tmp/Casa.atteso"
printf 'Bruno Gialli 055 444\r\n' >"$tmp/Lavoro.atteso"
attendi_contenuto "$elenchi/Casa.lst" "$tmp/Casa.atteso" || fallito "Salva tutti: Casa.lst non ha i byte attesi"
attendi_contenuto "$elenchi/Lavoro.lst" "$tmp/Lavoro.atteso" || fallito "Salva tutti: Lavoro.lst non ha i byte attesi"
# Salva tutti visits every window and comes back to the one it started from.
attendi_titolo_attivo "$casa" >/dev/null || fallito "dopo Salva tutti Casa.lst non è più davanti"

# "gialli" is only in Lavoro.lst, which is behind.
tasti ctrl+shift+t
attendi_titolo_attivo '^Trova in più elenchi$' >/dev/null || fallito "Ctrl+Maiusc+T non ha aperto «Trova in più elenchi»"
attendi_oggetto '^Trova in più elenchi$' label "Testo:" >/dev/null || fallito "la richiesta non dice «Testo:»"
scrivi "gialli"
attendi_oggetto '^Trova in più elenchi$' text "*" "gialli" F >/dev/null || fallito "il testo cercato non è stato scritto"
tasti Return
attendi_titolo_attivo "$lavoro" >/dev/null || fallito "la ricerca non ha portato davanti Lavoro.lst"
AMBITO=Lavoro.lst attendi_oggetto "$lavoro" "list item" "Bruno Gialli 055 444" "*" S >/dev/null \
    || fallito "il contatto trovato non è selezionato"

tasti ctrl+w
# Everything saved: no question.
attendi_uscita
stessi_byte "$tmp/Casa.atteso" "$elenchi/Casa.lst" "Casa.lst è cambiato all'uscita"
stessi_byte "$tmp/Lavoro.atteso" "$elenchi/Lavoro.lst" "Lavoro.lst è cambiato all'uscita"

concludi

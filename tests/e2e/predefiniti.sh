#!/usr/bin/env bash
# Two lists opened and recorded as the default ones with Shift+S (the unnamed list of
# the start is offered for saving and left out); at the next start exactly those two
# open by themselves, the one that was active in front.
# Use: predefiniti.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"

prepara_elenchi
ini="$tmp/Velmora/velmora.ini"
printf 'Anna Neri 011 111\r\n' >"$elenchi/Casa.lst"
printf 'Bruno Gialli 055 444\r\n' >"$elenchi/Lavoro.lst"
casa='^Velmora - \[Casa\.lst\]$'
lavoro='^Velmora - \[Lavoro\.lst\]$'

avvia_e_attendi '^Velmora - \[NuovoElenco1\.lst\]$'
tasti ctrl+F12
attendi_titolo_attivo '^Apri Elenco$' >/dev/null || fallito "Ctrl+F12 non ha aperto «Apri Elenco»"
attendi_oggetto '^Apri Elenco$' text "Nome del file:" "*" F >/dev/null || fallito "il nome del file non ha il fuoco"
scrivi '"Casa.lst" "Lavoro.lst"'
attendi_oggetto '^Apri Elenco$' text "Nome del file:" '"Casa.lst" "Lavoro.lst"' >/dev/null \
    || fallito "i due nomi non sono stati scritti"
tasti Return
attendi_titolo_attivo "$lavoro" >/dev/null || fallito "dopo l'apertura Lavoro.lst non è attivo"
# The one recorded as active must not merely be the last opened.
tasti ctrl+Tab
attendi_titolo_attivo "$casa" >/dev/null || fallito "Ctrl+Tab non ha portato davanti Casa.lst"

tasti shift+s
attendi_titolo_attivo '^Velmora$' >/dev/null || fallito "Maiusc+S non ha fatto la domanda"
attendi_oggetto '^Velmora$' label $'Salvare gli elenchi correnti come predefiniti?\nAd ogni avvio l\'applicazione aprirà automaticamente gli elenchi attualmente in uso.' \
    >/dev/null || fallito "la domanda di Maiusc+S non è quella attesa"
attendi_oggetto '^Velmora$' "push button" "Sì" "*" F >/dev/null || fallito "«Sì» non è il pulsante con il fuoco"
tasti Return
# NuovoElenco1.lst has no file: the program asks for one; without it the list is left out.
attendi_titolo_attivo '^Salva Elenco$' >/dev/null || fallito "l'elenco senza nome non ha chiesto un file"
attendi_oggetto '^Salva Elenco$' text "Nome del file:" "NuovoElenco1.lst" F >/dev/null \
    || fallito "il file chiesto non è per NuovoElenco1.lst"
tasti Escape
attendi_titolo_attivo "$casa" >/dev/null || fallito "dopo la registrazione Casa.lst non è di nuovo davanti"

# Recorded at once, from the active window backwards.
elenchi_registrati="File1=$elenchi/Casa.lst"$'\n'"File2=$elenchi/Lavoro.lst"
profilo "$elenchi_registrati" "" "" >"$tmp/ini.atteso"
attendi_contenuto "$ini" "$tmp/ini.atteso" || fallito "velmora.ini non registra Casa.lst e Lavoro.lst in quest'ordine"

tasti ctrl+w
# NuovoElenco1.lst is empty and unchanged: no question.
attendi_uscita
stessi_byte "$tmp/ini.atteso" "$ini" "velmora.ini è cambiato all'uscita"

avvia_e_attendi "$casa"
# Only the two default lists, no new empty one.
finestre=$(AMBITO="" nomi "$casa" frame | sed 1d) || fallito "lettura delle finestre"
finestre=$(sort <<<"$finestre")
[[ $finestre == $'Casa.lst\nLavoro.lst' ]] \
    || fallito "al nuovo avvio le finestre degli elenchi sono «${finestre//$'\n'/ | }»"
AMBITO=Casa.lst attendi_oggetto "$casa" "list item" "Anna Neri 011 111" "*" S >/dev/null \
    || fallito "Casa.lst non mostra il suo contatto selezionato"
tasti ctrl+Tab
attendi_titolo_attivo "$lavoro" >/dev/null || fallito "Ctrl+Tab non ha portato davanti Lavoro.lst"
AMBITO=Lavoro.lst attendi_oggetto "$lavoro" "list item" "Bruno Gialli 055 444" "*" S >/dev/null \
    || fallito "Lavoro.lst non mostra il suo contatto selezionato"

tasti ctrl+w
attendi_uscita
stessi_byte "$tmp/ini.atteso" "$ini" "velmora.ini è cambiato dopo il secondo avvio"
printf 'Anna Neri 011 111\r\n' >"$tmp/Casa.atteso"
printf 'Bruno Gialli 055 444\r\n' >"$tmp/Lavoro.atteso"
stessi_byte "$tmp/Casa.atteso" "$elenchi/Casa.lst" "Casa.lst è cambiato"
stessi_byte "$tmp/Lavoro.atteso" "$elenchi/Lavoro.lst" "Lavoro.lst è cambiato"

concludi

#!/usr/bin/env bash
# Contacts in and out through the real dialogs. A phone's vCard, chosen in "Apri Elenco",
# opens as a new list of its contacts with one box that counts them; "Salva con nome"
# with the CSV kind chosen in the dialog and a name typed without extension writes a
# spreadsheet's file, and the list stays unsaved, its vCard untouched.
# Use: rubriche_esterne.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"
prepara_elenchi
printf 'BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Rossi;Nicol=C3=\r\n=B2;;;\r\nTEL;CELL:+39 347 1234567\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:2.1\r\nN:Bianchi;Anna;;;\r\nTEL;HOME:06 5551234\r\nEND:VCARD\r\n' \
    >"$elenchi/Telefono.vcf"
cp "$elenchi/Telefono.vcf" "$tmp/Telefono.atteso"
cornice='^Velmora - \[NuovoElenco1\.lst\]$'
avvia_e_attendi "$cornice"

tasti ctrl+F12
attendi_titolo_attivo '^Apri Elenco$' >/dev/null || fallito "Ctrl+F12 non ha aperto «Apri Elenco»"
attendi_oggetto '^Apri Elenco$' text "Nome del file:" "*" F >/dev/null || fallito "il nome del file non ha il fuoco"
scrivi "Telefono.vcf"
tasti Return
attendi_titolo_attivo '^Informazione$' >/dev/null || fallito "l'apertura della vCard non ha detto quanti contatti"
attendi_oggetto '^Informazione$' label 'Dal file "Telefono.vcf": 2 contatti letti, 0 lasciati fuori.' >/dev/null \
    || fallito "l'avviso non conta i contatti della vCard"
tasti Return
rubrica='^Velmora - \[Telefono\.lst\]$'
attendi_titolo_attivo "$rubrica" >/dev/null || fallito "la vCard non è diventata l'elenco Telefono.lst"
attendi_oggetto "$rubrica" "list item" "Rossi Nicolò +39 347 1234567" >/dev/null \
    || fallito "l'elenco non mostra il contatto con le lettere accentate"
attendi_oggetto "$rubrica" "list item" "Bianchi Anna 06 5551234" >/dev/null || fallito "l'elenco non mostra il secondo contatto"

# Salva con nome: the kind "Valori separati da virgola (*.csv)" chosen, the name typed bare.
tasti ctrl+shift+F12
attendi_titolo_attivo '^Salva Elenco$' >/dev/null || fallito "Ctrl+Maiusc+F12 non ha aperto «Salva Elenco»"
attendi_oggetto '^Salva Elenco$' "combo box" "Elenco contatti (*.lst)" >/dev/null \
    || fallito "la finestra di salvataggio non mostra i tipi di file"
# From the name field to the kinds of file: the dialog's own Tab order.
for ((i = 0; i < 8; i++)); do
    albero '^Salva Elenco$' | awk -F'\t' '$2 == "combo box" && $3 ~ /^Elenco contatti/ && $5 ~ /F/ { t = 1 } END { exit !t }' \
        && break
    tasti Tab
done
attendi_oggetto '^Salva Elenco$' "combo box" "Elenco contatti (*.lst)" "*" F >/dev/null \
    || fallito "Tab non ha portato il fuoco ai tipi di file"
tasti Down Down Down
attendi_oggetto '^Salva Elenco$' "combo box" "Valori separati da virgola (*.csv)" "*" F >/dev/null \
    || fallito "il tipo CSV non è stato scelto"
for ((i = 0; i < 8; i++)); do
    albero '^Salva Elenco$' | awk -F'\t' '$2 == "text" && $3 == "Nome del file:" && $5 ~ /F/ { t = 1 } END { exit !t }' \
        && break
    tasti shift+Tab
done
tasti ctrl+a
scrivi "Foglio"
tasti Return
attendi_file "$elenchi/Foglio.csv" || fallito "Foglio.csv non è stato scritto"
attendi_titolo_attivo "$rubrica" >/dev/null || fallito "dopo l'esportazione il titolo non è più Telefono.lst"
printf '\xef\xbb\xbfNome;Telefono\r\nBianchi Anna;06 5551234\r\nRossi Nicol\xc3\xb2;+39 347 1234567\r\n' \
    >"$tmp/Foglio.atteso"
attendi_contenuto "$elenchi/Foglio.csv" "$tmp/Foglio.atteso" || fallito "Foglio.csv non ha i byte attesi"
stessi_byte "$tmp/Telefono.atteso" "$elenchi/Telefono.vcf" "la vCard è cambiata"

# Still a list of its own, unsaved: the exit asks; No.
tasti ctrl+w
attendi_titolo_attivo '^Velmora$' >/dev/null || fallito "l'uscita non ha chiesto di salvare Telefono.lst"
attendi_oggetto '^Velmora$' label 'Salvare le modifiche apportate a "Telefono.lst"?' >/dev/null \
    || fallito "la domanda non nomina Telefono.lst"
tasti Tab Return
attendi_uscita
[[ ! -e $elenchi/Telefono.lst ]] || fallito "Telefono.lst è stato scritto senza che lo si chiedesse"
concludi

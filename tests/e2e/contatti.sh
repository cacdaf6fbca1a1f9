#!/usr/bin/env bash
# First start: three contacts typed with accented letters, the same contact again in
# other letter case (refused), the list saved under a typed name, exit. The file must
# hold the contacts sorted, in Windows-1252 with CR LF.
# Use: contatti.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"

cornice='^Velmora - \[NuovoElenco1\.lst\]$'
avvia_e_attendi "$cornice"

# nuovo_contatto TEXT: Ctrl+N, the text typed in the input box, Enter.
nuovo_contatto() {
    tasti ctrl+n
    attendi_titolo_attivo '^Nuovo contatto$' >/dev/null || fallito "Ctrl+N non ha aperto «Nuovo contatto»"
    attendi_oggetto '^Nuovo contatto$' label "Nominativo e numero:" >/dev/null \
        || fallito "la richiesta non dice «Nominativo e numero:»"
    attendi_oggetto '^Nuovo contatto$' text "*" "" F >/dev/null \
        || fallito "la casella del testo non è vuota o non ha il fuoco"
    scrivi "$1"
    # What arrived is what was meant: the accents depend on the keyboard.
    attendi_oggetto '^Nuovo contatto$' text "*" "$1" F >/dev/null \
        || fallito "nella casella non c'è «$1»"
    tasti Return
}

for contatto in "Niccolò Rossi 347 1234567" "Bianchi Mattìa 06 555" "àèìòù 1"; do
    nuovo_contatto "$contatto"
    attendi_titolo_attivo "$cornice" >/dev/null || fallito "dopo Invio la finestra principale non è tornata attiva"
    # The new contact is the selected line.
    attendi_oggetto "$cornice" "list item" "$contatto" "*" S >/dev/null \
        || fallito "«$contatto» non è nell'elenco o non è selezionato"
done

nuovo_contatto "bianchi mattìa 06 555"
attendi_titolo_attivo '^Attenzione!$' >/dev/null || fallito "il contatto doppio non ha mostrato «Attenzione!»"
attendi_oggetto '^Attenzione!$' label "Contatto già presente nell'elenco: operazione annullata." >/dev/null \
    || fallito "il messaggio del contatto doppio non è quello atteso"
tasti Return
attendi_titolo_attivo "$cornice" >/dev/null || fallito "Invio non ha chiuso «Attenzione!»"

# The window shows the list sorted, accented letters with their base letter.
atteso=$'àèìòù 1\nBianchi Mattìa 06 555\nNiccolò Rossi 347 1234567'
mostrati=$(nomi "$cornice" "list item") || fallito "lettura dell'elenco mostrato"
[[ $mostrati == "$atteso" ]] || fallito "l'elenco mostra «${mostrati//$'\n'/ | }» invece di «${atteso//$'\n'/ | }»"
attendi_oggetto "$cornice" label "3 contatti in elenco" >/dev/null || fallito "il conteggio non dice 3 contatti"

tasti shift+F12
attendi_titolo_attivo '^Salva Elenco$' >/dev/null || fallito "Maiusc+F12 non ha aperto «Salva Elenco»"
elenchi="$tmp/Velmora/Elenchi"
attendi_oggetto '^Salva Elenco$' "combo box" "$elenchi" >/dev/null \
    || fallito "la finestra di salvataggio non parte dalla cartella $elenchi"
attendi_oggetto '^Salva Elenco$' text "Nome del file:" "NuovoElenco1.lst" F >/dev/null \
    || fallito "il nome proposto non è NuovoElenco1.lst o non ha il fuoco"
tasti ctrl+a
scrivi "Amici"
attendi_oggetto '^Salva Elenco$' text "Nome del file:" "Amici" >/dev/null || fallito "il nome Amici non è stato scritto"
tasti Return
attendi_titolo_attivo '^Velmora - \[Amici\.lst\]$' >/dev/null \
    || fallito "dopo il salvataggio il titolo non è «Velmora - [Amici.lst]»"
attendi_file "$elenchi/Amici.lst" || fallito "Elenchi/Amici.lst non è stato scritto"

tasti ctrl+w
# Saved: no question, the program just ends.
attendi_uscita

printf '\xe0\xe8\xec\xf2\xf9 1\r\nBianchi Matt\xeca 06 555\r\nNiccol\xf2 Rossi 347 1234567\r\n' \
    >"$tmp/Amici.atteso"
stessi_byte "$tmp/Amici.atteso" "$elenchi/Amici.lst" "Elenchi/Amici.lst non ha i byte attesi"
altri=$(find "$elenchi" -mindepth 1 ! -name Amici.lst)
[[ -z $altri ]] || fallito "in Elenchi/ ci sono altri file: $altri"

concludi

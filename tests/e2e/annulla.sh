#!/usr/bin/env bash
# A mistake taken back. Maiusc+Canc and Sì empty the list; Ctrl+Z brings every contact
# back, and the list is as its file again (nothing to save, "Annulla" disabled). Then
# "Cancella tutti" and "Salva" for real: the file is empty, and Versioni/ holds it as it
# was, byte for byte, ready to be opened and saved back in its place.
# Use: annulla.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"
prepara_elenchi
printf 'Anna 1\r\nBruno 2\r\nCarla 3\r\n' >"$elenchi/Amici.lst"
cp "$elenchi/Amici.lst" "$tmp/Amici.atteso" || fallito "copia di Amici.lst"
profilo "File1=Elenchi/Amici.lst" "" "" >"$tmp/Velmora/velmora.ini"
cornice='^Velmora - \[Amici\.lst\]$'
avvia_e_attendi "$cornice"
attendi_oggetto "$cornice" "list item" "Carla 3" >/dev/null || fallito "l'elenco non mostra i suoi contatti"

# cancella_tutti: Maiusc+Canc, and Sì to its question.
cancella_tutti() {
    tasti shift+Delete
    attendi_titolo_attivo '^Attenzione!$' >/dev/null || fallito "Maiusc+Canc non ha chiesto nulla"
    attendi_oggetto '^Attenzione!$' label "Eliminare tutti i contatti presenti in elenco?" >/dev/null \
        || fallito "Maiusc+Canc non ha chiesto di eliminare tutti i contatti"
    attendi_oggetto '^Attenzione!$' "push button" "Sì" "*" F >/dev/null || fallito "«Sì» non ha il fuoco"
    tasti Return
    attendi_titolo_attivo "$cornice" >/dev/null || fallito "Sì non ha chiuso la domanda"
    attendi_assenza "$cornice" "list item" "Anna 1" || fallito "l'elenco non è stato svuotato"
    attendi_oggetto "$cornice" label "0 contatti in elenco" >/dev/null || fallito "il conteggio non dice 0 contatti"
}

# salva_abilitato: opens the File menu, tells whether "Salva" is enabled, closes it.
salva_abilitato() {
    local esito
    apri_menu_file "$cornice"
    attendi_oggetto "$cornice" "menu item" "Salva" >/dev/null || fallito "«Salva» non si trova nel menu"
    albero "$cornice" | awk -F'\t' '$2 == "menu item" && $3 == "Salva" && $5 ~ /E/ { t = 1 } END { exit !t }'
    esito=$?
    tasti Escape Escape
    attendi_titolo_attivo "$cornice" >/dev/null || fallito "Esc non ha chiuso il menu"
    return $esito
}

cancella_tutti
salva_abilitato || fallito "dopo Cancella tutti «Salva» non è abilitato"
tasti ctrl+z
for contatto in "Anna 1" "Bruno 2" "Carla 3"; do
    attendi_oggetto "$cornice" "list item" "$contatto" >/dev/null || fallito "Ctrl+Z non ha riportato «$contatto»"
done
attendi_oggetto "$cornice" label "3 contatti in elenco" >/dev/null || fallito "il conteggio non dice 3 contatti"
# As its file: nothing to save.
salva_abilitato && fallito "dopo Ctrl+Z «Salva» è ancora abilitato"

cancella_tutti
tasti shift+F12
attendi_contenuto "$elenchi/Amici.lst" /dev/null || fallito "Salva non ha scritto l'elenco vuoto"
versioni=("$tmp/Velmora/Versioni/Amici.lst/"*.lst)
((${#versioni[@]} == 1)) && [[ -f ${versioni[0]} ]] || fallito "in Versioni/Amici.lst non c'è una versione"
[[ ${versioni[0]##*/} =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}\.[0-9]{2}\.[0-9]{2}\.lst$ ]] \
    || fallito "la versione non ha il nome del momento in cui è stata sostituita: ${versioni[0]##*/}"
stessi_byte "$tmp/Amici.atteso" "${versioni[0]}" "la versione non tiene l'elenco com'era"

tasti ctrl+w
attendi_uscita
concludi

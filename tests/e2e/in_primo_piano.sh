#!/usr/bin/env bash
# Every box opens in front: the program's topmost mapped window, covered by nothing.
# The boxes of the list window and of the frame, one by one; then the boxes that open
# over the program's always-on-top dialogs: "Nuovo promemoria"
# confirmed with no message at the current minute shows two, and the second must not
# open behind the editor; the notes pad's question when it closes with changes; at the
# exit, the question about a changed list and then the file dialog.
# Use: in_primo_piano.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"

cornice='^Velmora - \[NuovoElenco1\.lst\]$'
avvia_e_attendi "$cornice"

# Key, title of the box it opens, key that closes it.
scatole=(
    ctrl+n '^Nuovo contatto$' Escape
    ctrl+F12 '^Apri Elenco$' Escape
    ctrl+F11 '^Apri Appunti$' Escape
    ctrl+i '^Incorpora Elenco$' Escape
    ctrl+shift+F12 '^Salva Elenco$' Escape
    ctrl+g '^Gestione promemoria$' Escape
    shift+r '^Informazione$' Return
    shift+s '^Velmora$' Escape
    ctrl+p '^Nuovo promemoria$' Escape
)
for ((i = 0; i < ${#scatole[@]}; i += 3)); do
    tasti "${scatole[i]}"
    attendi_davanti "${scatole[i + 1]}" >/dev/null || fallito "${scatole[i]}: /${scatole[i + 1]}/ non è davanti"
    tasti "${scatole[i + 2]}"
    attendi_titolo_attivo "$cornice" >/dev/null || fallito "${scatole[i + 2]} non ha chiuso /${scatole[i + 1]}/"
done

clic "$cornice" "menu item" Aiuto || fallito "«Aiuto» non si vede nella barra dei menu"
clic "$cornice" "menu item" "Informazioni su Velmora" || fallito "il menu Aiuto non mostra «Informazioni su Velmora»"
attendi_davanti '^Informazioni su Velmora$' >/dev/null || fallito "«Informazioni su Velmora» non è davanti"
tasti Return
attendi_titolo_attivo "$cornice" >/dev/null || fallito "Invio non ha chiuso «Informazioni su Velmora»"

# box_davanti TEXT: the "Attenzione!" box that says TEXT is in front; OK answers it.
box_davanti() {
    attendi_oggetto '^Attenzione!$' label "$1" >/dev/null || fallito "non è comparso «$1»"
    attendi_davanti '^Attenzione!$' >/dev/null || fallito "«$1» non è davanti all'editor"
    tasti Return
}

# The editor holds the moment it opened, already past: Crea with no message shows
# the two boxes, and OK to both leaves the editor open.
tasti ctrl+p
attendi_davanti '^Nuovo promemoria$' >/dev/null || fallito "Ctrl+P: «Nuovo promemoria» non è davanti"
attendi_oggetto '^Nuovo promemoria$' text "Testo del messaggio:" "" F >/dev/null \
    || fallito "il messaggio non è vuoto o non ha il fuoco"
tasti Return
box_davanti "Il promemoria è scaduto: controllare che l'impostazione dell'orario sia corretta."
box_davanti "Non è stato assegnato alcun messaggio al promemoria."
attendi_titolo_attivo '^Nuovo promemoria$' >/dev/null || fallito "dopo i due OK l'editor non è la finestra attiva"
attendi_oggetto '^Nuovo promemoria$' text "Testo del messaggio:" "" F >/dev/null \
    || fallito "dopo i due OK il messaggio non ha il fuoco"
tasti Escape
attendi_titolo_attivo "$cornice" >/dev/null || fallito "Esc non ha chiuso l'editor"

# The notes pad, changed, asks before it closes; No closes it without saving.
tasti ctrl+a
attendi_davanti '^Blocco Appunti - ' >/dev/null || fallito "Ctrl+A: il blocco appunti non è davanti"
scrivi "x"
attendi_oggetto '^Blocco Appunti - ' text "*" "x" F >/dev/null || fallito "nel blocco appunti non c'è «x»"
tasti Escape
attendi_davanti '^Blocco Appunti$' >/dev/null || fallito "la domanda del blocco appunti non è davanti"
tasti alt+n
attendi_titolo_attivo "$cornice" >/dev/null || fallito "No non ha chiuso il blocco appunti"

# A changed list at the exit: the question, and after Yes the file dialog, in front of
# the frame that the question left; cancelled, the list is lost and the program ends.
tasti ctrl+n
attendi_titolo_attivo '^Nuovo contatto$' >/dev/null || fallito "Ctrl+N non ha aperto «Nuovo contatto»"
scrivi "Anna Neri 011 111"
tasti Return
attendi_oggetto "$cornice" "list item" "Anna Neri 011 111" >/dev/null || fallito "il contatto non è stato aggiunto"
tasti ctrl+w
attendi_davanti '^Velmora$' >/dev/null || fallito "la domanda di salvare l'elenco non è davanti"
tasti Return
attendi_davanti '^Salva Elenco$' >/dev/null || fallito "dopo Sì «Salva Elenco» non è davanti"
tasti Escape
attendi_uscita
scritti=$(find "$tmp/Velmora/Appunti" "$tmp/Velmora/Elenchi" -mindepth 1)
[[ -z $scritti ]] || fallito "con No e Annulla il programma ha scritto: $scritti"

concludi

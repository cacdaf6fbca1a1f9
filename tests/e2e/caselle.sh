#!/usr/bin/env bash
# Every box readable, every key where a person expects it, on a system whose language is
# not Italian: each input box is wide enough for its title; a contact of 120 characters
# opens in "Modifica contatto" seen from its start; Tab leaves the notes pad's text for
# its buttons without writing a tab; in Qt's own file dialog each header and each name
# is whole.
# Use: caselle.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"

prepara_elenchi
printf 'Anna 1\r\n' >"$elenchi/Piccolo.lst"
for ((i = 1; i <= 200; i++)); do printf 'Contatto numero %d 06 555\r\n' "$i"; done >"$elenchi/Grande.lst"

cornice='^Velmora - \[NuovoElenco1\.lst\]$'
# The system speaks English; the program's texts and formats stay Italian.
LANG=en_US.UTF-8 LC_ALL="" avvia_e_attendi "$cornice"

# largo TITLE_REGEX: the input box is wide enough for its title, which a window manager
# cuts ("Trova i…lenchi") in a narrower one.
largo() {
    local id larghezza
    id=$(attendi_finestra "$1") || fallito "nessuna finestra /$1/"
    read -r _ _ larghezza _ < <(posto "$id")
    ((larghezza >= 500)) || fallito "/$1/ è larga ${larghezza:-0} px: il suo titolo non ci sta"
    # A box of fixed size: the window manager offers neither resizing nor maximising.
    azioni=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS) || fallito "xprop su /$1/"
    [[ $azioni =~ _NET_WM_ACTION_(RESIZE|MAXIMIZE) ]] \
        && fallito "/$1/ si può ridimensionare o ingrandire: $azioni"
    return 0
}

# Wide letters: 120 of them never fit in a field on this screen, so what shows is up to
# where the field starts showing.
lungo="Mazzoni Wanda 06 5551234 $(printf 'W%.0s' {1..95})"
tasti ctrl+n
attendi_titolo_attivo '^Nuovo contatto$' >/dev/null || fallito "Ctrl+N non ha aperto «Nuovo contatto»"
largo '^Nuovo contatto$'
scrivi "$lungo"
attendi_oggetto '^Nuovo contatto$' text "*" "$lungo" F >/dev/null || fallito "il contatto lungo non è stato scritto"
tasti Return
attendi_oggetto "$cornice" "list item" "$lungo" "*" S >/dev/null || fallito "il contatto di 120 caratteri non è nell'elenco"

tasti F2
attendi_titolo_attivo '^Modifica contatto$' >/dev/null || fallito "F2 non ha aperto «Modifica contatto»"
largo '^Modifica contatto$'
campo=$(attendi_oggetto '^Modifica contatto$' text "*" "$lungo" F) || fallito "«Modifica contatto» non mostra il contatto"
# caret, selection start and end: the caret at the start keeps the start in view.
read -r cursore inizio fine < <(cut -f8 <<<"$campo")
((cursore == 0)) || fallito "in «Modifica contatto» il cursore è a $cursore: il testo si vede dalla fine"
[[ "$inizio $fine" == "0 120" ]] || fallito "in «Modifica contatto» il testo scelto va da $inizio a $fine invece che da 0 a 120"
tasti Escape
attendi_titolo_attivo "$cornice" >/dev/null || fallito "Esc non ha chiuso «Modifica contatto»"

for richiesta in "ctrl+t|^Trova contatto$" "ctrl+shift+t|^Trova in più elenchi$"; do
    tasti "${richiesta%%|*}"
    attendi_titolo_attivo "${richiesta#*|}" >/dev/null || fallito "${richiesta%%|*} non ha aperto /${richiesta#*|}/"
    largo "${richiesta#*|}"
    tasti Escape
    attendi_titolo_attivo "$cornice" >/dev/null || fallito "Esc non ha chiuso /${richiesta#*|}/"
done

# The notes pad: Tab goes to the buttons and round to the text again, writing nothing.
pad='^Blocco Appunti - '
tasti ctrl+a
attendi_oggetto "$pad" text "*" "" F >/dev/null || fallito "Ctrl+A: il testo del blocco appunti non è vuoto o non ha il fuoco"
tasti Tab
attendi_oggetto "$pad" "push button" "*" "*" F >/dev/null || fallito "Tab non ha portato il fuoco a un pulsante del blocco appunti"
attendi_oggetto "$pad" text "*" "" >/dev/null || fallito "Tab ha scritto nel testo del blocco appunti"
tasti Tab Tab
attendi_oggetto "$pad" text "*" "" F >/dev/null || fallito "dopo i due pulsanti Tab non è tornato al testo"
tasti Escape
attendi_titolo_attivo "$cornice" >/dev/null || fallito "Esc non ha chiuso il blocco appunti invariato"

# "Nuovo promemoria": the focus goes message, time, date, repetition, Crea, Annulla. A time or date
# field takes one Tab for each of its sections before the focus leaves it.
editor='^Nuovo promemoria$'
focalizzato() { albero "$editor" 2>/dev/null | awk -F'\t' 'index($5, "F") { print $2 "|" $3; exit }'; }
tasti ctrl+p
attendi_titolo_attivo "$editor" >/dev/null || fallito "Ctrl+P non ha aperto «Nuovo promemoria»"
attendi_oggetto "$editor" text "*" "*" F >/dev/null || fallito "«Nuovo promemoria» non parte dal messaggio"
precedente="text|Testo del messaggio:"
for atteso in "spin box|Orario del promemoria:" "spin box|Data del promemoria:" \
    "combo box|Mai" "push button|Crea" "push button|Annulla"; do
    for ((premuti = 0; premuti < 5; premuti++)); do
        tasti Tab
        fine=$(($(_adesso_ms) + 800))
        until [[ $(focalizzato) == "$atteso" ]] || (($(_adesso_ms) > fine)); do sleep 0.1; done
        ora=$(focalizzato)
        [[ $ora == "$atteso" ]] && break
        [[ $ora == "$precedente" ]] \
            || fallito "in «Nuovo promemoria» Tab da «$precedente» è andato a «$ora» invece che a «$atteso»"
    done
    [[ $(focalizzato) == "$atteso" ]] || fallito "in «Nuovo promemoria» Tab non ha portato a «$atteso»"
    precedente=$atteso
done
tasti Escape
attendi_titolo_attivo "$cornice" >/dev/null || fallito "Esc non ha chiuso «Nuovo promemoria»"

# larghezza_testo TEXT: pixels that the text takes in Qt's default font (DejaVu Sans,
# 9 points at 96 dots per inch).
larghezza_testo() {
    convert -font DejaVu-Sans -pointsize 9 -density 96 label:"$1" -format %w info: 2>/dev/null
}

tasti ctrl+F12
apri='^Apri Elenco$'
attendi_titolo_attivo "$apri" >/dev/null || fallito "Ctrl+F12 non ha aperto «Apri Elenco»"
attendi_oggetto "$apri" "tree item" "Piccolo.lst" >/dev/null || fallito "«Apri Elenco» non mostra Piccolo.lst"
righe=$(albero "$apri") || fallito "lettura di «Apri Elenco»"
# Headers, then the cells row by row; each with its place and the right edge of the view.
celle=$(awk -F'\t' '$2 == "tree" { split($7, v, " "); destra = v[1] + v[3] }
    $2 == "column header" || $2 == "tree item" { print $2 "\t" $3 "\t" $7 "\t" destra }' <<<"$righe")
colonne=$(grep -c '^column header' <<<"$celle")
((colonne >= 4)) || fallito "«Apri Elenco» non mostra la vista dettagliata: $colonne colonne"
# The size and date cells are drawn in the program's Italian formats by a delegate of the
# view (tested with the program's unit tests); a screen reader still reads Qt's own text
# for them, so here only the headers and the name and type cells are measured.
errori=""
k=0
while IFS=$'\t' read -r ruolo testo dove destra; do
    if [[ $ruolo == "tree item" ]]; then
        colonna=$((k++ % colonne))
        ((colonna == 1 || colonna == 3)) && continue
    fi
    read -r x _ l _ <<<"$dove"
    visibile=$(((x + l < destra ? x + l : destra) - x))
    serve=$(($(larghezza_testo "$testo") + 4))
    ((visibile >= serve)) || errori+="«$testo» ha $visibile px, ne servono $serve; "
done <<<"$celle"
if [[ -n $errori ]]; then
    echo "$celle" >&2
    fallito "«Apri Elenco»: $errori"
fi
tasti Escape
attendi_titolo_attivo "$cornice" >/dev/null || fallito "Esc non ha chiuso «Apri Elenco»"

# The list holds the long contact: No to the question at the exit.
tasti ctrl+w
attendi_davanti '^Velmora$' >/dev/null || fallito "all'uscita non è stato chiesto di salvare"
tasti alt+n
attendi_uscita

concludi

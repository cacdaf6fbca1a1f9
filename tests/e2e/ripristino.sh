#!/usr/bin/env bash
# Contacts typed into a saved list and into a new one, a note typed in the pad, then the
# program killed with -9. The next start asks whether to recover: Sì gives back both lists
# and the note, each still to be saved. Killed again, the start after answers No: nothing
# comes back and no journal is left. A clean exit leaves none either, and the next start
# asks nothing.
# Use: ripristino.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"
elenchi="$tmp/Velmora/Elenchi"
ripristino="$tmp/Velmora/Ripristino"
domanda=$'Velmora non è stato chiuso correttamente. Ripristinare le modifiche non salvate?\n\nAmici.lst\nNuovoElenco2.lst'

# nuovo_contatto FRAME_REGEX TEXT: Ctrl+N, the text, Enter, and the line selected.
nuovo_contatto() {
    tasti ctrl+n
    attendi_oggetto '^Nuovo contatto$' text "*" "" F >/dev/null || fallito "Ctrl+N non ha aperto «Nuovo contatto»"
    scrivi "$2"
    attendi_oggetto '^Nuovo contatto$' text "*" "$2" F >/dev/null || fallito "nella casella non c'è «$2»"
    tasti Return
    attendi_oggetto "$1" "list item" "$2" "*" S >/dev/null || fallito "«$2» non è nell'elenco"
}

# uccidi: kill -9, and the journals it leaves: as many as given.
uccidi() {
    local rc n
    kill -KILL "$VELMORA_PID" || fallito "kill -9 non è riuscito"
    attendi_fine "$VELMORA_PID" 2>/dev/null
    rc=$?
    ((rc == 137)) || fallito "il programma ucciso con -9 è terminato con il codice $rc"
    n=$(find "$ripristino" -name '*.giornale' 2>/dev/null | wc -l)
    ((n == $1)) || fallito "dopo kill -9 i giornali in Ripristino/ sono $n invece di $1"
}

# rispondi_no TITLE_REGEX: the focus from "Sì" to "No", then Enter.
rispondi_no() {
    attendi_oggetto "$1" "push button" "Sì" "*" F >/dev/null || fallito "«Sì» non ha il fuoco in /$1/"
    tasti Tab
    attendi_oggetto "$1" "push button" "No" "*" F >/dev/null || fallito "Tab non ha portato il fuoco su «No»"
    tasti Return
}

senza_giornali() {
    local rimasti
    rimasti=$(find "$ripristino" -name '*.giornale' 2>/dev/null)
    [[ -z $rimasti ]] || fallito "$1: sono rimasti i giornali $rimasti"
}

# ---- First run: a saved list changed, a new list, a note; killed. ----
avvia_e_attendi '^Velmora - \[NuovoElenco1\.lst\]$'
oggi=$(nome_del_giorno)
pad="^Blocco Appunti - ${oggi//./\\.}\$"
nuovo_contatto '^Velmora - \[NuovoElenco1\.lst\]$' "Anna Rossi 1"
tasti shift+F12
attendi_oggetto '^Salva Elenco$' text "Nome del file:" "NuovoElenco1.lst" F >/dev/null \
    || fallito "Maiusc+F12 non ha proposto NuovoElenco1.lst"
tasti ctrl+a
scrivi "Amici"
attendi_oggetto '^Salva Elenco$' text "Nome del file:" "Amici" >/dev/null || fallito "il nome Amici non è stato scritto"
tasti Return
amici='^Velmora - \[Amici\.lst\]$'
attendi_titolo_attivo "$amici" >/dev/null || fallito "il salvataggio non ha dato il titolo Amici.lst"
attendi_file "$elenchi/Amici.lst" || fallito "Elenchi/Amici.lst non è stato scritto"
nuovo_contatto "$amici" "Bruno Verdi 2"
tasti ctrl+e
nuovo2='^Velmora - \[NuovoElenco2\.lst\]$'
attendi_titolo_attivo "$nuovo2" >/dev/null || fallito "Ctrl+E non ha aperto NuovoElenco2.lst"
nuovo_contatto "$nuovo2" "Carla Bianchi 3"
tasti ctrl+a
attendi_titolo_attivo "$pad" >/dev/null || fallito "Ctrl+A non ha aperto «Blocco Appunti - $oggi»"
[[ $(nome_del_giorno) == "$oggi" ]] || {
    echo "Mezzanotte è passata durante la prova: il nome della nota non è più certo" >&2
    echo "0 passed, 0 failed, 1 skipped"
    exit 77
}
scrivi "Ricordarsi del latte"
attendi_oggetto "$pad" text "*" "Ricordarsi del latte" >/dev/null || fallito "la nota non è stata scritta"
uccidi 3

# ---- Second run: Sì brings everything back, modified. ----
avvia_velmora
attendi_titolo_attivo '^Velmora$' >/dev/null || fallito "dopo kill -9 l'avvio non ha chiesto nulla"
attendi_oggetto '^Velmora$' label "$domanda"$'\nBlocco Appunti - '"$oggi" >/dev/null \
    || fallito "la domanda del ripristino non è quella attesa"
attendi_oggetto '^Velmora$' "push button" "Sì" "*" F >/dev/null || fallito "«Sì» non ha il fuoco"
tasti Return
# The note comes back in the pad, over the frame, as it was typed and not yet saved.
attendi_titolo_attivo "$pad" >/dev/null || fallito "il blocco appunti non si è riaperto con la nota"
attendi_oggetto "$pad" text "*" "Ricordarsi del latte" >/dev/null || fallito "la nota non è tornata"
tasti Escape
attendi_titolo_attivo '^Blocco Appunti$' >/dev/null || fallito "la nota ripristinata non risulta modificata"
rispondi_no '^Blocco Appunti$'
# The recovered lists stand in front of the start's new list, NuovoElenco3.lst.
attendi_titolo_attivo "$nuovo2" >/dev/null || fallito "NuovoElenco2.lst non è davanti"
mostrati=$(AMBITO=NuovoElenco2.lst nomi "$nuovo2" "list item") || fallito "lettura di NuovoElenco2.lst"
[[ $mostrati == "Carla Bianchi 3" ]] || fallito "NuovoElenco2.lst mostra «${mostrati//$'\n'/ | }»"
tasti ctrl+Tab
attendi_titolo_attivo "$amici" >/dev/null || fallito "Ctrl+Tab non ha portato davanti Amici.lst"
mostrati=$(AMBITO=Amici.lst nomi "$amici" "list item") || fallito "lettura di Amici.lst"
[[ $mostrati == $'Anna Rossi 1\nBruno Verdi 2' ]] || fallito "Amici.lst mostra «${mostrati//$'\n'/ | }»"
finestre=$(AMBITO="" nomi "$amici" frame | sed 1d | sort | tr '\n' ' ') || fallito "lettura delle finestre"
[[ $finestre == "Amici.lst NuovoElenco2.lst NuovoElenco3.lst " ]] || fallito "le finestre sono «$finestre»"
# Both recovered lists are modified: Esci asks about each; Annulla keeps the program.
tasti ctrl+w
attendi_oggetto '^Velmora$' label 'Salvare le modifiche apportate a "Amici.lst"?' >/dev/null \
    || fallito "Esci non ha chiesto di salvare Amici.lst"
rispondi_no '^Velmora$'
attendi_oggetto '^Velmora$' label 'Salvare le modifiche apportate a "NuovoElenco2.lst"?' >/dev/null \
    || fallito "Esci non ha chiesto di salvare NuovoElenco2.lst"
tasti Escape
attendi_titolo_attivo "$amici" >/dev/null || fallito "Annulla non ha lasciato il programma aperto"
uccidi 2

# ---- Third run: No, nothing back and no journal; then a clean exit. ----
avvia_velmora
attendi_oggetto '^Velmora$' label "$domanda" >/dev/null || fallito "la seconda domanda del ripristino non è quella attesa"
rispondi_no '^Velmora$'
cornice='^Velmora - \[NuovoElenco1\.lst\]$'
attendi_titolo_attivo "$cornice" >/dev/null || fallito "dopo No non c'è il solo NuovoElenco1.lst"
finestre=$(AMBITO="" nomi "$cornice" frame | sed 1d) || fallito "lettura delle finestre"
[[ $finestre == "NuovoElenco1.lst" ]] || fallito "dopo No le finestre sono «${finestre//$'\n'/ | }»"
senza_giornali "dopo No"
nuovo_contatto "$cornice" "Dario Neri 4"
tasti ctrl+w
attendi_oggetto '^Velmora$' label 'Salvare le modifiche apportate a "NuovoElenco1.lst"?' >/dev/null \
    || fallito "Esci non ha chiesto di salvare NuovoElenco1.lst"
rispondi_no '^Velmora$'
attendi_uscita
senza_giornali "dopo l'uscita"

# ---- Fourth run: no question. ----
avvia_e_attendi "$cornice"
tasti ctrl+w
attendi_uscita
printf 'Anna Rossi 1\r\n' >"$tmp/Amici.atteso"
stessi_byte "$tmp/Amici.atteso" "$elenchi/Amici.lst" "Elenchi/Amici.lst è cambiato"
[[ ! -e "$tmp/Velmora/Appunti/$oggi" ]] || fallito "la nota è stata salvata"

concludi

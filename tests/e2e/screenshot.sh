#!/usr/bin/env bash
# Pictures of Velmora as a desktop shows it: the main window just after start-up and,
# at scale 1 and 2, each box meant to be read, with the window manager's frame so that
# a cut title shows as a person sees it.
# Use: screenshot.sh BUILD_DIR OUT.png|- [BOXES_DIR]
#   BUILD_DIR  the build folder of the program to picture (an older build too, to
#              compare before and after);
#   OUT.png    the main window, or - for none;
#   BOXES_DIR  the boxes go into BOXES_DIR/scala1 and BOXES_DIR/scala2.
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

fallito() {
    echo "ERRORE: $*" >&2
    exit 1
}

if (($# < 2 || $# > 3)); then
    echo "Uso: $0 BUILD_DIR OUT.png|- [BOXES_DIR]" >&2
    exit 2
fi
build=$1
uscita=$2
caselle=${3:-}
# The program runs from /, the pictures go where the caller meant.
[[ $uscita == - || $uscita == /* ]] || uscita="$PWD/$uscita"
[[ -z $caselle || $caselle == /* ]] || caselle="$PWD/$caselle"

controlla_strumenti || fallito "strumenti mancanti"
prepara || fallito "impossibile creare la cartella temporanea"
amici="$tmp/Velmora/Elenchi/Amici.lst"
ini="$tmp/Velmora/velmora.ini"
# The folder of the current scale, where casella writes.
cartella=""

# fotografa ID OUT.png: mapped is not painted, so pictures of the window are taken until
# two in a row are the same and it is more than one flat colour; the last one is kept.
fotografa() {
    local id=$1 file=$2 foto="$tmp/foto.png" fine attuale precedente=""
    fine=$(($(_adesso_ms) + E2E_ATTESA * 1000))
    while :; do
        attuale=$(import -window "$id" "$foto" 2>/dev/null && identify -format '%#' "$foto" 2>/dev/null) \
            || attuale=""
        if [[ -n $attuale && $attuale == "$precedente" ]] \
            && (($(identify -format '%k' "$foto") > 1)); then
            break
        fi
        if (($(_adesso_ms) > fine)); then
            _scaduto "la finestra $id non ha smesso di cambiare o è rimasta vuota"
            return 1
        fi
        precedente=$attuale
        sleep 0.05
    done
    cp "$foto" "$file" || return 1
    echo "Fotografia: $file ($(identify -format '%wx%h' "$file"))"
}

# bordo ID: the window manager's frame around the window ID, its title bar included.
bordo() {
    local finestra=$1 radice padre
    radice=$(xwininfo -root | awk '/Window id:/ { print $4 }')
    while padre=$(xwininfo -tree -id "$finestra" 2>/dev/null | awk '/Parent window id:/ { print $4 }') \
        && [[ -n $padre ]] && (($(printf '%d' "$padre") != $(printf '%d' "$radice"))); do
        finestra=$padre
    done
    echo "$finestra"
}

# casella TITLE_REGEX FILE: the box with that title, once active, pictured with its frame
# into FILE of the current scale's folder.
casella() {
    local id
    id=$(attendi_finestra "$1") || fallito "la finestra /$1/ non è comparsa"
    attendi_titolo_attivo "$1" >/dev/null || fallito "la finestra /$1/ non è diventata attiva"
    fotografa "$(bordo "$id")" "$cartella/$2" || fallito "fotografia di /$1/"
}

# guarda KEYS TITLE_REGEX FILE: the box that KEYS open, pictured, then closed by Escape
# back to the main window, whose title the caller holds in $regex.
guarda() {
    tasti "$1"
    casella "$2" "$3"
    tasti Escape
    attendi_titolo_attivo "$regex" >/dev/null || fallito "Esc non ha chiuso /$2/"
}

# installa_con_amici: the program as first installed, with nothing left by an earlier run
# (a recovery journal, a note), and a recorded default list, so the pictures show
# contacts as a person keeps them.
installa_con_amici() {
    rm -rf "$tmp/Velmora" "$tmp/casa"
    installa "$build" || fallito "installazione"
    mkdir -p "$tmp/Velmora/Elenchi"
    printf '%s\r\n' "Bianchi Carla 06 5551234" "Esposito Gennaro 081 7654321" \
        "Ferrari Luca 333 9876543" "Niccol"$'\xf2'" Rossi 347 1234567" "Romano Giulia 02 4455667" \
        "Russo Mattia 349 1122334" "Verdi Chiara 055 2233445" >"$amici"
}

# spegni: the program, the window manager and the screen end, for a run at another size.
spegni() {
    _termina "$VELMORA_PID"
    _termina "$OPENBOX_PID"
    _termina "$XVFB_PID"
    VELMORA_PID="" OPENBOX_PID="" XVFB_PID=""
}

principale() {
    local regex='^Velmora - \[Amici\.lst\]$' cornice pid rc
    installa_con_amici
    profilo "File1=$amici" "" "" >"$ini"
    avvia_schermo 1024x768x24 || fallito "display privato"
    avvia_velmora "$tmp/Velmora/velmora"
    cornice=$(attendi_finestra "$regex") || fallito "la finestra principale non è comparsa"
    xdotool windowactivate --sync "$cornice" || fallito "xdotool windowactivate"
    attendi_titolo_attivo "$regex" >/dev/null || fallito "la finestra principale non è diventata attiva"
    fotografa "$cornice" "$uscita" || fallito "fotografia della finestra principale"
    pid=$VELMORA_PID
    tasti ctrl+w
    attendi_fine "$pid"
    rc=$?
    ((rc == 124)) && fallito "Ctrl+W non ha chiuso il programma"
    ((rc == 0)) || fallito "il programma è terminato con il codice $rc"
    spegni
}

contatto="Alessandrini Bartolomeo, Studio legale Alessandrini e Associati, via Giuseppe Garibaldi 2, 10122 Torino, tel 011 5628947"
scaduto="Rinnovare l'abbonamento annuale del treno Torino-Milano allo sportello della stazione di Porta Nuova con la tessera blu."
messaggio="Richiamare l'avvocato Alessandrini per la firma del contratto d'affitto di via Garibaldi 112, prima che chiuda lo studio"

# scala FACTOR SCREEN: the boxes at that scale, on a screen of that size, into
# BOXES_DIR/scalaFACTOR.
scala() {
    local fattore=$1 schermo=$2 adesso promemoria regex cornice id
    cartella="$caselle/scala$fattore"
    mkdir -p "$cartella" || fallito "impossibile creare $cartella"
    installa_con_amici
    # One reminder expired yesterday, announced at start; the same message due in each of
    # the next two minutes. The timer ticks first a minute after the start-up box is
    # answered, in the one or the other minute, and shows the alert.
    adesso=$(date +%s)
    promemoria="$(date -d yesterday +%d/%m/%Y) 9.30=$scaduto"
    promemoria+=$'\n'"$(date -d "@$((adesso + 60))" +'%d/%m/%Y %-H.%M')=$messaggio"
    promemoria+=$'\n'"$(date -d "@$((adesso + 120))" +'%d/%m/%Y %-H.%M')=$messaggio"
    profilo "File1=$amici" "$promemoria" "" >"$ini"
    avvia_schermo "${schermo}x24" || fallito "display privato"
    QT_SCALE_FACTOR=$fattore avvia_velmora "$tmp/Velmora/velmora"

    casella '^Avviso di scadenza promemoria$' avviso_di_scadenza_promemoria.png
    tasti Return
    regex='^Velmora - 2 promemoria in esecuzione - \[Amici\.lst\]$'
    cornice=$(attendi_finestra "$regex") || fallito "la finestra principale non è comparsa"
    xdotool windowactivate --sync "$cornice" || fallito "xdotool windowactivate"
    attendi_titolo_attivo "$regex" >/dev/null || fallito "la finestra principale non è diventata attiva"

    # While the alert's minute comes, the other boxes.
    tasti ctrl+n
    attendi_titolo_attivo '^Nuovo contatto$' >/dev/null || fallito "Ctrl+N non ha aperto «Nuovo contatto»"
    scrivi "$contatto"
    casella '^Nuovo contatto$' nuovo_contatto.png
    tasti Return
    attendi_titolo_attivo "$regex" >/dev/null || fallito "Invio non ha chiuso «Nuovo contatto»"
    guarda F2 '^Modifica contatto$' modifica_contatto.png
    guarda ctrl+t '^Trova contatto$' trova_contatto.png
    guarda ctrl+shift+t '^Trova in più elenchi$' trova_in_piu_elenchi.png
    guarda ctrl+g '^Gestione promemoria$' gestione_promemoria.png

    id=$(attendi_finestra '^Promemoria$' 150) || fallito "l'avviso «Promemoria» non è comparso"
    xdotool windowactivate --sync "$id" >/dev/null 2>&1
    casella '^Promemoria$' promemoria.png
    spegni
}

[[ $uscita == - ]] || principale
if [[ -n $caselle ]]; then
    scala 1 1280x800
    scala 2 2560x1600
fi

#!/usr/bin/env bash
# Picture of the main window just after start-up, as a desktop would show it.
# Use: screenshot.sh BUILD_DIR OUT.png
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

fallito() {
    echo "ERRORE: $*" >&2
    exit 1
}

if (($# != 2)); then
    echo "Uso: $0 BUILD_DIR OUT.png" >&2
    exit 2
fi
build=$1
uscita=$2
# The program runs from /, the picture goes where the caller meant.
[[ $uscita == /* ]] || uscita="$PWD/$uscita"

controlla_strumenti || fallito "strumenti mancanti"
prepara || fallito "impossibile creare la cartella temporanea"
installa "$build" || fallito "installazione"
# A recorded default list, so the picture shows contacts as a person keeps them.
amici="$tmp/Velmora/Elenchi/Amici.lst"
mkdir -p "$tmp/Velmora/Elenchi"
printf '%s\r\n' "Bianchi Carla 06 5551234" "Esposito Gennaro 081 7654321" \
    "Ferrari Luca 333 9876543" "Niccol"$'\xf2'" Rossi 347 1234567" "Romano Giulia 02 4455667" \
    "Russo Mattia 349 1122334" "Verdi Chiara 055 2233445" >"$amici"
printf '[Elenchi]\r\nFile1=%s\r\n' "$amici" >"$tmp/Velmora/velmora.ini"
avvia_schermo 1024x768x24 || fallito "display privato"
avvia_velmora

regex='^Velmora - \[Amici\.lst\]$'
cornice=$(attendi_finestra "$regex") || fallito "la finestra principale non è comparsa"
xdotool windowactivate --sync "$cornice" || fallito "xdotool windowactivate"
attendi_titolo_attivo "$regex" >/dev/null || fallito "la finestra principale non è diventata attiva"

# Mapped is not painted: take pictures until two in a row are the same and the
# window is more than one flat colour.
impronta() { import -window "$cornice" "$1" 2>/dev/null && identify -format '%#' "$1" 2>/dev/null; }
foto="$tmp/foto.png"
fine=$(($(_adesso_ms) + E2E_ATTESA * 1000))
precedente=""
while :; do
    attuale=$(impronta "$foto") || attuale=""
    if [[ -n $attuale && $attuale == "$precedente" ]] \
        && (($(identify -format '%k' "$foto") > 1)); then
        break
    fi
    if (($(_adesso_ms) > fine)); then
        _scaduto "la finestra $cornice non ha smesso di cambiare o è rimasta vuota"
        fallito "fotografia della finestra"
    fi
    precedente=$attuale
    sleep 0.05
done
cp "$foto" "$uscita" || fallito "impossibile scrivere $uscita"
echo "Fotografia: $uscita ($(identify -format '%wx%h' "$uscita"))"

pid=$VELMORA_PID
xdotool key --clearmodifiers ctrl+w || fallito "xdotool key ctrl+w"
attendi_fine "$pid"
rc=$?
((rc == 124)) && fallito "Ctrl+W non ha chiuso il programma"
((rc == 0)) || fallito "il programma è terminato con il codice $rc"

#!/usr/bin/env bash
# Today's note: Ctrl+A, two lines, Alt+S writes Appunti/<ddmmmyy>.txt; the note is
# then reopened from File › Appunti recenti and closed with Escape.
# Use: appunti.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"
cornice='^Velmora - \[NuovoElenco1\.lst\]$'
avvia_e_attendi "$cornice"

oggi=$(nome_del_giorno)
nota="$tmp/Velmora/Appunti/$oggi"
pad="^Blocco Appunti - ${oggi//./\\.}\$"
tasti ctrl+a
titolo=$(attendi_titolo_attivo '^Blocco Appunti - ') || fallito "Ctrl+A non ha aperto il blocco appunti"
if [[ $(nome_del_giorno) != "$oggi" ]]; then
    echo "Mezzanotte è passata durante la prova: il nome atteso non è più certo" >&2
    echo "0 passed, 0 failed, 1 skipped"
    exit 77
fi
[[ $titolo =~ $pad ]] || fallito "Ctrl+A ha aperto «$titolo» invece di «Blocco Appunti - $oggi»"
attendi_oggetto "$pad" label "$nota" >/dev/null || fallito "il blocco appunti non mostra il percorso $nota"
attendi_oggetto "$pad" text "*" "" F >/dev/null || fallito "il testo del blocco non è vuoto o non ha il fuoco"
scrivi "Telefonare a Niccolò"
tasti Return
scrivi "Comprare il caffè"
attendi_oggetto "$pad" text "*" $'Telefonare a Niccolò\nComprare il caffè' F >/dev/null \
    || fallito "il blocco appunti non contiene le due righe scritte"
tasti alt+s
attendi_titolo_attivo "$cornice" >/dev/null || fallito "Alt+S non ha chiuso il blocco appunti"

# Windows-1252, CR LF, a line break added after the last line.
printf 'Telefonare a Niccol\xf2\r\nComprare il caff\xe8\r\n' >"$tmp/nota.attesa"
attendi_contenuto "$nota" "$tmp/nota.attesa" || fallito "Appunti/$oggi non ha i byte attesi"
# The recent notes are recorded as they change.
profilo "" "" "$nota" >"$tmp/ini.atteso"
attendi_contenuto "$tmp/Velmora/velmora.ini" "$tmp/ini.atteso" \
    || fallito "velmora.ini non registra la nota come File1 di [Recenti]"

apri_menu_file "$cornice"
tasti r
attendi_oggetto "$cornice" "menu item" "1 $nota" "*" FV >/dev/null \
    || fallito "Appunti recenti non mostra «1 $nota» evidenziato"
tasti Return
attendi_titolo_attivo "$pad" >/dev/null || fallito "la voce recente non ha aperto il blocco appunti"
attendi_oggetto "$pad" label "$nota" >/dev/null || fallito "il blocco riaperto non è di $nota"
attendi_oggetto "$pad" text "*" $'Telefonare a Niccolò\nComprare il caffè\n' F >/dev/null \
    || fallito "il blocco riaperto non mostra il testo salvato"
# Nothing changed: Escape closes without a question.
tasti Escape
attendi_titolo_attivo "$cornice" >/dev/null || fallito "Esc non ha chiuso il blocco appunti"

tasti ctrl+w
attendi_uscita
stessi_byte "$tmp/nota.attesa" "$nota" "la nota è cambiata"
stessi_byte "$tmp/ini.atteso" "$tmp/Velmora/velmora.ini" "velmora.ini non ha il contenuto atteso all'uscita"
altri=$(find "$tmp/Velmora/Appunti" -mindepth 1 ! -name "$oggi")
[[ -z $altri ]] || fallito "in Appunti/ ci sono altri file: $altri"

concludi

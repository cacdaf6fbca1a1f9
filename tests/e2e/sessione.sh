#!/usr/bin/env bash
# The program under a session manager. A checkpoint in the middle of the session (save,
# no shutdown) leaves it running. The logout (save with shutdown, then die) ends it with
# 0 and no question about the unsaved contact: velmora.ini is written at the end and the
# list's recovery journal is kept.
# Use: sessione.sh BUILD_DIR
set -u -o pipefail

qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=comune.sh
source "$qui/comune.sh"

prepara_scenario "$@"
gestore="$1/tests/e2e/gestore_sessione"
[[ -x $gestore ]] || fallito "manca $gestore"
cartella="$tmp/Velmora"
cornice='^Velmora - \[NuovoElenco1\.lst\]$'
registro="$tmp/sessione.log"
# The session manager is not one of the processes comune.sh ends.
sessione=""
fine_prova() {
    [[ $BASHPID == "$$" ]] && _termina "$sessione"
    pulizia
}
trap fine_prova EXIT

# attendi_passo STEP: waits until the session manager has written that line.
attendi_passo() {
    local fine
    fine=$(($(_adesso_ms) + E2E_ATTESA * 1000))
    until grep -qx "$1" "$registro" 2>/dev/null; do
        if (($(_adesso_ms) > fine)); then
            _scaduto "il gestore di sessione non ha scritto «$1» entro $E2E_ATTESA s"
            cat "$registro" >&2
            return 1
        fi
        sleep 0.05
    done
}

"$gestore" "$tmp/indirizzo" >"$registro" 2>&1 &
sessione=$!
attendi_file "$tmp/indirizzo" || fallito "il gestore di sessione non ha scritto il suo indirizzo"
SESSION_MANAGER=$(<"$tmp/indirizzo")
export SESSION_MANAGER
avvia_e_attendi "$cornice"
unset SESSION_MANAGER
attendi_passo registrato || fallito "il programma non si è registrato presso il gestore di sessione"
attendi_passo salvato || fallito "il programma non ha finito il salvataggio a metà sessione"

# The session goes on, and so does the program.
tasti ctrl+n
attendi_titolo_attivo '^Nuovo contatto$' >/dev/null || fallito "dopo il salvataggio Ctrl+N non ha aperto «Nuovo contatto»"
attendi_oggetto '^Nuovo contatto$' text "*" "" F >/dev/null || fallito "la casella del contatto non ha il fuoco"
scrivi "Rossi 347"
attendi_oggetto '^Nuovo contatto$' text "*" "Rossi 347" F >/dev/null || fallito "il contatto non è stato scritto"
tasti Return
attendi_oggetto "$cornice" "list item" "Rossi 347" >/dev/null || fallito "il contatto non è nell'elenco"

# The logout. What the end writes, and only the end, shows that it ran.
rm -- "$cartella/velmora.ini" || fallito "impossibile togliere velmora.ini"
kill -USR1 "$sessione" || fallito "impossibile chiedere la chiusura della sessione"
attendi_passo "salvato per la chiusura" || fallito "il programma non ha finito il salvataggio della chiusura"
attendi_uscita
attendi_passo uscito || fallito "il gestore di sessione non ha visto il programma uscire"
{
    printf '[Recenti]\r\n'
    for ((k = 1; k <= 16; k++)); do printf 'File%d=\r\n' "$k"; done
} >"$tmp/ini.atteso"
stessi_byte "$tmp/ini.atteso" "$cartella/velmora.ini" "alla chiusura della sessione velmora.ini non è stato scritto"
giornali=$(find "$cartella/Ripristino" -name '*.giornale' 2>/dev/null | wc -l)
((giornali == 1)) || fallito "alla chiusura della sessione i giornali in Ripristino/ sono $giornali invece di 1"

concludi

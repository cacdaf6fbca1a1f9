# shellcheck shell=bash
# Helpers shared by the end-to-end scripts: a private X display with a real
# window manager, the installed program, and waits that always end.
# Sourced, not run: the functions use the caller's shell so that `wait` can
# collect the program's exit code.

_qui_comune=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Seconds every wait allows unless the caller asks otherwise.
E2E_ATTESA=${E2E_ATTESA:-20}

tmp=""
XVFB_PID=""
OPENBOX_PID=""
VELMORA_PID=""
VELMORA_LOG=""
# Private D-Bus session with the accessibility bus, when a script reads the screen.
SESSIONE_PID=""
SESSIONE_BUS=""
LANCIATORE_PID=""
ACCESSIBILE_BUS=""
E2E_PYTHON=""
# The test's own notification service, and another program's window that has the focus.
NOTIFICHE_PID=""
ALTRO_PID=""
# Folders a script made read-only; cleanup gives them back their rights.
BLOCCATE=()

# Milliseconds since the epoch; EPOCHREALTIME's decimal point follows the
# locale, so keep the digits only.
_adesso_ms() {
    local t=${EPOCHREALTIME//[!0-9]/}
    echo $((t / 1000))
}

# What a failed wait prints, so that the log alone tells what was on screen.
_diagnosi() {
    {
        echo "--- finestre con un titolo (xdotool search --name . getwindowname %@):"
        if [[ -n ${DISPLAY:-} ]]; then
            xdotool search --name . getwindowname %@ 2>&1
            echo "--- finestra attiva:"
            xdotool getactivewindow getwindowname 2>&1
        else
            echo "(nessun display)"
        fi
        if [[ -n $VELMORA_LOG && -s $VELMORA_LOG ]]; then
            echo "--- uscita del programma (ultime righe):"
            tail -n 40 "$VELMORA_LOG"
        fi
        echo "---"
    } >&2
}

# True while PID runs; a zombie not yet collected counts as ended.
_vivo() {
    local linea
    kill -0 "$1" 2>/dev/null || return 1
    read -r linea <"/proc/$1/stat" 2>/dev/null || return 1
    linea=${linea##*) }
    [[ ${linea:0:1} != Z ]]
}

# A wait for the program's windows is pointless once the program has ended.
_programma_finito() {
    [[ -n $VELMORA_PID ]] && ! _vivo "$VELMORA_PID" || return 1
    echo "Il programma (pid $VELMORA_PID) è terminato mentre lo si attendeva" >&2
    _diagnosi
}

_scaduto() {
    echo "TEMPO SCADUTO: $*" >&2
    _diagnosi
}

# Needed tools; a missing one is reported, not mistaken for a fault of the program.
controlla_strumenti() {
    local mancanti=() s
    for s in Xvfb openbox xdotool xprop import identify cmake; do
        command -v "$s" >/dev/null 2>&1 || mancanti+=("$s")
    done
    if ((${#mancanti[@]})); then
        echo "Strumenti mancanti: ${mancanti[*]}" >&2
        return 1
    fi
}

# Ends whatever these scripts started, each by its own id, and removes the
# temporary folder (kept when E2E_TIENI is set, to look at it afterwards).
_termina() {
    local pid=$1 i
    [[ -n $pid ]] || return 0
    _vivo "$pid" || { wait "$pid" 2>/dev/null; return 0; }
    kill -TERM "$pid" 2>/dev/null
    # _vivo, not kill -0: a process that is not our child stays a zombie until
    # init collects it.
    for ((i = 0; i < 40; i++)); do
        _vivo "$pid" || break
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

pulizia() {
    # A subshell (the watchdog, a $(...)) can still run the inherited trap if a
    # signal arrives early; only the script's own shell owns these processes.
    [[ $BASHPID == "$$" ]] || return 0
    local registro=""
    _termina "$VELMORA_PID"
    _termina "$ALTRO_PID"
    _termina "$NOTIFICHE_PID"
    # The registry is started by the accessibility bus, not by us: ask its id first.
    [[ -n $ACCESSIBILE_BUS ]] \
        && registro=$("$E2E_PYTHON" "$_qui_comune/accessibile.py" registro "$ACCESSIBILE_BUS" 2>/dev/null)
    _termina "$LANCIATORE_PID"
    [[ $registro =~ ^[0-9]+$ ]] && _termina "$registro"
    _termina "$SESSIONE_PID"
    _termina "$OPENBOX_PID"
    _termina "$XVFB_PID"
    VELMORA_PID="" ALTRO_PID="" NOTIFICHE_PID="" LANCIATORE_PID="" SESSIONE_PID="" OPENBOX_PID="" XVFB_PID=""
    sblocca_cartelle
    if [[ -n $tmp && -d $tmp ]]; then
        if [[ -n ${E2E_TIENI:-} ]]; then
            echo "Cartella temporanea conservata: $tmp" >&2
        else
            rm -rf -- "$tmp"
        fi
    fi
}

# Temporary folder and the cleanup trap; call first.
prepara() {
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/velmora-e2e.XXXXXX") || return 1
    trap pulizia EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

# Installs the program of BUILD_DIR into $tmp/Velmora, as a user would get it.
installa() {
    local build=$1
    if [[ ! -f $build/cmake_install.cmake ]]; then
        echo "$build non è una cartella di compilazione configurata" >&2
        return 1
    fi
    if ! cmake --install "$build" --prefix "$tmp/Velmora" >"$tmp/installa.log" 2>&1; then
        cat "$tmp/installa.log" >&2
        echo "cmake --install $build non è riuscito" >&2
        return 1
    fi
    if [[ ! -x $tmp/Velmora/velmora ]]; then
        echo "Dopo l'installazione manca $tmp/Velmora/velmora" >&2
        return 1
    fi
}

# Private Xvfb (first free display number, chosen by Xvfb itself) with openbox
# on it, so focus and activation behave as on a desktop.
avvia_schermo() {
    local schermo=${1:-1024x768x24} fine numero=""
    Xvfb -displayfd 3 -screen 0 "$schermo" -nolisten tcp \
        3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
    XVFB_PID=$!
    fine=$(($(_adesso_ms) + E2E_ATTESA * 1000))
    # Xvfb writes the number and a newline once it accepts clients.
    until [[ $(wc -l 2>/dev/null <"$tmp/display") -ge 1 ]] && numero=$(<"$tmp/display") \
        && [[ $numero =~ ^[0-9]+$ ]]; do
        if ! kill -0 "$XVFB_PID" 2>/dev/null; then
            cat "$tmp/xvfb.log" >&2
            echo "Xvfb è terminato prima di aprire un display" >&2
            return 1
        fi
        if (($(_adesso_ms) > fine)); then
            _scaduto "Xvfb non ha aperto un display entro $E2E_ATTESA s"
            return 1
        fi
        sleep 0.05
    done
    export DISPLAY=":$numero"
    # Now and then a client is refused for a moment after the number came: the display is
    # asked until it answers, before the window manager depends on it.
    until xprop -root >/dev/null 2>&1; do
        if ! kill -0 "$XVFB_PID" 2>/dev/null || (($(_adesso_ms) > fine)); then
            cat "$tmp/xvfb.log" >&2
            echo "il display :$numero di Xvfb non risponde" >&2
            return 1
        fi
        sleep 0.05
    done

    # Default openbox configuration, not the one of whoever runs the test.
    mkdir -p "$tmp/config"
    local tentativi=3
    XDG_CONFIG_HOME="$tmp/config" openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
    OPENBOX_PID=$!
    fine=$(($(_adesso_ms) + E2E_ATTESA * 1000))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if ! kill -0 "$OPENBOX_PID" 2>/dev/null; then
            wait "$OPENBOX_PID" 2>/dev/null
            cat "$tmp/openbox.log" >&2
            # Refused the display as above: started again, a few times.
            if ((--tentativi > 0)) && grep -q "Failed to open the display" "$tmp/openbox.log"; then
                sleep 0.2
                XDG_CONFIG_HOME="$tmp/config" openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
                OPENBOX_PID=$!
                continue
            fi
            echo "openbox è terminato subito" >&2
            return 1
        fi
        if (($(_adesso_ms) > fine)); then
            _scaduto "openbox non è diventato il gestore delle finestre entro $E2E_ATTESA s"
            return 1
        fi
        sleep 0.05
    done
}

# The environment the program runs in: X through the private Xvfb, a home of its own.
ambiente_programma() {
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb HOME="$tmp/casa" XDG_CONFIG_HOME="$tmp/casa/.config"
    mkdir -p "$tmp/casa"
}

# avvia_velmora [PROGRAM [LOG]]: starts the installed program (or PROGRAM, the one of
# another program folder) in the background from /, since it must find its own folder
# by itself. Its output goes to $VELMORA_LOG, $tmp/velmora.log unless LOG is given.
avvia_velmora() {
    local programma=${1:-$tmp/Velmora/velmora}
    VELMORA_LOG=${2:-$tmp/velmora.log}
    (
        cd / || exit 127
        ambiente_programma
        if [[ -n $SESSIONE_BUS ]]; then
            export DBUS_SESSION_BUS_ADDRESS=$SESSIONE_BUS XDG_RUNTIME_DIR="$tmp/run" \
                QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
        fi
        # Another computer: the program reads this machine id from /etc/machine-id, made
        # another one in a mount namespace of its own.
        if [[ -n ${ID_MACCHINA:-} ]]; then
            printf '%s\n' "$ID_MACCHINA" >"$tmp/machine-id.$ID_MACCHINA"
            exec unshare -m sh -c 'mount --bind "$1" /etc/machine-id && exec "$2"' sh \
                "$tmp/machine-id.$ID_MACCHINA" "$programma"
        fi
        exec "$programma"
    ) >"$VELMORA_LOG" 2>&1 &
    VELMORA_PID=$!
}

# attendi_finestra REGEX [timeout]: prints the id of a visible window whose
# title matches REGEX (extended, case-sensitive, unlike xdotool's own match).
attendi_finestra() {
    local regex=$1 limite=${2:-$E2E_ATTESA} fine id cerca=$1
    # Under a UTF-8 locale Qt writes a title's UTF-8 bytes into WM_NAME as Latin-1, where
    # xdotool looks too: a title with accents is looked for among all the named windows.
    [[ $regex == *[![:ascii:]]* ]] && cerca=.
    fine=$(($(_adesso_ms) + limite * 1000))
    while :; do
        for id in $(xdotool search --onlyvisible --name "$cerca" 2>/dev/null); do
            if [[ $(xdotool getwindowname "$id" 2>/dev/null) =~ $regex ]]; then
                echo "$id"
                return 0
            fi
        done
        _programma_finito && return 1
        if (($(_adesso_ms) > fine)); then
            _scaduto "nessuna finestra con il titolo /$regex/ entro $limite s"
            return 1
        fi
        sleep 0.05
    done
}

# attendi_finestra_di PID TITLE_REGEX: waits for a visible window of that process with
# that title (two folders show the same one); prints its id.
attendi_finestra_di() {
    local fine id
    fine=$(($(_adesso_ms) + E2E_ATTESA * 1000))
    until id=$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n 1) && [[ -n $id ]]; do
        _programma_finito && return 1
        if (($(_adesso_ms) > fine)); then
            _scaduto "nessuna finestra /$2/ del processo $1 entro $E2E_ATTESA s"
            return 1
        fi
        sleep 0.05
    done
    echo "$id"
}

# attendi_titolo_attivo REGEX [timeout]: waits until the active window's title
# matches REGEX; prints the title.
attendi_titolo_attivo() {
    local regex=$1 limite=${2:-$E2E_ATTESA} fine titolo
    fine=$(($(_adesso_ms) + limite * 1000))
    while :; do
        titolo=$(xdotool getactivewindow getwindowname 2>/dev/null)
        if [[ -n $titolo && $titolo =~ $regex ]]; then
            echo "$titolo"
            return 0
        fi
        _programma_finito && return 1
        if (($(_adesso_ms) > fine)); then
            _scaduto "la finestra attiva non ha il titolo /$regex/ entro $limite s (è «$titolo»)"
            return 1
        fi
        sleep 0.05
    done
}

# attendi_fine PID [timeout]: waits for a background child of this shell and
# returns its exit code. A watchdog ends it on timeout; then 124 is returned.
attendi_fine() {
    local pid=$1 limite=${2:-$E2E_ATTESA} guardiano rc
    (
        trap - EXIT INT TERM
        fine=$(($(_adesso_ms) + limite * 1000))
        while kill -0 "$pid" 2>/dev/null; do
            if (($(_adesso_ms) > fine)); then
                _scaduto "il processo $pid non è terminato entro $limite s"
                _termina "$pid"
                exit 1
            fi
            sleep 0.05
        done
        exit 0
    ) &
    guardiano=$!
    wait "$pid"
    rc=$?
    [[ $pid == "$VELMORA_PID" ]] && VELMORA_PID=""
    # The watchdog notices the end within one poll; its status says who ended it.
    wait "$guardiano" || return 124
    return "$rc"
}

# attendi_file PATH [timeout]
attendi_file() {
    local percorso=$1 limite=${2:-$E2E_ATTESA} fine
    fine=$(($(_adesso_ms) + limite * 1000))
    until [[ -e $percorso ]]; do
        if (($(_adesso_ms) > fine)); then
            _scaduto "il file $percorso non è comparso entro $limite s"
            return 1
        fi
        sleep 0.05
    done
}

# The Italian keyboard has à è ì ò ù on keys of their own, so xdotool types them
# as a user would, without remapping a spare key code while the program reads.
tastiera_italiana() {
    setxkbmap -layout it || {
        echo "setxkbmap -layout it non è riuscito" >&2
        return 1
    }
}

_lanciatore() {
    local p
    for p in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher \
        /usr/lib/at-spi2/at-spi-bus-launcher; do
        [[ -x $p ]] && echo "$p" && return 0
    done
    return 1
}

# What reading the screen needs: setxkbmap, a D-Bus daemon, the AT-SPI bus launcher
# and a Python with the GObject bindings, gi (the system one; a pyenv shim may lack them).
controlla_accessibilita() {
    local mancanti=() p
    command -v setxkbmap >/dev/null 2>&1 || mancanti+=(setxkbmap)
    command -v dbus-daemon >/dev/null 2>&1 || mancanti+=(dbus-daemon)
    _lanciatore >/dev/null || mancanti+=(at-spi-bus-launcher)
    for p in python3 /usr/bin/python3; do
        if "$p" -c 'from gi.repository import Gio, GLib' >/dev/null 2>&1; then
            E2E_PYTHON=$p
            break
        fi
    done
    [[ -n $E2E_PYTHON ]] || mancanti+=("python3 con gi (python3-gi)")
    if ((${#mancanti[@]})); then
        echo "Strumenti mancanti: ${mancanti[*]}" >&2
        return 1
    fi
}

# A private session bus with the accessibility bus of at-spi; the program started
# afterwards shows its widgets there (Qt's AT-SPI bridge). Needs avvia_schermo first.
avvia_accessibilita() {
    local fine
    mkdir -m 700 "$tmp/run" || return 1
    dbus-daemon --session --nofork --address="unix:path=$tmp/run/bus" --print-address=3 \
        3>"$tmp/sessione" >"$tmp/dbus.log" 2>&1 &
    SESSIONE_PID=$!
    fine=$(($(_adesso_ms) + E2E_ATTESA * 1000))
    until [[ $(wc -l 2>/dev/null <"$tmp/sessione") -ge 1 ]]; do
        if ! kill -0 "$SESSIONE_PID" 2>/dev/null; then
            cat "$tmp/dbus.log" >&2
            echo "dbus-daemon è terminato subito" >&2
            return 1
        fi
        if (($(_adesso_ms) > fine)); then
            _scaduto "dbus-daemon non ha aperto il bus di sessione entro $E2E_ATTESA s"
            return 1
        fi
        sleep 0.05
    done
    SESSIONE_BUS=$(head -n 1 "$tmp/sessione")

    DBUS_SESSION_BUS_ADDRESS=$SESSIONE_BUS XDG_RUNTIME_DIR="$tmp/run" HOME="$tmp/casa" \
        "$(_lanciatore)" --launch-immediately >"$tmp/at-spi.log" 2>&1 &
    LANCIATORE_PID=$!
    fine=$(($(_adesso_ms) + E2E_ATTESA * 1000))
    until ACCESSIBILE_BUS=$("$E2E_PYTHON" "$_qui_comune/accessibile.py" indirizzo "$SESSIONE_BUS" \
        2>>"$tmp/at-spi.log") && [[ -n $ACCESSIBILE_BUS ]]; do
        ACCESSIBILE_BUS=""
        if ! kill -0 "$LANCIATORE_PID" 2>/dev/null; then
            cat "$tmp/at-spi.log" >&2
            echo "at-spi-bus-launcher è terminato subito" >&2
            return 1
        fi
        if (($(_adesso_ms) > fine)); then
            _scaduto "il bus dell'accessibilità non è comparso entro $E2E_ATTESA s"
            return 1
        fi
        sleep 0.05
    done
}

# albero [TITLE_REGEX]: the objects on show in the program's windows, one a line:
# depth TAB role TAB name TAB text TAB flags (see accessibile.py). With AMBITO set,
# only the object of that name and what is inside it: AMBITO=Casa.lst for the list
# window of Casa.lst, whatever other list is maximised in the same frame.
albero() {
    [[ -n $VELMORA_PID && -n $ACCESSIBILE_BUS ]] || return 1
    if [[ -z ${AMBITO:-} ]]; then
        "$E2E_PYTHON" "$_qui_comune/accessibile.py" "$ACCESSIBILE_BUS" "$VELMORA_PID" "$@"
        return
    fi
    "$E2E_PYTHON" "$_qui_comune/accessibile.py" "$ACCESSIBILE_BUS" "$VELMORA_PID" "$@" \
        | AMBITO=$(_campo "$AMBITO") awk -F'\t' '
            finito { next }
            dentro && $1 <= d { finito = 1; next }
            dentro { print; next }
            $3 "" == ENVIRON["AMBITO"] "" { dentro = 1; d = $1; print }'
}

# The same escapes as accessibile.py, to compare a field with a plain string.
_campo() {
    local v=$1
    v=${v//\\/\\\\}
    v=${v//$'\t'/\\t}
    v=${v//$'\n'/\\n}
    printf '%s' "$v"
}

# Lines of `albero` whose role, name, text equal the given ones ("*" for any, "~TEXT"
# for any that contains TEXT) and whose flags include all the given letters.
_scegli() {
    local ruolo=$1 nome=$2 testo=$3 segni=$4
    RUOLO=$ruolo NOME=$(_campo "$nome") TESTO=$(_campo "$testo") SEGNI=$segni \
        awk -F'\t' '
            function ha(segni, i) {
                for (i = 1; i <= length(ENVIRON["SEGNI"]); i++)
                    if (index(segni, substr(ENVIRON["SEGNI"], i, 1)) == 0) return 0
                return 1
            }
            function uguale(campo, atteso) {
                if (atteso == "*") return 1
                if (substr(atteso, 1, 1) == "~") return index(campo, substr(atteso, 2)) > 0
                # As strings: "4.40" and "4.4" would be equal as numbers.
                return campo "" == atteso ""
            }
            (ENVIRON["RUOLO"] == "*" || $2 == ENVIRON["RUOLO"]) &&
            uguale($3, ENVIRON["NOME"]) && uguale($4, ENVIRON["TESTO"]) && ha($5) { print; found = 1 }
            END { exit !found }'
}

# attendi_oggetto TITLE_REGEX ROLE NAME [TEXT [FLAGS [timeout]]]: waits until a window
# whose title matches shows such an object ("*" for any name or text, "~TEXT" for
# one that contains TEXT); prints it.
attendi_oggetto() {
    local finestra=$1 ruolo=$2 nome=$3 testo=${4:-*} segni=${5:-} limite=${6:-$E2E_ATTESA}
    local fine righe=""
    fine=$(($(_adesso_ms) + limite * 1000))
    while :; do
        righe=$(albero "$finestra" 2>/dev/null) && _scegli "$ruolo" "$nome" "$testo" "$segni" <<<"$righe" \
            && return 0
        _programma_finito && return 1
        if (($(_adesso_ms) > fine)); then
            _scaduto "nessun oggetto «$ruolo» con nome «$nome», testo «$testo», stato «$segni» nelle finestre /$finestra/ entro $limite s"
            echo "--- oggetti mostrati (profondità, ruolo, nome, testo, stato):" >&2
            albero "$finestra" >&2
            return 1
        fi
        sleep 0.1
    done
}

# attendi_assenza TITLE_REGEX ROLE NAME [timeout]: waits until no such object is on show.
attendi_assenza() {
    local finestra=$1 ruolo=$2 nome=$3 limite=${4:-$E2E_ATTESA} fine righe
    fine=$(($(_adesso_ms) + limite * 1000))
    while :; do
        if righe=$(albero "$finestra" 2>/dev/null); then
            _scegli "$ruolo" "$nome" "*" "" <<<"$righe" >/dev/null || return 0
        fi
        _programma_finito && return 1
        if (($(_adesso_ms) > fine)); then
            _scaduto "l'oggetto «$ruolo» «$nome» è ancora nelle finestre /$finestra/ dopo $limite s"
            albero "$finestra" >&2
            return 1
        fi
        sleep 0.1
    done
}

# nomi TITLE_REGEX ROLE: the names of the objects of that role on show, in order.
nomi() {
    local righe
    righe=$(albero "$1") || return 1
    _scegli "$2" "*" "*" "" <<<"$righe" | cut -f3
}

# attendi_contenuto PATH EXPECTED_FILE [timeout]: waits until PATH holds exactly the
# bytes of EXPECTED_FILE; on timeout shows both.
attendi_contenuto() {
    local percorso=$1 atteso=$2 limite=${3:-$E2E_ATTESA} fine
    fine=$(($(_adesso_ms) + limite * 1000))
    until cmp -s "$atteso" "$percorso"; do
        if (($(_adesso_ms) > fine)); then
            _scaduto "$percorso non ha il contenuto atteso entro $limite s"
            echo "--- atteso:" >&2
            od -c "$atteso" >&2
            echo "--- trovato:" >&2
            if [[ -e $percorso ]]; then od -c "$percorso" >&2; else echo "(il file non esiste)" >&2; fi
            return 1
        fi
        sleep 0.05
    done
}

# The folders of blocca_cartella get their rights back.
sblocca_cartelle() {
    local cartella
    for cartella in "${BLOCCATE[@]}"; do
        chattr -i "$cartella" 2>/dev/null
        chmod -R u+w "$cartella" 2>/dev/null
    done
    BLOCCATE=()
}

# blocca_cartella DIR: the folder, and what is in it, can no longer be changed.
# Root ignores permissions, so for root the folder itself is made immutable.
blocca_cartella() {
    BLOCCATE+=("$1")
    if ((EUID == 0)); then
        chattr +i "$1" || {
            echo "chattr +i $1 non è riuscito (file system senza attributi?)" >&2
            return 1
        }
    else
        chmod -R a-w "$1"
    fi
}

# ---- The usual steps of a scenario script. ----

fallito() {
    echo "FALLITO: $*" >&2
    echo "0 passed, 1 failed"
    exit 1
}

# prepara_scenario BUILD_DIR: the one argument checked (2 when it is missing), tools (77 and "skipped" when one is missing, which is
# not a fault of the program), temporary folder, the program installed, a private
# screen with an Italian keyboard and the accessibility bus. Call it after `source`.
prepara_scenario() {
    if (($# != 1)); then
        echo "Uso: $0 BUILD_DIR" >&2
        exit 2
    fi
    if ! controlla_strumenti || ! controlla_accessibilita; then
        echo "0 passed, 0 failed, 1 skipped"
        exit 77
    fi
    E2E_INIZIO=$(_adesso_ms)
    prepara || fallito "impossibile creare la cartella temporanea"
    installa "$1" || fallito "installazione"
    avvia_schermo 1024x768x24 || fallito "display privato"
    tastiera_italiana || fallito "tastiera italiana"
    avvia_accessibilita || fallito "bus dell'accessibilità"
}

# prepara_elenchi: the program folder's list folder, made before the program first
# starts, in $elenchi.
prepara_elenchi() {
    elenchi="$tmp/Velmora/Elenchi"
    mkdir -p "$elenchi" || fallito "impossibile creare $elenchi"
}

# tasti KEY...: real key presses, whatever modifier xdotool thinks is held.
tasti() {
    xdotool key --clearmodifiers "$@" || fallito "xdotool key $*"
}

# scrivi TEXT: typed key by key.
scrivi() {
    xdotool type --clearmodifiers --delay 15 -- "$1" || fallito "xdotool type «$1»"
}

# avvia_e_attendi TITLE_REGEX: starts the program and waits until its main window,
# with that title, is the active window.
avvia_e_attendi() {
    local id
    avvia_velmora
    id=$(attendi_finestra "$1") || fallito "la finestra principale /$1/ non è comparsa"
    xdotool windowactivate --sync "$id" >/dev/null 2>&1 \
        || fallito "xdotool windowactivate non è riuscito sulla finestra $id"
    attendi_titolo_attivo "$1" >/dev/null || fallito "la finestra principale non è diventata attiva"
}

# attendi_uscita: waits for the program, which must end with code 0.
attendi_uscita() {
    local pid=$VELMORA_PID rc
    attendi_fine "$pid"
    rc=$?
    ((rc == 124)) && fallito "il programma non è terminato"
    if ((rc != 0)); then
        tail -n 40 "$VELMORA_LOG" >&2
        fallito "il programma è terminato con il codice $rc invece di 0"
    fi
}

# blocco FOLDER: the lock file of this computer's copy on the program folder.
blocco() {
    local id
    id=$(tr -dc '0-9a-f' </etc/machine-id 2>/dev/null || tr -dc '0-9a-f' </var/lib/dbus/machine-id)
    echo "$1/velmora-${id:0:32}.lock"
}

# stessi_byte EXPECTED_FILE PATH WHAT: PATH must hold exactly the expected bytes.
stessi_byte() {
    if ! cmp -s "$1" "$2"; then
        echo "--- atteso:" >&2
        od -c "$1" >&2
        echo "--- trovato:" >&2
        if [[ -e $2 ]]; then od -c "$2" >&2; else echo "(il file $2 non esiste)" >&2; fi
        fallito "$3"
    fi
}

# The profile of a program with nothing recorded, after the given [Recenti] File1 and
# with the given lines under [Elenchi] and [Promemoria] (each line without CR LF).
# profilo ELENCHI_LINES PROMEMORIA_LINES RECENT1: arguments are newline-separated lists.
# Not `read`: bash drops a line that ends inside a byte sequence invalid in UTF-8.
# The file name of today's note, with the Italian month abbreviation: 16dic26.txt.
nome_del_giorno() {
    local mesi=(gen feb mar apr mag giu lug ago set ott nov dic) g m a
    read -r g m a < <(date +'%d %m %y')
    echo "$g${mesi[10#$m - 1]}$a.txt"
}

profilo() {
    local k
    printf '[Elenchi]\r\n'
    [[ -n $1 ]] && printf '%s\r\n' "${1//$'\n'/$'\r\n'}"
    printf '[Promemoria]\r\n'
    [[ -n $2 ]] && printf '%s\r\n' "${2//$'\n'/$'\r\n'}"
    printf '[Recenti]\r\nFile1=%s\r\n' "$3"
    for ((k = 2; k <= 16; k++)); do printf 'File%d=\r\n' "$k"; done
}

concludi() {
    local durata=$(($(_adesso_ms) - E2E_INIZIO))
    printf 'Durata: %d.%03d s\n' $((durata / 1000)) $((durata % 1000))
    echo "1 passed, 0 failed"
    exit 0
}

# The highlighted item of the deepest open menu.
_voce_evidenziata() {
    albero "$1" 2>/dev/null | awk -F'\t' '$2 == "menu item" && $5 ~ /F/ && $5 ~ /V/ && $1 >= p { p = $1; v = $3 } END { print v }'
}

# apri_menu_file TITLE_REGEX: opens the "File" menu of the menu bar from the keyboard.
# "File" has no access key: Alt+N opens "Finestra", and Left goes back two menus.
apri_menu_file() {
    local cornice=$1
    tasti alt+n
    attendi_oggetto "$cornice" "menu item" "Sovrapponi" "*" V >/dev/null \
        || fallito "Alt+N non ha aperto il menu Finestra"
    tasti Left
    attendi_oggetto "$cornice" "menu item" "Taglia" "*" V >/dev/null \
        || fallito "Sinistra non ha aperto il menu Modifica"
    tasti Left
    attendi_oggetto "$cornice" "menu item" "Nuovo" "*" FV >/dev/null \
        || fallito "Sinistra non ha aperto il menu File con «Nuovo» evidenziato"
}

# vai_alla_voce TITLE_REGEX ITEM: in the open menu, Down until ITEM is highlighted.
vai_alla_voce() {
    local cornice=$1 voce=$2 attuale prima i fine
    for ((i = 0; i < 20; i++)); do
        attuale=$(_voce_evidenziata "$cornice")
        [[ $attuale == "$voce" ]] && return 0
        tasti Down
        prima=$attuale
        fine=$(($(_adesso_ms) + E2E_ATTESA * 1000))
        while attuale=$(_voce_evidenziata "$cornice") && [[ $attuale == "$prima" ]]; do
            (($(_adesso_ms) > fine)) && fallito "Giù non ha spostato l'evidenziazione da «$prima»"
            sleep 0.05
        done
    done
    albero "$cornice" >&2
    fallito "la voce «$voce» non è mai stata evidenziata nel menu"
}

# ---- What a person sees on a desktop: stacking, attention, the mouse. ----

# attendi_che WHAT COMMAND...: waits until COMMAND succeeds; WHAT names it in the log.
attendi_che() {
    local cosa=$1 fine
    shift
    fine=$(($(_adesso_ms) + E2E_ATTESA * 1000))
    until "$@"; do
        _programma_finito && return 1
        if (($(_adesso_ms) > fine)); then
            _scaduto "$cosa: non avvenuto entro $E2E_ATTESA s"
            return 1
        fi
        sleep 0.05
    done
}

# posto ID: where X shows the window, "x y width height"; nothing when it is not mapped.
posto() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { l = $NF } /Height:/ { h = $NF } /Map State:/ { m = $NF }
        END { if (m == "IsViewable") print x, y, l, h }'
}

# pila: the mapped windows that the window manager stacks, bottom to top, one a line:
# id x y width height pid title (ids in decimal as xdotool gives them; pid 0 when
# the window does not tell it).
pila() {
    local w dove pid
    for w in $(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# //p' | tr -d ','); do
        dove=$(posto "$w")
        [[ -n $dove ]] || continue
        pid=$(xprop -id "$w" _NET_WM_PID 2>/dev/null | sed -n 's/.* = //p')
        echo "$((w)) $dove ${pid:-0} $(xdotool getwindowname "$w" 2>/dev/null)"
    done
}

# in_cima ID: the window is the program's topmost mapped window, and no window stacked
# above it, whoever shows it, covers any part of it.
in_cima() {
    local righe
    righe=$(pila) || return 1
    awk -v id="$1" -v pid="$VELMORA_PID" '
        $1 == id { trovata = 1; x = $2; y = $3; l = $4; h = $5; next }
        trovata && ($6 == pid || ($2 < x + l && x < $2 + $4 && $3 < y + h && y < $3 + $5)) { sotto = 1 }
        END { exit !(trovata && !sotto) }' <<<"$righe"
}

# attendi_davanti TITLE_REGEX: waits for a window with that title and for it to be
# in front (in_cima); prints its id.
attendi_davanti() {
    local id="" trovata="$tmp/davanti"
    # Asked again at every turn: a box of the same title that is just closing may still be
    # mapped when the next one opens.
    _una_davanti() {
        local candidata
        for candidata in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
            [[ $(xdotool getwindowname "$candidata" 2>/dev/null) =~ $1 ]] && in_cima "$candidata" \
                && { echo "$candidata" >"$trovata"; return 0; }
        done
        return 1
    }
    if ! attendi_che "una finestra /$1/ in cima e scoperta" _una_davanti "$1"; then
        echo "--- pila delle finestre dal basso (id x y larghezza altezza pid titolo):" >&2
        pila >&2
        return 1
    fi
    id=$(<"$trovata")
    echo "$id"
}

# urgente ID: the window asks for attention, as task bars see it: the urgency hint of
# its WM_HINTS, or the state that the window manager records on the window's request.
urgente() {
    local segni
    segni=$(xprop -id "$1" -f WM_HINTS 32c ' $0' WM_HINTS 2>/dev/null) || return 1
    segni=${segni##* }
    [[ $segni =~ ^[0-9]+$ ]] && ((segni & 256)) && return 0
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_DEMANDS_ATTENTION
}

# clic TITLE_REGEX ROLE NAME: a click of the mouse in the middle of that object on show.
clic() {
    local riga x y l h
    riga=$(attendi_oggetto "$1" "$2" "$3" "*" V) || return 1
    read -r x y l h < <(head -n 1 <<<"$riga" | cut -f7)
    [[ -n $h ]] || return 1
    xdotool mousemove $((x + l / 2)) $((y + h / 2)) click 1
}

# avvia_notifiche: the desktop's notification service, on the test's session bus, writes
# each notification to $tmp/notifiche (one JSON object a line). Before the program starts.
avvia_notifiche() {
    "$E2E_PYTHON" "$_qui_comune/notifiche.py" "$SESSIONE_BUS" "$tmp/notifiche" 2>"$tmp/notifiche.log" &
    NOTIFICHE_PID=$!
    attendi_file "$tmp/notifiche.pronto" || {
        cat "$tmp/notifiche.log" >&2
        return 1
    }
}

# notificato TITLE TEXT: the service got a notification with that title and text, from
# an application that named itself and gave an icon.
notificato() {
    [[ -s $tmp/notifiche ]] && TITOLO=$1 TESTO=$2 "$E2E_PYTHON" -c '
import json, os, sys
for riga in open(sys.argv[1], encoding="utf-8"):
    n = json.loads(riga)
    if (n["summary"], n["body"]) == (os.environ["TITOLO"], os.environ["TESTO"]) and n["app_name"] \
            and (n["app_icon"] or {"image-path", "image-data", "desktop-entry"} & set(n["hints"])):
        sys.exit(0)
sys.exit(1)' "$tmp/notifiche"
}

# avvia_altro_programma: another program's window over most of the screen, with the focus.
avvia_altro_programma() {
    local id
    xmessage -geometry 1000x700+0+0 -title "Altro programma" "Un altro programma" >/dev/null 2>&1 &
    ALTRO_PID=$!
    id=$(attendi_finestra '^Altro programma$') || return 1
    xdotool windowactivate --sync "$id" >/dev/null 2>&1
    attendi_titolo_attivo '^Altro programma$' >/dev/null
}

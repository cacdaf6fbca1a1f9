# shellcheck shell=bash
# Helpers shared by the end-to-end scripts: a private X display with a real
# window manager, the installed program, and waits that always end.
# Sourced, not run: the functions use the caller's shell so that `wait` can
# collect the program's exit code.

# Seconds every wait allows unless the caller asks otherwise.
E2E_ATTESA=${E2E_ATTESA:-20}

tmp=""
XVFB_PID=""
OPENBOX_PID=""
VELMORA_PID=""
VELMORA_LOG=""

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
    kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null
    for ((i = 0; i < 40; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

pulizia() {
    # A subshell (the watchdog, a $(...)) can still run the inherited trap if a
    # signal arrives early; only the script's own shell owns these processes.
    [[ $BASHPID == "$$" ]] || return 0
    _termina "$VELMORA_PID"
    _termina "$OPENBOX_PID"
    _termina "$XVFB_PID"
    VELMORA_PID="" OPENBOX_PID="" XVFB_PID=""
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

    # Default openbox configuration, not the one of whoever runs the test.
    mkdir -p "$tmp/config"
    XDG_CONFIG_HOME="$tmp/config" openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
    OPENBOX_PID=$!
    fine=$(($(_adesso_ms) + E2E_ATTESA * 1000))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if ! kill -0 "$OPENBOX_PID" 2>/dev/null; then
            cat "$tmp/openbox.log" >&2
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

# Starts the installed program in the background from /, since it must find
# its own folder by itself. Its output goes to $VELMORA_LOG.
avvia_velmora() {
    VELMORA_LOG="$tmp/velmora.log"
    mkdir -p "$tmp/casa"
    (
        cd / || exit 127
        unset WAYLAND_DISPLAY
        export QT_QPA_PLATFORM=xcb HOME="$tmp/casa" XDG_CONFIG_HOME="$tmp/casa/.config"
        exec "$tmp/Velmora/velmora"
    ) >"$VELMORA_LOG" 2>&1 &
    VELMORA_PID=$!
}

# attendi_finestra REGEX [timeout]: prints the id of a visible window whose
# title matches REGEX (extended, case-sensitive, unlike xdotool's own match).
attendi_finestra() {
    local regex=$1 limite=${2:-$E2E_ATTESA} fine id
    fine=$(($(_adesso_ms) + limite * 1000))
    while :; do
        for id in $(xdotool search --onlyvisible --name "$regex" 2>/dev/null); do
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

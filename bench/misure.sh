# shellcheck shell=bash
# Helpers shared by the whole-process comparisons: one timed run with its peak memory,
# and the median, lowest and highest of a set of figures.
# Sourced, not run. The caller calls prepara_misure first.

_misure_tempo=/usr/bin/time

# Microseconds since the epoch; EPOCHREALTIME's decimal point follows the locale, so the
# digits only.
adesso_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }
microsecondi_in_secondi() { printf '%d.%06d' $(($1 / 1000000)) $(($1 % 1000000)); }
_misure_cartella=""
_misure_carico=""
# What una_misura measured last, for the caller.
# shellcheck disable=SC2034
secondi="" kilobyte=""

# prepara_misure DIR: the files of the runs go in DIR, which the caller removes.
prepara_misure() {
    if [[ ! -x $_misure_tempo ]]; then
        echo "Manca $_misure_tempo: installare il pacchetto Debian \"time\"." >&2
        return 1
    fi
    _misure_cartella=$1
    _misure_carico=$(cut -d' ' -f1-3 /proc/loadavg)
}

# una_misura_con_esito MASSIMO COMMAND...: one run; sets `secondi` and `kilobyte`. The
# time is taken here to the millisecond (time(1) gives hundredths only, too coarse for cp
# or grep); the memory (max RSS) comes from time(1). The command's output is kept for
# uscita, its error stream for fase. A run that fails stops the script: a command that
# did not do its work has no time worth showing. MASSIMO is the highest exit status that
# is not a failure: grep -c exits with 1 when it counts no line.
una_misura_con_esito() {
    local massimo=$1 esito=0 inizio fine
    shift
    # As adesso_us, without the subshell, which would be timed too.
    inizio=${EPOCHREALTIME//[!0-9]/}
    "$_misure_tempo" -f '%M' -o "$_misure_cartella/memoria" "$@" \
        >"$_misure_cartella/uscita" 2>"$_misure_cartella/fasi" || esito=$?
    fine=${EPOCHREALTIME//[!0-9]/}
    if ((esito > massimo)); then
        cat "$_misure_cartella/fasi" >&2
        echo "Comando fallito ($esito): $*" >&2
        exit 1
    fi
    # shellcheck disable=SC2034
    secondi=$(microsecondi_in_secondi $((fine - inizio)))
    # shellcheck disable=SC2034
    kilobyte=$(tail -n 1 "$_misure_cartella/memoria")
}
una_misura() { una_misura_con_esito 0 "$@"; }

# What the last run wrote on its output.
uscita() { cat "$_misure_cartella/uscita"; }
# The seconds of one step that the last run of velmora-bench printed as "NOME: SECONDI s".
fase() { sed -n "s/^$1: \([0-9.]*\) s\$/\1/p" "$_misure_cartella/fasi"; }

_ordinati() { printf '%s\n' "$@" | LC_ALL=C sort -g; }
mediana() { _ordinati "$@" | sed -n "$((($# + 1) / 2))p"; }
minimo() { _ordinati "$@" | head -n 1; }
massimo() { _ordinati "$@" | tail -n 1; }

# 1000000 as 1,000,000; kilobytes as MiB; a ratio to two decimals.
migliaia() { sed ':a;s/\B[0-9]\{3\}\>/,&/;ta' <<<"$1"; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
diviso() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# The machine and its load, for the table of bench/README.md.
macchina() {
    local cpu memoria
    cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
    memoria=$(awk '/^MemTotal:/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
    echo "Macchina: $(nproc) CPU ($cpu), $memoria di RAM; carico medio (1, 5, 15 min) all'inizio $_misure_carico, alla fine $(cut -d' ' -f1-3 /proc/loadavg)"
}

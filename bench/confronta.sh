#!/usr/bin/env bash
# Whole-process comparisons, each pair side by side in one run, every figure the median of
# RIPETIZIONI runs (5 unless set) of wall time and peak memory (max RSS):
# - on FILE and on each ALTRO_FILE, `velmora-bench apri` against `LC_ALL=C sort -f -u`,
#   which also orders without regard to case and drops the repeats;
# - on FILE only: `velmora-bench richiama` (the plain reading of the recall, whose yardstick
#   is the real window: finestra_richiamo.sh); `velmora-bench salva` against a durable copy,
#   `cp` then `sync -d` (fdatasync of the copy), both writing next to FILE, as the save
#   writes its file and then fdatasyncs it; `velmora-bench trova` of a text that no line
#   holds (CERCATO, "Verdi Giuseppe" unless set) against `grep -i -F -c`.
# The save and the search are also shown alone, as velmora-bench times them inside its run
# (on its error stream): the time of opening varies between runs by more than a search
# takes. Every run is checked: the same count of contacts, nothing found.
# At the end, the rows of the table of bench/README.md.
# Uso: bench/confronta.sh VELMORA_BENCH FILE [ALTRO_FILE...]
set -euo pipefail
export LC_NUMERIC=C

if (($# < 2)); then
    echo "Uso: $0 VELMORA_BENCH FILE [ALTRO_FILE...]" >&2
    exit 2
fi
qui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=misure.sh
source "$qui/misure.sh"
programma=$1
shift
file=$1
ripetizioni=${RIPETIZIONI:-5}
cercato=${CERCATO:-Verdi Giuseppe}

lavoro=$(mktemp -d)
# The copies go next to the list, on the same disk, as a save over the list would.
uscite=$(mktemp -d "$(dirname "$file")/confronta.XXXXXX")
trap 'rm -rf "$lavoro" "$uscite"' EXIT
prepara_misure "$lavoro"

# The last run wrote exactly this.
controlla_uscita() {
    local attesa=$1 trovata
    trovata=$(uscita)
    if [[ $trovata != "$attesa" ]]; then
        echo "$2 ha scritto \"$trovata\" invece di \"$attesa\"" >&2
        exit 1
    fi
}

riga() { printf '%-36s %10.3f %18.1f\n' "$1" "$2" "$(mib "$3")"; }
riga_fase() { printf '%-36s %10.3f %18s\n' "$1" "$2" "(da $(printf '%.3f' "$3") a $(printf '%.3f' "$4"))"; }
intestazione() { printf '\n%s\n%-36s %10s %18s\n' "$1" "" "tempo (s)" "memoria max (MiB)"; }

# Valid UTF-8 with a byte above ASCII reads as UTF-8, anything else as Windows-1252.
codifica() {
    if LC_ALL=C grep -q -m 1 -P '[\x80-\xFF]' "$1" && iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1; then
        echo UTF-8
    else
        echo Windows-1252
    fi
}

tabella=()
# riga_tabella WHAT TARGET YARDSTICK VELMORA RATIO: one row of the table of bench/README.md.
riga_tabella() { tabella+=("| $1 | $2 | $3 | $4 | $5 |"); }

# One step of Velmora beside its yardstick: Velmora's whole runs, the step alone with its
# lowest and highest, the yardstick, their ratio and the row of the table. The times and
# memories are given as the names of their arrays.
# Uso: passo_accanto COMANDO TEMPI MEMORIE PASSO TEMPI_PASSO METRO TEMPI_METRO MEMORIE_METRO
#      RAPPORTO RIGA OBIETTIVO METRO_IN_TABELLA PASSO_IN_TABELLA
passo_accanto() {
    local -n _tempi=$2 _memorie=$3 _passi=$5 _tempi_metro=$7 _memorie_metro=$8
    local t t0
    riga "$1" "$(mediana "${_tempi[@]}")" "$(mediana "${_memorie[@]}")"
    t=$(mediana "${_passi[@]}")
    riga_fase "$4" "$t" "$(minimo "${_passi[@]}")" "$(massimo "${_passi[@]}")"
    t0=$(mediana "${_tempi_metro[@]}")
    riga "$6" "$t0" "$(mediana "${_memorie_metro[@]}")"
    printf '%-36s %10s\n' "$9" "$(diviso "$t" "$t0")"
    riga_tabella "${10}" "${11}" "${12} $(printf '%.3f' "$t0") s" "${13} $(printf '%.3f' "$t") s" \
        "$(diviso "$t" "$t0")×"
}

echo "Mediana di $ripetizioni esecuzioni per ogni misura."
primo=1
for f in "$@"; do
    righe=$(wc -l <"$f")
    descrizione="$(migliaia "$righe") lines, $(codifica "$f")"
    # Into the page cache: every run reads the file from memory.
    cat "$f" >/dev/null
    contatti="" tv=() mv=() ts=() ms=() tr=() mr=() tsv=() msv=() fsv=() tc=() mc=()
    tvv=() mvv=() fvv=()
    ttv=() mtv=() ftv=() tg=() mg=()
    for ((i = 0; i < ripetizioni; ++i)); do
        # The pages written by the run before go to disk first, so that no run pays for another's.
        sync
        una_misura "$programma" apri "$f"
        tv+=("$secondi") mv+=("$kilobyte")
        [[ -n $contatti ]] || contatti=$(uscita)
        controlla_uscita "$contatti" "velmora-bench apri $f"
        una_misura env LC_ALL=C sort -f -u "$f"
        ts+=("$secondi") ms+=("$kilobyte")
        ((primo)) || continue

        una_misura "$programma" richiama "$f"
        tr+=("$secondi") mr+=("$kilobyte")
        controlla_uscita "$righe" "velmora-bench richiama $f"
        sync
        una_misura "$programma" salva "$f" "$uscite/salvato.lst"
        tsv+=("$secondi") msv+=("$kilobyte") fsv+=("$(fase salvataggio)")
        controlla_uscita "$contatti" "velmora-bench salva $f"
        sync
        una_misura "$programma" salva-versione "$f" "$uscite/versionato.lst"
        tvv+=("$secondi") mvv+=("$kilobyte") fvv+=("$(fase salvataggio)")
        controlla_uscita "$contatti" "velmora-bench salva-versione $f"
        sync
        # shellcheck disable=SC2016 # expanded by sh, from its own arguments
        una_misura sh -c 'cp -- "$1" "$2" && sync -d -- "$2"' copia "$f" "$uscite/copia.lst"
        tc+=("$secondi") mc+=("$kilobyte")
        una_misura "$programma" trova "$f" "$cercato"
        ttv+=("$secondi") mtv+=("$kilobyte") ftv+=("$(fase ricerca)")
        controlla_uscita 0 "velmora-bench trova $f"
        una_misura_con_esito 1 grep -i -F -c -- "$cercato" "$f"
        tg+=("$secondi") mg+=("$kilobyte")
        controlla_uscita 0 "grep -i -F -c"
    done
    if [[ ! $contatti =~ ^[0-9]+$ ]] || ((contatti == 0)); then
        echo "velmora-bench apri non ha letto contatti da $f" >&2
        exit 1
    fi

    printf '\n%s: %s, %.1f MB, %s contatti\n' "$(basename "$f")" "$descrizione" \
        "$(awk -v b="$(stat -c %s "$f")" 'BEGIN { print b / 1e6 }')" "$(migliaia "$contatti")"
    intestazione "Apertura"
    t=$(mediana "${tv[@]}") m=$(mediana "${mv[@]}") t0=$(mediana "${ts[@]}") m0=$(mediana "${ms[@]}")
    riga "velmora-bench apri" "$t" "$m"
    riga "LC_ALL=C sort -f -u" "$t0" "$m0"
    printf '%-36s %10s %18s\n' "velmora / sort" "$(diviso "$t" "$t0")" "$(diviso "$m" "$m0")"
    # Memory against the file's own size too: the goal of a list of a million.
    m_file=$(awk -v m="$m" -v b="$(stat -c %s "$f")" 'BEGIN { printf "%.2f", m * 1024 / b }')
    printf '%-36s %10s %18s\n' "velmora / file" "" "$m_file"
    if ((righe <= 1000000)); then obiettivo="≤ 0.3× time, memory ≤ 2× the file"; else obiettivo="≤ 0.3× time, memory ≤ sort"; fi
    riga_tabella "Opening, $descrizione" "$obiettivo" \
        "\`sort -f -u\` $(printf '%.3f' "$t0") s, $(mib "$m0") MiB" \
        "\`apri\` $(printf '%.3f' "$t") s, $(mib "$m") MiB" \
        "$(diviso "$t" "$t0")× time, $(diviso "$m" "$m0")× memory, ${m_file}× the file"
    if ((!primo)); then
        continue
    fi
    riga "velmora-bench richiama" "$(mediana "${tr[@]}")" "$(mediana "${mr[@]}")"

    # The file saved opens as the same list.
    una_misura "$programma" apri "$uscite/salvato.lst"
    controlla_uscita "$contatti" "velmora-bench apri del file salvato"
    intestazione "Salvataggio, accanto al file"
    passo_accanto "velmora-bench salva" tsv msv "il salvataggio dentro salva" fsv \
        "cp, poi sync -d (fdatasync)" tc mc "salvataggio / copia durevole" \
        "Save, $descrizione" "≤ 1× durable copy" "\`cp\` + \`sync -d\`" "save in \`salva\`"
    intestazione "Salvataggio con la versione sostituita conservata"
    passo_accanto "velmora-bench salva-versione" tvv mvv "il salvataggio dentro salva-versione" \
        fvv "cp, poi sync -d (fdatasync)" tc mc "salvataggio con versione / copia durevole" \
        "Save keeping the version it replaces, $descrizione" "≤ 1.5× durable copy" \
        "\`cp\` + \`sync -d\`" "save in \`salva-versione\`"

    intestazione "Ricerca di \"$cercato\", che nessuna riga contiene"
    passo_accanto "velmora-bench trova" ttv mtv "la ricerca dentro trova" ftv \
        "grep -i -F -c" tg mg "ricerca / grep" \
        "Search, $descrizione" "≤ 0.5× grep" "\`grep -i -F -c\`" "search in \`trova\`"
    primo=0
done

printf '\nRighe per la tabella di bench/README.md:\n'
printf '%s\n' "${tabella[@]}"
macchina

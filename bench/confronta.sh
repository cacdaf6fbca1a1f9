#!/usr/bin/env bash
# Whole-process comparison on one list file: the wall time of `velmora-bench apri` against
# `LC_ALL=C sort -f -u`, which also orders without regard to case and drops the repeats,
# and the peak memory (max RSS) of both. Each figure is the median of RIPETIZIONI runs
# (3 unless set), after one run of each that brings the file into the page cache.
# Uso: bench/confronta.sh VELMORA_BENCH FILE
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "Uso: $0 VELMORA_BENCH FILE" >&2
  exit 2
fi
programma=$1
file=$2
ripetizioni=${RIPETIZIONI:-3}
tempo=/usr/bin/time
if [ ! -x "$tempo" ]; then
  echo "Manca $tempo: installare il pacchetto Debian \"time\"." >&2
  exit 1
fi

misura=$(mktemp)
trap 'rm -f "$misura"' EXIT

# One run of the command, its output thrown away; prints "seconds kilobytes". A failed
# run stops the script: a command that did not do its work has no time worth showing.
una_misura() {
  if ! "$tempo" -f '%e %M' -o "$misura" "$@" >/dev/null; then
    echo "Comando fallito: $*" >&2
    exit 1
  fi
  tail -n 1 "$misura"
}

mediana() { printf '%s\n' "$@" | LC_ALL=C sort -g | sed -n "$((($# + 1) / 2))p"; }

contatti=$("$programma" apri "$file")
if ! [[ $contatti =~ ^[0-9]+$ ]] || [ "$contatti" -eq 0 ]; then
  echo "velmora-bench apri non ha letto contatti da $file" >&2
  exit 1
fi
LC_ALL=C sort -f -u "$file" >/dev/null

tv=() mv=() ts=() ms=()
for ((i = 0; i < ripetizioni; ++i)); do
  read -r t m < <(una_misura "$programma" apri "$file")
  tv+=("$t") mv+=("$m")
  read -r t m < <(una_misura env LC_ALL=C sort -f -u "$file")
  ts+=("$t") ms+=("$m")
done

t_velmora=$(mediana "${tv[@]}")
m_velmora=$(mediana "${mv[@]}")
t_sort=$(mediana "${ts[@]}")
m_sort=$(mediana "${ms[@]}")
righe=$(wc -l <"$file")
byte=$(stat -c %s "$file")

echo
awk -v file="$(basename "$file")" -v righe="$righe" -v byte="$byte" -v contatti="$contatti" \
  -v n="$ripetizioni" -v tv="$t_velmora" -v mv="$m_velmora" -v ts="$t_sort" -v ms="$m_sort" '
  BEGIN {
    printf "Confronto su %s: %d righe, %.1f MB, %d contatti; mediana di %d esecuzioni\n",
           file, righe, byte / 1e6, contatti, n
    printf "%-24s %10s %18s\n", "", "tempo (s)", "memoria max (MiB)"
    printf "%-24s %10.2f %18.1f\n", "velmora-bench apri", tv, mv / 1024
    printf "%-24s %10.2f %18.1f\n", "LC_ALL=C sort -f -u", ts, ms / 1024
    if (ts > 0)
      printf "%-24s %10.2f\n", "velmora / sort", tv / ts
  }'

#!/usr/bin/env bash
# Whole-process comparisons on one list file, each figure the median of RIPETIZIONI runs
# (5 unless set), after one run of each command that brings the file into the page cache:
# - `velmora-bench apri` against `LC_ALL=C sort -f -u`, which also orders without regard to
#   case and drops the repeats;
# - `velmora-bench salva` against `cp` of the same file, both writing next to it;
# - `velmora-bench trova` of a text that no line holds (CERCATO, "Verdi Giuseppe" unless
#   set) against `grep -i -F -c`.
# Wall time and peak memory (max RSS) of each. The save and the search themselves are
# what salva and trova take beyond apri, run just before them: the median of those
# differences, with the lowest and highest, since the time of opening varies between runs
# by more than a search takes.
# Uso: bench/confronta.sh VELMORA_BENCH FILE
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "Uso: $0 VELMORA_BENCH FILE" >&2
  exit 2
fi
programma=$1
file=$2
ripetizioni=${RIPETIZIONI:-5}
cercato=${CERCATO:-Verdi Giuseppe}
tempo=/usr/bin/time
if [ ! -x "$tempo" ]; then
  echo "Manca $tempo: installare il pacchetto Debian \"time\"." >&2
  exit 1
fi

misura=$(mktemp)
# The copies go next to the list, on the same disk, as a save over the list would.
uscite=$(mktemp -d "$(dirname "$file")/confronta.XXXXXX")
trap 'rm -f "$misura"; rm -rf "$uscite"' EXIT

# One run of the command, its output thrown away; prints "seconds kilobytes". The time is
# taken here to the millisecond (time(1) gives hundredths only, too coarse for cp or grep);
# the memory comes from time(1). A run that fails stops the script: a command that did not
# do its work has no time worth showing. The highest exit status that is not a failure
# comes first: grep -c exits with 1 when it counts no line.
una_misura_con_esito() {
  local massimo=$1 esito=0 inizio fine
  shift
  inizio=$EPOCHREALTIME
  "$tempo" -f '%M' -o "$misura" "$@" >/dev/null || esito=$?
  fine=$EPOCHREALTIME
  if [ "$esito" -gt "$massimo" ]; then
    echo "Comando fallito: $*" >&2
    exit 1
  fi
  echo "$(awk -v a="$inizio" -v b="$fine" 'BEGIN { printf "%.4f", b - a }') $(tail -n 1 "$misura")"
}
una_misura() { una_misura_con_esito 0 "$@"; }

ordinati() { printf '%s\n' "$@" | LC_ALL=C sort -g; }
mediana() { ordinati "$@" | sed -n "$((($# + 1) / 2))p"; }
minimo() { ordinati "$@" | head -n 1; }
massimo() { ordinati "$@" | tail -n 1; }
differenza() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a - b }'; }

# Runs a command that must succeed and print what is expected.
uscita_attesa() {
  local attesa=$1 uscita
  shift
  uscita=$("$@") || true
  if [ "$uscita" != "$attesa" ]; then
    echo "$* ha scritto \"$uscita\" invece di \"$attesa\"" >&2
    exit 1
  fi
}

contatti=$("$programma" apri "$file")
if ! [[ $contatti =~ ^[0-9]+$ ]] || [ "$contatti" -eq 0 ]; then
  echo "velmora-bench apri non ha letto contatti da $file" >&2
  exit 1
fi
LC_ALL=C sort -f -u "$file" >/dev/null
# The save writes every contact, and the file written opens as the same list.
uscita_attesa "$contatti" "$programma" salva "$file" "$uscite/salvato.lst"
uscita_attesa "$contatti" "$programma" apri "$uscite/salvato.lst"
cp "$file" "$uscite/copia.lst"
# Neither program finds the text.
uscita_attesa 0 grep -i -F -c -- "$cercato" "$file"
uscita_attesa 0 "$programma" trova "$file" "$cercato"

tv=() mv=() ts=() ms=() tsv=() msv=() tc=() mc=() ttv=() mtv=() tg=() mg=() dsv=() dtv=()
for ((i = 0; i < ripetizioni; ++i)); do
  # The pages written by the run before go to disk first, so that no run pays for another's.
  sync
  read -r t m < <(una_misura "$programma" apri "$file")
  tv+=("$t") mv+=("$m")
  read -r t m < <(una_misura "$programma" salva "$file" "$uscite/salvato.lst")
  tsv+=("$t") msv+=("$m") dsv+=("$(differenza "$t" "${tv[-1]}")")
  read -r t m < <(una_misura "$programma" trova "$file" "$cercato")
  ttv+=("$t") mtv+=("$m") dtv+=("$(differenza "$t" "${tv[-1]}")")
  read -r t m < <(una_misura env LC_ALL=C sort -f -u "$file")
  ts+=("$t") ms+=("$m")
  sync
  read -r t m < <(una_misura cp "$file" "$uscite/copia.lst")
  tc+=("$t") mc+=("$m")
  sync
  read -r t m < <(una_misura_con_esito 1 grep -i -F -c -- "$cercato" "$file")
  tg+=("$t") mg+=("$m")
done

righe=$(wc -l <"$file")
byte=$(stat -c %s "$file")

echo
awk -v file="$(basename "$file")" -v righe="$righe" -v byte="$byte" -v contatti="$contatti" \
  -v n="$ripetizioni" -v cercato="$cercato" \
  -v tv="$(mediana "${tv[@]}")" -v mv="$(mediana "${mv[@]}")" \
  -v ts="$(mediana "${ts[@]}")" -v ms="$(mediana "${ms[@]}")" \
  -v tsv="$(mediana "${tsv[@]}")" -v msv="$(mediana "${msv[@]}")" \
  -v tc="$(mediana "${tc[@]}")" -v mc="$(mediana "${mc[@]}")" \
  -v ttv="$(mediana "${ttv[@]}")" -v mtv="$(mediana "${mtv[@]}")" \
  -v tg="$(mediana "${tg[@]}")" -v mg="$(mediana "${mg[@]}")" \
  -v dsv="$(mediana "${dsv[@]}")" -v dsv0="$(minimo "${dsv[@]}")" -v dsv1="$(massimo "${dsv[@]}")" \
  -v dtv="$(mediana "${dtv[@]}")" -v dtv0="$(minimo "${dtv[@]}")" -v dtv1="$(massimo "${dtv[@]}")" '
  function riga(nome, t, m) { printf "%-36s %10.3f %18.1f\n", nome, t, m / 1024 }
  function differenza(nome, d, d0, d1) {
    printf "%-36s %10.3f %18s\n", nome, d, sprintf("(da %.3f a %.3f)", d0, d1)
  }
  function rapporto(nome, a, b) {
    if (b > 0)
      printf "%-36s %10.2f\n", nome, a / b
  }
  # A difference whose runs went below zero is lost in the noise: no ratio from it.
  function rapporto_differenza(nome, d, d0, b) {
    if (d0 <= 0)
      printf "%-36s %10s %s\n", nome, "-", "(differenza nel rumore di misura)"
    else
      rapporto(nome, d, b)
  }
  function intestazione(titolo) {
    printf "\n%s\n%-36s %10s %18s\n", titolo, "", "tempo (s)", "memoria max (MiB)"
  }
  BEGIN {
    printf "Confronto su %s: %d righe, %.1f MB, %d contatti; mediana di %d esecuzioni\n",
           file, righe, byte / 1e6, contatti, n
    intestazione("Apertura")
    riga("velmora-bench apri", tv, mv)
    riga("LC_ALL=C sort -f -u", ts, ms)
    rapporto("velmora / sort", tv, ts)

    intestazione("Salvataggio, accanto al file")
    riga("velmora-bench salva", tsv, msv)
    riga("velmora-bench apri", tv, mv)
    differenza("salvataggio (salva - apri)", dsv, dsv0, dsv1)
    riga("cp", tc, mc)
    rapporto_differenza("(salva - apri) / cp", dsv, dsv0, tc)
    rapporto("salva / cp", tsv, tc)

    intestazione(sprintf("Ricerca di \"%s\", che nessuna riga contiene", cercato))
    riga("velmora-bench trova", ttv, mtv)
    riga("velmora-bench apri", tv, mv)
    differenza("ricerca (trova - apri)", dtv, dtv0, dtv1)
    riga("grep -i -F -c", tg, mg)
    rapporto_differenza("(trova - apri) / grep", dtv, dtv0, tg)
    rapporto("trova / grep", ttv, tg)
  }'

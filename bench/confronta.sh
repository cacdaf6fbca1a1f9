#!/usr/bin/env bash
# Whole-process comparisons on one list file, each figure the median of RIPETIZIONI runs
# (5 unless set), after one run of each command that brings the file into the page cache:
# - `velmora-bench apri` against `LC_ALL=C sort -f -u`, which also orders without regard to
#   case and drops the repeats;
# - `velmora-bench salva` against `cp` of the same file, both writing next to it;
# - `velmora-bench trova` of a text that no line holds (CERCATO, "Verdi Giuseppe" unless
#   set) against `grep -i -F -c`.
# Wall time and peak memory (max RSS) of each, and the save and the search alone as
# velmora-bench times them inside its run (on its error stream): the time of opening varies
# between runs by more than a search takes.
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
fasi=$(mktemp)
# The copies go next to the list, on the same disk, as a save over the list would.
uscite=$(mktemp -d "$(dirname "$file")/confronta.XXXXXX")
trap 'rm -f "$misura" "$fasi"; rm -rf "$uscite"' EXIT

# One run of the command, its output thrown away and its error stream kept in $fasi; prints
# "seconds kilobytes". The time is
# taken here to the millisecond (time(1) gives hundredths only, too coarse for cp or grep);
# the memory comes from time(1). A run that fails stops the script: a command that did not
# do its work has no time worth showing. The highest exit status that is not a failure
# comes first: grep -c exits with 1 when it counts no line.
una_misura_con_esito() {
  local massimo=$1 esito=0 inizio fine
  shift
  inizio=$EPOCHREALTIME
  "$tempo" -f '%M' -o "$misura" "$@" >/dev/null 2>"$fasi" || esito=$?
  fine=$EPOCHREALTIME
  if [ "$esito" -gt "$massimo" ]; then
    echo "Comando fallito: $*" >&2
    exit 1
  fi
  echo "$(awk -v a="$inizio" -v b="$fine" 'BEGIN { printf "%.4f", b - a }') $(tail -n 1 "$misura")"
}
una_misura() { una_misura_con_esito 0 "$@"; }
# The seconds of one step that the last run of velmora-bench printed as "NOME: SECONDI s".
fase() { sed -n "s/^$1: \([0-9.]*\) s\$/\1/p" "$fasi"; }

ordinati() { printf '%s\n' "$@" | LC_ALL=C sort -g; }
mediana() { ordinati "$@" | sed -n "$((($# + 1) / 2))p"; }
minimo() { ordinati "$@" | head -n 1; }
massimo() { ordinati "$@" | tail -n 1; }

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

tv=() mv=() ts=() ms=() tsv=() msv=() tc=() mc=() ttv=() mtv=() tg=() mg=() fsv=() ftv=()
for ((i = 0; i < ripetizioni; ++i)); do
  # The pages written by the run before go to disk first, so that no run pays for another's.
  sync
  read -r t m < <(una_misura "$programma" apri "$file")
  tv+=("$t") mv+=("$m")
  read -r t m < <(una_misura "$programma" salva "$file" "$uscite/salvato.lst")
  tsv+=("$t") msv+=("$m") fsv+=("$(fase salvataggio)")
  read -r t m < <(una_misura "$programma" trova "$file" "$cercato")
  ttv+=("$t") mtv+=("$m") ftv+=("$(fase ricerca)")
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
  -v fsv="$(mediana "${fsv[@]}")" -v fsv0="$(minimo "${fsv[@]}")" -v fsv1="$(massimo "${fsv[@]}")" \
  -v ftv="$(mediana "${ftv[@]}")" -v ftv0="$(minimo "${ftv[@]}")" -v ftv1="$(massimo "${ftv[@]}")" '
  function riga(nome, t, m) { printf "%-36s %10.3f %18.1f\n", nome, t, m / 1024 }
  function fase(nome, d, d0, d1) {
    printf "%-36s %10.3f %18s\n", nome, d, sprintf("(da %.3f a %.3f)", d0, d1)
  }
  function rapporto(nome, a, b) {
    if (b > 0)
      printf "%-36s %10.2f\n", nome, a / b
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
    fase("il salvataggio dentro salva", fsv, fsv0, fsv1)
    riga("cp", tc, mc)
    rapporto("salvataggio / cp", fsv, tc)

    intestazione(sprintf("Ricerca di \"%s\", che nessuna riga contiene", cercato))
    riga("velmora-bench trova", ttv, mtv)
    fase("la ricerca dentro trova", ftv, ftv0, ftv1)
    riga("grep -i -F -c", tg, mg)
    rapporto("ricerca / grep", ftv, tg)
  }'

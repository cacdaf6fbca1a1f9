#!/usr/bin/env bash
# Installs the Debian packages that Velmora needs, by group: "programma" (building and
# running the program, what `make run` needs), "prove" (tests, fuzzers and benchmarks,
# what `make test`, `make check` and `make bench` need besides). With no group, both.
# Idempotent and quiet: it asks apt only for what is missing.
set -euo pipefail

programma=(
  cmake ninja-build g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-qpa-plugins libgl-dev
  libcanberra-dev libqt6svg6 tzdata
)
prove=(
  clang libclang-rt-14-dev libbenchmark-dev
  fonts-dejavu-core e2fsprogs strace
  xvfb xdotool openbox x11-utils x11-xkb-utils imagemagick time
  dbus-daemon at-spi2-core python3-gi
  libsm-dev libxcb-damage0-dev libxcb-xtest0-dev
  appstream desktop-file-utils
)

gruppi=("$@")
((${#gruppi[@]})) || gruppi=(programma prove)
pacchetti=()
for gruppo in "${gruppi[@]}"; do
  case $gruppo in
    programma) pacchetti+=("${programma[@]}") ;;
    prove) pacchetti+=("${prove[@]}") ;;
    *) echo "Gruppo di pacchetti sconosciuto: $gruppo (programma o prove)" >&2; exit 2 ;;
  esac
done

mancanti=()
for p in "${pacchetti[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    mancanti+=("$p")
  fi
done
[ ${#mancanti[@]} -eq 0 ] && exit 0

echo "Installazione dei pacchetti mancanti: ${mancanti[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${mancanti[@]}" >/dev/null

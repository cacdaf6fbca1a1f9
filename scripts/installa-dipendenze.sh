#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velmora need.
# Idempotent and quiet: it asks apt only for what is missing.
set -euo pipefail

pacchetti=(
  cmake ninja-build g++ make pkg-config clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-qpa-plugins libgl-dev
  libcanberra-dev libqt6svg6
  libbenchmark-dev
  fonts-dejavu-core e2fsprogs tzdata
  xvfb xdotool openbox x11-utils x11-xkb-utils imagemagick time strace
  dbus-daemon at-spi2-core python3-gi
  libsm-dev libxcb-damage0-dev libxcb-xtest0-dev
)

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

#!/usr/bin/env bash
# What a packager and a software centre check: the metadata validates, `make run` into a
# home of its own installs a launcher that validates and names its icon from the icon theme,
# and `make uninstall` then leaves no file outside the program folder, which keeps the user's
# lists, notes and settings.
# Use: pacchetto.sh SOURCE_DIR BUILD_DIR
set -u -o pipefail

sorgenti=$1
build=$(cd "$2" && pwd)
fallito() {
    echo "FALLITO: $*" >&2
    exit 1
}
for strumento in appstreamcli desktop-file-validate; do
    command -v "$strumento" >/dev/null || { echo "manca $strumento" >&2; exit 77; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/velmora-pacchetto.XXXXXX") || exit 1
trap 'rm -rf -- "$tmp"' EXIT
casa="$tmp/casa"
cartella="$casa/Velmora"
mkdir -p "$casa"

appstreamcli validate --no-net "$build/org.example.velmora.metainfo.xml" \
    || fallito "i metadati non sono validi"

# `make run` ends when the program does: it is asked to end as soon as its folder is locked.
(
    export HOME="$casa" QT_QPA_PLATFORM=offscreen XDG_CACHE_HOME="$tmp/cache" \
        XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$casa/.local/share"
    exec make -s -C "$sorgenti" run BUILD="$build" PREFIX="$cartella"
) >"$tmp/run.log" 2>&1 &
make_pid=$!
# Locked, and its folders made: the lock is taken while the folders are still being made.
partito() { compgen -G "$cartella/velmora-*.lock" >/dev/null && [[ -d $cartella/Elenchi ]]; }
for ((i = 0; i < 600; i++)); do
    partito && break
    kill -0 "$make_pid" 2>/dev/null || { cat "$tmp/run.log" >&2; fallito "make run è terminato subito"; }
    sleep 0.1
done
partito || fallito "il programma non è partito entro 60 s"
printf 'Anna 1\r\n' >"$cartella/Elenchi/Mio.lst"
for processo in /proc/[0-9]*; do
    [[ $(readlink "$processo/exe" 2>/dev/null) == "$cartella/velmora" ]] && kill -TERM "${processo#/proc/}"
done
wait "$make_pid" || { cat "$tmp/run.log" >&2; fallito "make run non è finito bene"; }

condivisi="$casa/.local/share"
desktop-file-validate "$condivisi/applications/velmora.desktop" || fallito "il lanciatore non è valido"
grep -qx 'Icon=velmora' "$condivisi/applications/velmora.desktop" \
    || fallito "il lanciatore non nomina l'icona per nome"
for icona in scalable/apps/velmora.svg 16x16/apps/velmora.png 32x32/apps/velmora.png \
    64x64/apps/velmora.png 128x128/apps/velmora.png; do
    [[ -s $condivisi/icons/hicolor/$icona ]] || fallito "manca l'icona $icona nel tema hicolor"
done
appstreamcli validate --no-net "$condivisi/metainfo/org.example.velmora.metainfo.xml" \
    || fallito "i metadati installati non sono validi"

HOME="$casa" make -s -C "$sorgenti" uninstall BUILD="$build" PREFIX="$cartella" >"$tmp/uninstall.log" \
    || fallito "make uninstall non è riuscito"
grep -qF "$cartella" "$tmp/uninstall.log" || fallito "make uninstall non dice dove resta la cartella del programma"
fuori=$(find "$casa" -mindepth 1 ! -type d ! -path "$cartella/*")
[[ -z $fuori ]] || fallito "dopo make uninstall restano file fuori dalla cartella del programma: $fuori"
[[ -f $cartella/Elenchi/Mio.lst && -f $cartella/velmora.ini ]] \
    || fallito "make uninstall ha toccato la cartella del programma"
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# Runs a test program as the unprivileged user "nobody" when the tests run as root, for
# whom a file without read permission would still be readable.
# Uso: senza_privilegi.sh PROGRAMMA [ARGOMENTI...]
set -u

if (($# < 1)); then
    echo "Uso: $0 PROGRAMMA [ARGOMENTI...]" >&2
    exit 2
fi
if [[ $(id -u) -ne 0 ]]; then
    exec "$@"
fi
nessuno=(setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env)
if ! "${nessuno[@]}" test -x "$1"; then
    # ctest reports this code as "skipped".
    echo "L'utente nobody non può eseguire $1 (una cartella sopra non è aperta a tutti)."
    exit 77
fi
exec "${nessuno[@]}" env QT_QPA_PLATFORM=offscreen "$@"

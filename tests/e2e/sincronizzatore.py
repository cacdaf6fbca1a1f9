"""A sync tool of the tests: keeps two folders in step as a file-sync program does.

Every few tenths of a second each file made or changed on one side is copied to the other
(a temporary file beside it, then a rename over it); of a file changed on both sides the
newer wins; a file deleted on one side since the last round is deleted on the other. It
runs until the stop file exists, then makes one last round.

Use: sincronizzatore.py FOLDER_A FOLDER_B STOP_FILE
"""
import filecmp
import os
import shutil
import sys
import time

PROVVISORIO = ".sync-tmp"


def file_di(radice):
    trovati = {}
    for cartella, _, nomi in os.walk(radice):
        for nome in nomi:
            if nome.endswith(PROVVISORIO):
                continue
            percorso = os.path.join(cartella, nome)
            try:
                trovati[os.path.relpath(percorso, radice)] = os.stat(percorso).st_mtime_ns
            except FileNotFoundError:
                pass
    return trovati


def copia(da, a, relativo):
    sorgente, destinazione = os.path.join(da, relativo), os.path.join(a, relativo)
    os.makedirs(os.path.dirname(destinazione), exist_ok=True)
    try:
        shutil.copy2(sorgente, destinazione + PROVVISORIO)
    except FileNotFoundError:
        return
    os.replace(destinazione + PROVVISORIO, destinazione)


def cancella(radice, relativo):
    try:
        os.remove(os.path.join(radice, relativo))
    except FileNotFoundError:
        pass


def giro(a, b, in_entrambe):
    fa, fb = file_di(a), file_di(b)
    for relativo in set(fa) | set(fb):
        if relativo in fa and relativo in fb:
            try:
                uguali = filecmp.cmp(os.path.join(a, relativo), os.path.join(b, relativo),
                                     shallow=False)
            except FileNotFoundError:
                continue
            if not uguali:
                # The times as they are now, not as the round began: a file saved since
                # then is the newer, and must not be overwritten by the older side.
                try:
                    ma = os.stat(os.path.join(a, relativo)).st_mtime_ns
                    mb = os.stat(os.path.join(b, relativo)).st_mtime_ns
                except FileNotFoundError:
                    continue
                if ma >= mb:
                    copia(a, b, relativo)
                else:
                    copia(b, a, relativo)
        elif relativo in fa:
            if relativo in in_entrambe:
                cancella(a, relativo)
            else:
                copia(a, b, relativo)
        else:
            if relativo in in_entrambe:
                cancella(b, relativo)
            else:
                copia(b, a, relativo)
    return set(file_di(a)) & set(file_di(b))


def main():
    a, b, fine = sys.argv[1:4]
    in_entrambe = set()
    while not os.path.exists(fine):
        in_entrambe = giro(a, b, in_entrambe)
        time.sleep(0.2)
    giro(a, b, in_entrambe)


if __name__ == "__main__":
    main()

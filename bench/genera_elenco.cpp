// velmora-genera RIGHE SEME FILE: writes a list file of RIGHE lines made from SEME.

#include "bench/generatore_elenco.h"

#include <QString>

#include <cstdio>
#include <limits>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("Uso: velmora-genera RIGHE SEME FILE\n", stderr);
        return 2;
    }
    bool righeValide = false, semeValido = false;
    const qint64 righe = QByteArray(argv[1]).toLongLong(&righeValide);
    const qulonglong seme = QByteArray(argv[2]).toULongLong(&semeValido);
    if (!righeValide || righe < 0) {
        std::fprintf(stderr, "Numero di righe non valido: %s\n", argv[1]);
        return 2;
    }
    if (!semeValido || seme > std::numeric_limits<std::uint32_t>::max()) {
        std::fprintf(stderr, "Seme non valido (da 0 a 4294967295): %s\n", argv[2]);
        return 2;
    }
    const QString percorso = QString::fromLocal8Bit(argv[3]);
    QString errore;
    if (!GeneratoreElenco::scrivi(percorso, righe, static_cast<std::uint32_t>(seme), errore)) {
        std::fprintf(stderr, "Impossibile scrivere il file \"%s\". %s\n", argv[3],
                     errore.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

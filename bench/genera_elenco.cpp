// velmora-genera RIGHE SEME FILE [CODIFICA]: writes a list file of RIGHE lines made from
// SEME, in Windows-1252 unless CODIFICA says otherwise.

#include "bench/generatore_elenco.h"

#include <QString>

#include <array>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Ties the spelling accepted on the command line to the encoding that GeneratoreElenco::scrivi
// receives.
struct NomeCodifica {
    const char* nome;
    Codifica codifica;
};

// The first entry is also the default: main points to it when CODIFICA is left out, so reordering
// the table changes what a three-argument call writes. The names are repeated by hand in the text
// of uso().
constexpr std::array codifiche = {
    NomeCodifica{"windows-1252", Codifica::Windows1252},
    NomeCodifica{"utf8", Codifica::Utf8},
    NomeCodifica{"utf8-marca", Codifica::Utf8ConMarca},
};

int uso() {
    std::fputs("Uso: velmora-genera RIGHE SEME FILE [windows-1252|utf8|utf8-marca]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5)
        return uso();
    bool righeValide = false, semeValido = false;
    const qint64 righe = QByteArray(argv[1]).toLongLong(&righeValide);
    const qulonglong seme = QByteArray(argv[2]).toULongLong(&semeValido);
    // The number is parsed as signed, so "-5" converts well and has to be refused by its sign.
    // Zero is accepted and gives a file without lines.
    if (!righeValide || righe < 0) {
        std::fprintf(stderr, "Numero di righe non valido: %s\n", argv[1]);
        return 2;
    }
    // Parsed in 64 bits so that 4294967296 is seen and refused here; the cast to 32 bits further
    // down would turn it into 0.
    if (!semeValido || seme > std::numeric_limits<std::uint32_t>::max()) {
        std::fprintf(stderr, "Seme non valido (da 0 a 4294967295): %s\n", argv[2]);
        return 2;
    }
    const NomeCodifica* scelta = &codifiche[0];
    if (argc == 5) {
        // Null stands for "no name matched", which is how an unknown encoding is told from the
        // default.
        scelta = nullptr;
        for (const NomeCodifica& c : codifiche)
            if (std::strcmp(c.nome, argv[4]) == 0)
                scelta = &c;
        if (!scelta) {
            std::fprintf(stderr, "Codifica sconosciuta: %s\n", argv[4]);
            return uso();
        }
    }
    const QString percorso = QString::fromLocal8Bit(argv[3]);
    QString errore;
    if (!GeneratoreElenco::scrivi(percorso, righe, static_cast<std::uint32_t>(seme), errore,
                                  scelta->codifica)) {
        std::fprintf(stderr, "Impossibile scrivere il file \"%s\". %s\n", argv[3],
                     errore.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

// velmora-bench COMANDO ARGOMENTI...: one action of the program, without a window, so
// that a whole process can be timed and its peak memory measured.

#include "lists/file_elenco.h"
#include "lists/modello_contatti.h"
#include "platform/errore.h"

#include <QStringList>

#include <cstdio>
#include <string_view>

namespace {

// apri FILE: what opening a list does; prints how many contacts the list holds.
int apri(const QStringList& argomenti) {
    ModelloContatti elenco;
    FileElenchi::letturaFiltrataDaFile(argomenti.at(0), elenco);
    std::printf("%lld\n", static_cast<long long>(elenco.conta()));
    return 0;
}

struct Comando {
    std::string_view nome;
    qsizetype argomenti;
    const char* uso;
    int (*esegui)(const QStringList&);
};

constexpr Comando comandi[] = {
    {"apri", 1, "apri FILE", apri},
};

int uso() {
    std::fputs("Uso:\n", stderr);
    for (const Comando& c : comandi)
        std::fprintf(stderr, "  velmora-bench %s\n", c.uso);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return uso();
    for (const Comando& c : comandi) {
        if (c.nome != argv[1])
            continue;
        QStringList argomenti;
        for (int i = 2; i < argc; ++i)
            argomenti << QString::fromLocal8Bit(argv[i]);
        if (argomenti.size() != c.argomenti)
            return uso();
        try {
            return c.esegui(argomenti);
        } catch (const ErroreVelmora& e) {
            std::fprintf(stderr, "%s\n", e.messaggio().toLocal8Bit().constData());
            return 1;
        }
    }
    return uso();
}

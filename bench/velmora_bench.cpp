// velmora-bench COMANDO ARGOMENTI...: one action of the program, without a window, so
// that a whole process can be timed and its peak memory measured.

#include "lists/file_elenco.h"
#include "lists/modello_contatti.h"
#include "lists/ricerca.h"
#include "platform/file/archivio_versioni.h"
#include "platform/servizio/errore.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <string_view>

namespace {

// Prints on the error stream how long `passo` took, so that one step of a whole process
// can be told apart from the opening that comes before it.
template <class Passo> void cronometra(const char* nome, Passo passo) {
    const auto inizio = std::chrono::steady_clock::now();
    passo();
    const std::chrono::duration<double> durata = std::chrono::steady_clock::now() - inizio;
    std::fprintf(stderr, "%s: %.4f s\n", nome, durata.count());
}

// apri FILE: what opening a list does; prints how many contacts the list holds.
int apri(const QStringList& argomenti) {
    ModelloContatti elenco;
    FileElenchi::letturaFiltrataDaFile(argomenti.at(0), elenco);
    std::printf("%lld\n", static_cast<long long>(elenco.conta()));
    return 0;
}

// richiama FILE: the plain reading that the recall of the default lists does, every line
// an entry as it stands; prints how many lines the list holds.
int richiama(const QStringList& argomenti) {
    ModelloContatti elenco;
    FileElenchi::letturaSempliceDaFile(argomenti.at(0), elenco);
    std::printf("%lld\n", static_cast<long long>(elenco.conta()));
    return 0;
}

// salva IN OUT: opens IN, then writes it to OUT as "Salva" does, in the encoding it was read
// in; prints how many contacts were written, and the time of the writing alone on the
// error stream.
int salva(const QStringList& argomenti) {
    ModelloContatti elenco;
    const auto lettura = FileElenchi::letturaFiltrataDaFile(argomenti.at(0), elenco);
    cronometra("salvataggio",
               [&] { FileElenchi::scrivi(argomenti.at(1), elenco.righe(), lettura.codifica); });
    std::printf("%lld\n", static_cast<long long>(elenco.conta()));
    return 0;
}

// salva-versione IN OUT: opens IN; writes to OUT the list without its last line, then, timed,
// saves the list over it as "Salva" does, the content it replaces kept first in the folder
// "Versioni" beside OUT; prints how many contacts were written.
int salvaVersione(const QStringList& argomenti) {
    ModelloContatti elenco;
    const auto lettura = FileElenchi::letturaFiltrataDaFile(argomenti.at(0), elenco);
    const QString uscita = argomenti.at(1);
    const QString cartella = QFileInfo(uscita).absolutePath();
    ArchivioVersioni versioni(cartella + QStringLiteral("/Versioni"), cartella,
                              [] { return QDateTime::currentDateTime(); });
    RigheContatti prima = elenco.righe();
    prima.rimuovi(prima.size() - 1);
    FileElenchi::scrivi(uscita, prima, lettura.codifica);
    cronometra("salvataggio",
               [&] { FileElenchi::scrivi(uscita, elenco.righe(), lettura.codifica, &versioni); });
    QDir(cartella + QStringLiteral("/Versioni")).removeRecursively();
    std::printf("%lld\n", static_cast<long long>(elenco.conta()));
    return 0;
}

// trova FILE TESTO: opens FILE, then "Trova contatto..." from the top; prints the line
// number (from 1) of the first contact holding TESTO without regard to case, or 0, and the
// time of the search alone on the error stream.
int trova(const QStringList& argomenti) {
    ModelloContatti elenco;
    FileElenchi::letturaFiltrataDaFile(argomenti.at(0), elenco);
    qsizetype riga = -1;
    cronometra("ricerca",
               [&] { riga = Ricerca::trova(elenco.righe(), Ricerca::minuscolo(argomenti.at(1))); });
    std::printf("%lld\n", static_cast<long long>(riga + 1));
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
    {"richiama", 1, "richiama FILE", richiama},
    {"salva", 2, "salva IN OUT", salva},
    {"salva-versione", 2, "salva-versione IN OUT", salvaVersione},
    {"trova", 2, "trova FILE TESTO", trova},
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
        // On Linux Qt 6 takes the local 8-bit encoding to be UTF-8: accented letters in a
        // text to find arrive whole.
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

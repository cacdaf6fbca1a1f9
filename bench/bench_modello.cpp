// The list operations whose time grows with the list: opening a file, adding and deleting
// one contact (also the first one added at the top after opening, and one added with the
// recovery journal written), pasting many. Each runs on generated lists of 1k, 10k, 100k and
// 1M lines. Then the ones measured on the largest lists only: saving, finding a text that no
// contact holds (in one list and in ten), merging a file.
// Only the operation itself is timed (manual time); putting the list back as it was is not.

#include "bench/generatore_elenco.h"
#include "lists/file_elenco.h"
#include "lists/modello_contatti.h"
#include "lists/registro_elenco.h"
#include "lists/ricerca.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <utility>

namespace {

constexpr std::uint32_t semeElenco = 1;
constexpr std::uint32_t semeNuove = 2;
constexpr qsizetype righeIncollate = 1000;

using Orologio = std::chrono::steady_clock;

double secondi(Orologio::time_point inizio, Orologio::time_point fine) {
    return std::chrono::duration<double>(fine - inizio).count();
}

// A folder that goes at exit, for the generated files and what the benchmarks write.
QTemporaryDir& cartellaProva() {
    static QTemporaryDir cartella;
    return cartella;
}

// The generated file of `righe` lines, written once; empty when it cannot be written.
QString fileElenco(qsizetype righe, std::uint32_t seme = semeElenco) {
    static std::map<std::pair<qsizetype, std::uint32_t>, QString> percorsi;
    auto it = percorsi.find({righe, seme});
    if (it == percorsi.end()) {
        QTemporaryDir& cartella = cartellaProva();
        const QString percorso =
            cartella.filePath(QStringLiteral("elenco-%1-%2.lst").arg(righe).arg(seme));
        QString errore;
        if (!cartella.isValid() || !GeneratoreElenco::scrivi(percorso, righe, seme, errore))
            return {};
        it = percorsi.emplace(std::pair{righe, seme}, percorso).first;
    }
    return it->second;
}

// The lines of the generated file of `righe` lines, as read.
const RigheContatti& righeLette(qsizetype righe) {
    static std::map<qsizetype, RigheContatti> lette;
    auto it = lette.find(righe);
    if (it == lette.end()) {
        const QByteArray byte = GeneratoreElenco::byte(righe, semeElenco);
        it = lette.emplace(righe, FileElenchi::righe(byte).righe).first;
    }
    return it->second;
}

// The same lines as the program holds them once the file is opened.
const RigheContatti& elencoAperto(qsizetype righe) {
    static std::map<qsizetype, RigheContatti> elenchi;
    auto it = elenchi.find(righe);
    if (it == elenchi.end()) {
        ModelloContatti elenco;
        FileElenchi::letturaFiltrata(righeLette(righe), elenco);
        it = elenchi.emplace(righe, elenco.righe()).first;
    }
    return it->second;
}

// The generated file opened as the program opens it, so the lines are also laid out in
// memory as they are there (in the list's order), which a pass over the whole list feels.
// False when the file cannot be written.
bool apriGenerato(ModelloContatti& elenco, qsizetype righe, std::uint32_t seme,
                  Codifica* codifica = nullptr) {
    const QString percorso = fileElenco(righe, seme);
    if (percorso.isEmpty())
        return false;
    const auto lettura = FileElenchi::letturaFiltrataDaFile(percorso, elenco);
    if (codifica)
        *codifica = lettura.codifica;
    return true;
}

// `quante` contacts that the list does not hold, none equal to another: what a paste adds.
QStringList nuoveRighe(qsizetype quante, const ModelloContatti& elenco) {
    const FileElenco file = FileElenchi::righe(GeneratoreElenco::byte(quante * 2, semeNuove));
    QStringList nuove;
    QSet<QString> giaPrese;
    for (const RigaContatto riga : file.righe) {
        if (nuove.size() == quante)
            break;
        const QString chiave = riga.toString().toCaseFolded();
        if (riga.isEmpty() || elenco.contiene(riga) || giaPrese.contains(chiave))
            continue;
        giaPrese.insert(chiave);
        nuove << riga.toString();
    }
    return nuove;
}

// A list of `righe` lines of its own, not sharing its lines with the cached one, so that
// the first timed change pays neither for a copy of the whole list nor for its first
// growth (primoInTesta measures that one).
void riempi(ModelloContatti& elenco, qsizetype righe) {
    FileElenchi::letturaSemplice(elencoAperto(righe), elenco);
    const QString prova = QStringLiteral("Zzz prova");
    elenco.rimuovi(elenco.aggiungi(prova));
}

void apri(benchmark::State& stato) {
    const qsizetype righe = stato.range(0);
    const QString percorso = fileElenco(righe);
    if (percorso.isEmpty()) {
        stato.SkipWithError("impossibile scrivere il file di prova");
        return;
    }
    qsizetype contatti = 0;
    for (auto _ : stato) {
        ModelloContatti elenco;
        const auto inizio = Orologio::now();
        FileElenchi::letturaFiltrataDaFile(percorso, elenco);
        stato.SetIterationTime(secondi(inizio, Orologio::now()));
        contatti = elenco.conta();
    }
    // Empty and case-only repeated lines are left out, but most lines are contacts.
    if (contatti <= righe / 2 || contatti > righe)
        stato.SkipWithError("numero di contatti letti inatteso");
    stato.counters["contatti"] = static_cast<double>(contatti);
}

void aggiungiUno(benchmark::State& stato) {
    const qsizetype righe = stato.range(0);
    ModelloContatti elenco;
    riempi(elenco, righe);
    const QStringList nuove = nuoveRighe(256, elenco);
    const qsizetype prima = elenco.conta();
    qsizetype n = 0;
    for (auto _ : stato) {
        const QString& testo = nuove[n++ % nuove.size()];
        const auto inizio = Orologio::now();
        const qsizetype riga = elenco.aggiungi(testo);
        stato.SetIterationTime(secondi(inizio, Orologio::now()));
        if (elenco.righe().at(riga) != testo) {
            stato.SkipWithError("riga aggiunta al posto sbagliato");
            break;
        }
        elenco.rimuovi(riga);
    }
    if (elenco.conta() != prima)
        stato.SkipWithError("l'elenco ha cambiato dimensione");
}

// The same with the window's recovery journal: each change also goes to its file, as
// one write(2), before it is made. The median of the single additions is reported too.
void aggiungiUnoConGiornale(benchmark::State& stato) {
    const qsizetype righe = stato.range(0);
    ModelloContatti elenco;
    riempi(elenco, righe);
    Giornali giornali(cartellaProva().filePath(QStringLiteral("Ripristino")),
                      [&](const QString& errore) { stato.SkipWithError(qPrintable(errore)); });
    RegistroElenco registro(&giornali, elenco, [] {
        return RegistroElenco::Stato{{}, QStringLiteral("NuovoElenco1.lst"), Codifica::Utf8};
    });
    const QStringList nuove = nuoveRighe(256, elenco);
    std::vector<double> tempi;
    qsizetype n = 0;
    for (auto _ : stato) {
        const QString& testo = nuove[n++ % nuove.size()];
        const auto inizio = Orologio::now();
        const qsizetype riga = elenco.aggiungi(testo);
        const double tempo = secondi(inizio, Orologio::now());
        stato.SetIterationTime(tempo);
        tempi.push_back(tempo);
        if (elenco.righe().at(riga) != testo) {
            stato.SkipWithError("riga aggiunta al posto sbagliato");
            break;
        }
        elenco.rimuovi(riga);
    }
    if (!registro.giornale() || !registro.giornale()->aperta()) {
        stato.SkipWithError("il giornale non è stato scritto");
        return;
    }
    auto mezzo = tempi.begin() + static_cast<std::ptrdiff_t>(tempi.size() / 2);
    std::nth_element(tempi.begin(), mezzo, tempi.end());
    stato.counters["mediana_us"] = tempi.empty() ? 0.0 : *mezzo * 1e6;
    registro.chiudi();
}

void rimuoviUno(benchmark::State& stato) {
    const qsizetype righe = stato.range(0);
    ModelloContatti elenco;
    riempi(elenco, righe);
    std::mt19937 caso(semeNuove);
    const auto n = static_cast<std::uint64_t>(elenco.conta());
    for (auto _ : stato) {
        const auto riga = static_cast<qsizetype>((caso() * n) >> 32);
        const QString testo = elenco.righe().at(riga).toString();
        const auto inizio = Orologio::now();
        elenco.rimuovi(riga);
        stato.SetIterationTime(secondi(inizio, Orologio::now()));
        if (elenco.aggiungi(testo) != riga) {
            stato.SkipWithError("il contatto non torna al suo posto");
            break;
        }
    }
}

// The first contact added right after opening, at the top of the list: it pays for the
// first growth of the list's room. Each iteration opens the list again, untimed.
void primoInTesta(benchmark::State& stato) {
    const QString testo = QStringLiteral("Abate Luca 333 1234567");
    for (auto _ : stato) {
        ModelloContatti elenco;
        if (!apriGenerato(elenco, stato.range(0), semeElenco)) {
            stato.SkipWithError("impossibile scrivere il file di prova");
            break;
        }
        const auto inizio = Orologio::now();
        const qsizetype riga = elenco.aggiungi(testo);
        stato.SetIterationTime(secondi(inizio, Orologio::now()));
        if (riga != 0) {
            stato.SkipWithError("il contatto non va in testa all'elenco");
            break;
        }
    }
}

void incollaMille(benchmark::State& stato) {
    const qsizetype righe = stato.range(0);
    ModelloContatti elenco;
    riempi(elenco, righe);
    const QStringList nuove = nuoveRighe(righeIncollate, elenco);
    if (nuove.size() != righeIncollate) {
        stato.SkipWithError("troppo poche righe nuove");
        return;
    }
    const qsizetype prima = elenco.conta();
    for (auto _ : stato) {
        const auto inizio = Orologio::now();
        elenco.aggiungiMolte(nuove);
        stato.SetIterationTime(secondi(inizio, Orologio::now()));
        if (elenco.conta() != prima + righeIncollate) {
            stato.SkipWithError("righe incollate perse");
            break;
        }
        elenco.svuota();
        riempi(elenco, righe);
    }
}

// "Salva": the whole list written to a file, replacing it in one step as the program does.
void salva(benchmark::State& stato) {
    ModelloContatti elenco;
    Codifica codifica{};
    QTemporaryDir& cartella = cartellaProva();
    if (!apriGenerato(elenco, stato.range(0), semeElenco, &codifica)) {
        stato.SkipWithError("impossibile scrivere il file di prova");
        return;
    }
    const QString percorso = cartella.filePath(QStringLiteral("salvato.lst"));
    for (auto _ : stato) {
        const auto inizio = Orologio::now();
        FileElenchi::scrivi(percorso, elenco.righe(), codifica);
        stato.SetIterationTime(secondi(inizio, Orologio::now()));
    }
    // What was written reads back as the same lines.
    if (FileElenchi::leggi(percorso).righe != elenco.righe())
        stato.SkipWithError("il file salvato non rilegge l'elenco");
    stato.SetBytesProcessed(stato.iterations() * QFileInfo(percorso).size());
}

// A text that no generated line holds, with letters that many lines do (the start of
// "Vitale", "Valentina", "Giuseppe"), as a user might look for a name that is not there.
const QString assente = QStringLiteral("Verdi Giuseppe");

// "Trova contatto..." of a text that is not there: the whole list is read.
void trovaAssente(benchmark::State& stato) {
    ModelloContatti elenco;
    if (!apriGenerato(elenco, stato.range(0), semeElenco)) {
        stato.SkipWithError("impossibile scrivere il file di prova");
        return;
    }
    const RigheContatti& righe = elenco.righe();
    const QString cercato = Ricerca::minuscolo(assente);
    // The same search finds the last contact, written in capitals (or one that holds it).
    const QString ultimo = righe[righe.size() - 1].toString();
    const qsizetype trovato = Ricerca::trova(righe, Ricerca::minuscolo(ultimo.toUpper()));
    if (trovato < 0 || !righe[trovato].toString().contains(ultimo, Qt::CaseInsensitive)) {
        stato.SkipWithError("la ricerca non trova l'ultimo contatto");
        return;
    }
    for (auto _ : stato) {
        const auto inizio = Orologio::now();
        const qsizetype riga = Ricerca::trova(righe, cercato);
        stato.SetIterationTime(secondi(inizio, Orologio::now()));
        if (riga != -1) {
            stato.SkipWithError("il testo cercato c'è");
            break;
        }
    }
}

// The search in all the open lists: ten lists of different contacts, none holding the text.
void trovaInDieci(benchmark::State& stato) {
    std::array<ModelloContatti, 10> elenchi;
    for (std::size_t i = 0; i < elenchi.size(); ++i) {
        if (!apriGenerato(elenchi[i], stato.range(0), semeElenco + static_cast<std::uint32_t>(i))) {
            stato.SkipWithError("impossibile scrivere il file di prova");
            return;
        }
    }
    const QString cercato = Ricerca::minuscolo(assente);
    for (auto _ : stato) {
        qsizetype trovati = 0;
        const auto inizio = Orologio::now();
        for (const ModelloContatti& elenco : elenchi)
            trovati += Ricerca::trova(elenco.righe(), cercato) >= 0;
        stato.SetIterationTime(secondi(inizio, Orologio::now()));
        if (trovati != 0) {
            stato.SkipWithError("il testo cercato c'è");
            break;
        }
    }
}

// "Incorpora": a file made with another seed, so most of its lines are new, merged into a
// list just opened. Each iteration opens the list again, untimed.
void incorpora(benchmark::State& stato) {
    const qsizetype righe = stato.range(0);
    const qsizetype incorporate = stato.range(1);
    const QString percorso = fileElenco(incorporate, semeNuove);
    if (percorso.isEmpty()) {
        stato.SkipWithError("impossibile scrivere il file di prova");
        return;
    }
    qsizetype aggiunte = 0;
    for (auto _ : stato) {
        ModelloContatti elenco;
        if (!apriGenerato(elenco, righe, semeElenco)) {
            stato.SkipWithError("impossibile scrivere il file di prova");
            break;
        }
        const qsizetype prima = elenco.conta();
        const auto inizio = Orologio::now();
        const auto lettura = FileElenchi::letturaFiltrataDaFile(percorso, elenco);
        stato.SetIterationTime(secondi(inizio, Orologio::now()));
        aggiunte = lettura.conteggi.aggiunte;
        if (elenco.conta() != prima + aggiunte) {
            stato.SkipWithError("contatti incorporati persi");
            break;
        }
    }
    if (aggiunte <= incorporate / 2)
        stato.SkipWithError("troppo pochi contatti nuovi");
    stato.counters["aggiunte"] = static_cast<double>(aggiunte);
}

void dimensioni(benchmark::internal::Benchmark* b) {
    for (const int righe : {1'000, 10'000, 100'000, 1'000'000})
        b->Arg(righe);
    b->UseManualTime();
}

} // namespace

BENCHMARK(apri)->Apply(dimensioni)->Unit(benchmark::kMillisecond);
BENCHMARK(aggiungiUno)->Apply(dimensioni)->Unit(benchmark::kMicrosecond);
BENCHMARK(aggiungiUnoConGiornale)->Apply(dimensioni)->Unit(benchmark::kMicrosecond);
BENCHMARK(rimuoviUno)->Apply(dimensioni)->Unit(benchmark::kMicrosecond);
// Every iteration opens a list first: a few are enough.
BENCHMARK(primoInTesta)->Apply(dimensioni)->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(incollaMille)->Apply(dimensioni)->Unit(benchmark::kMicrosecond);
BENCHMARK(salva)->Arg(1'000'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(trovaAssente)->Arg(1'000'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(trovaInDieci)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(incorpora)->Args({1'000'000, 100'000})->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The journal's timer needs the thread's event dispatcher; no event loop runs.
    QCoreApplication applicazione(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

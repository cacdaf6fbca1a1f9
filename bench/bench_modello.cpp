// The list operations whose time grows with the list: opening a file, adding and deleting
// one contact (also the first one added at the top after opening), pasting many. Each runs on
// generated lists of 1k, 10k, 100k and 1M lines. Only the operation itself is timed (manual time);
// putting the list back as it was is not.

#include "bench/generatore_elenco.h"
#include "lists/file_elenco.h"
#include "lists/modello_contatti.h"

#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <random>

namespace {

constexpr std::uint32_t semeElenco = 1;
constexpr std::uint32_t semeNuove = 2;
constexpr qsizetype righeIncollate = 1000;

using Orologio = std::chrono::steady_clock;

double secondi(Orologio::time_point inizio, Orologio::time_point fine) {
    return std::chrono::duration<double>(fine - inizio).count();
}

// The generated file of `righe` lines, written once to a folder that goes at exit; empty
// when it cannot be written.
QString fileElenco(qsizetype righe) {
    static QTemporaryDir cartella;
    static std::map<qsizetype, QString> percorsi;
    auto it = percorsi.find(righe);
    if (it == percorsi.end()) {
        const QString percorso = cartella.filePath(QStringLiteral("elenco-%1.lst").arg(righe));
        QString errore;
        if (!cartella.isValid() || !GeneratoreElenco::scrivi(percorso, righe, semeElenco, errore))
            return {};
        it = percorsi.emplace(righe, percorso).first;
    }
    return it->second;
}

// The lines of the generated file of `righe` lines, as read.
const QStringList& righeLette(qsizetype righe) {
    static std::map<qsizetype, QStringList> lette;
    auto it = lette.find(righe);
    if (it == lette.end()) {
        const QByteArray byte = GeneratoreElenco::byte(righe, semeElenco);
        it = lette.emplace(righe, FileElenchi::righe(byte).righe).first;
    }
    return it->second;
}

// The same lines as the program holds them once the file is opened.
const QStringList& elencoAperto(qsizetype righe) {
    static std::map<qsizetype, QStringList> elenchi;
    auto it = elenchi.find(righe);
    if (it == elenchi.end()) {
        ModelloContatti elenco;
        FileElenchi::letturaFiltrata(righeLette(righe), elenco);
        it = elenchi.emplace(righe, elenco.righe()).first;
    }
    return it->second;
}

// `quante` contacts that the list does not hold, none equal to another: what a paste adds.
QStringList nuoveRighe(qsizetype quante, const ModelloContatti& elenco) {
    const FileElenco file = FileElenchi::righe(GeneratoreElenco::byte(quante * 2, semeNuove));
    QStringList nuove;
    QSet<QString> giaPrese;
    for (const QString& riga : file.righe) {
        if (nuove.size() == quante)
            break;
        const QString chiave = riga.toCaseFolded();
        if (riga.isEmpty() || elenco.contiene(riga) || giaPrese.contains(chiave))
            continue;
        giaPrese.insert(chiave);
        nuove << riga;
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

void rimuoviUno(benchmark::State& stato) {
    const qsizetype righe = stato.range(0);
    ModelloContatti elenco;
    riempi(elenco, righe);
    std::mt19937 caso(semeNuove);
    const auto n = static_cast<std::uint64_t>(elenco.conta());
    for (auto _ : stato) {
        const auto riga = static_cast<qsizetype>((caso() * n) >> 32);
        const QString testo = elenco.righe().at(riga);
        const auto inizio = Orologio::now();
        elenco.rimuovi(riga);
        stato.SetIterationTime(secondi(inizio, Orologio::now()));
        if (elenco.aggiungi(testo) != riga) {
            stato.SkipWithError("il contatto non torna al suo posto");
            break;
        }
    }
}

// The first contact added right after opening, at the top of the list: the list holds no
// spare room at its front yet. Each iteration opens the list again, untimed.
void primoInTesta(benchmark::State& stato) {
    const qsizetype righe = stato.range(0);
    const QStringList& lette = righeLette(righe);
    const QString testo = QStringLiteral("Abate Luca 333 1234567");
    for (auto _ : stato) {
        ModelloContatti elenco;
        FileElenchi::letturaFiltrata(lette, elenco);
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
        FileElenchi::letturaSemplice(elencoAperto(righe), elenco);
    }
}

void dimensioni(benchmark::internal::Benchmark* b) {
    for (const int righe : {1'000, 10'000, 100'000, 1'000'000})
        b->Arg(righe);
    b->UseManualTime();
}

} // namespace

BENCHMARK(apri)->Apply(dimensioni)->Unit(benchmark::kMillisecond);
BENCHMARK(aggiungiUno)->Apply(dimensioni)->Unit(benchmark::kMicrosecond);
BENCHMARK(rimuoviUno)->Apply(dimensioni)->Unit(benchmark::kMicrosecond);
// Every iteration opens a list first: a few are enough.
BENCHMARK(primoInTesta)->Apply(dimensioni)->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(incollaMille)->Apply(dimensioni)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

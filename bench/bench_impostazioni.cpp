// The passes over the settings file, on files with one large section: the start-up reading
// with n default lists recorded (none of their files exists, as after moving them away),
// the exit writing with n pending reminders, and the recording of n default lists. Each
// runs on 1k, 10k and 100k keys; a time that grows with the square of the keys shows as
// a hundredfold step from one size to the next instead of a tenfold one. Only the pass is
// timed; writing the file it starts from is not.

#include "frame/nomi_impostazioni.h"
#include "frame/passi_impostazioni.h"
#include "notes/appunti_recenti.h"
#include "platform/file/file_profilo.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using NomiImpostazioni::chiaveFile;
using Orologio = std::chrono::steady_clock;

QTemporaryDir& cartellaProva() {
    static QTemporaryDir cartella;
    return cartella;
}

QString percorsoElenco(qsizetype k) {
    return cartellaProva().filePath(QStringLiteral("Elenchi/spostato-%1.lst").arg(k));
}

QString promemoria(qsizetype k) {
    return QStringLiteral("%1/06/2030 %2.%3=Chiamare il numero %4")
        .arg(k % 28 + 1)
        .arg(k % 24)
        .arg(k % 60, 2, 10, QLatin1Char('0'))
        .arg(k);
}

// The settings file of a program that recorded `n` default lists and ran with `n`
// reminders pending.
QByteArray fileGrande(qsizetype n) {
    QByteArray testo = "[Elenchi]\r\n";
    for (qsizetype k = 1; k <= n; ++k)
        testo += (chiaveFile(k) + QLatin1Char('=') + percorsoElenco(k)).toUtf8() + "\r\n";
    testo += "[Promemoria]\r\n";
    for (qsizetype k = 1; k <= n; ++k)
        testo += promemoria(k).toUtf8() + "\r\n";
    testo += "[Recenti]\r\n";
    for (int k = 1; k <= AppuntiRecenti::numero; ++k)
        testo += chiaveFile(k).toUtf8() + "=\r\n";
    return testo;
}

QString scriviFile(qsizetype n) {
    const QString ini = cartellaProva().filePath(QStringLiteral("velmora-%1.ini").arg(n));
    QFile file(ini);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(fileGrande(n));
    return ini;
}

void lettura(benchmark::State& stato) {
    const qsizetype n = stato.range(0);
    const QString ini = scriviFile(n);
    if (ini.isEmpty()) {
        stato.SkipWithError("il file delle impostazioni non si può scrivere");
        return;
    }
    for (auto _ : stato) {
        FileProfilo file(ini);
        StatoCondiviso condiviso;
        const auto inizio = Orologio::now();
        PassiImpostazioni::lettura(file, condiviso);
        stato.SetIterationTime(std::chrono::duration<double>(Orologio::now() - inizio).count());
        benchmark::DoNotOptimize(condiviso.slPromemoria.size());
        if (condiviso.slPromemoria.size() != n)
            stato.SkipWithError("promemoria letti male");
    }
}

void scrittura(benchmark::State& stato) {
    const qsizetype n = stato.range(0);
    const QString ini = scriviFile(n);
    if (ini.isEmpty()) {
        stato.SkipWithError("il file delle impostazioni non si può scrivere");
        return;
    }
    StatoCondiviso condiviso;
    {
        FileProfilo file(ini);
        PassiImpostazioni::lettura(file, condiviso);
    }
    // One reminder more than were read: the section really changes.
    condiviso.slPromemoria << promemoria(n + 1);
    for (auto _ : stato) {
        FileProfilo file(ini);
        const auto inizio = Orologio::now();
        PassiImpostazioni::scrittura(file, condiviso);
        stato.SetIterationTime(std::chrono::duration<double>(Orologio::now() - inizio).count());
    }
}

void predefiniti(benchmark::State& stato) {
    const qsizetype n = stato.range(0);
    const QString ini = scriviFile(n);
    if (ini.isEmpty()) {
        stato.SkipWithError("il file delle impostazioni non si può scrivere");
        return;
    }
    QStringList percorsi;
    for (qsizetype k = n; k >= 1; --k)
        percorsi << percorsoElenco(k);
    for (auto _ : stato) {
        FileProfilo file(ini);
        StatoCondiviso condiviso;
        const auto inizio = Orologio::now();
        PassiImpostazioni::registraPredefiniti(file, condiviso, percorsi);
        stato.SetIterationTime(std::chrono::duration<double>(Orologio::now() - inizio).count());
    }
}

void dimensioni(benchmark::internal::Benchmark* b) {
    for (const int chiavi : {1'000, 10'000, 100'000})
        b->Arg(chiavi);
    b->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(lettura)->Apply(dimensioni);
BENCHMARK(scrittura)->Apply(dimensioni);
BENCHMARK(predefiniti)->Apply(dimensioni);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

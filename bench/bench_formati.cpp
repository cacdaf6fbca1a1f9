// Contacts from vCard and CSV files against the same contacts from a list file: 100,000
// generated lines, written once as a list file (Windows-1252, as the generator writes
// it), as the vCard file and the CSV file Velmora writes of that list, and as the vCard
// of another program (the same cards without Velmora's own properties, so that names and
// numbers come from N and TEL). Each is timed from the file on disk to its lines
// (`leggi...`), and on to a list filled with the entry rules, as opening does (`apri...`).
// Then one vCard value folded into lines of 75 bytes and one quoted CSV field of doubled
// quotes, each four times longer than the last: a reading that grew with the square of the
// length would take sixteen times as long at each step, not four. Only the reading is
// timed.

#include "bench/generatore_elenco.h"
#include "lists/csv.h"
#include "lists/file_elenco.h"
#include "lists/formati_esterni.h"
#include "lists/modello_contatti.h"
#include "lists/vcard.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>

namespace {

constexpr std::uint32_t seme = 1;

using Orologio = std::chrono::steady_clock;

double secondi(Orologio::time_point inizio) {
    return std::chrono::duration<double>(Orologio::now() - inizio).count();
}

QTemporaryDir& cartellaProva() {
    static QTemporaryDir cartella;
    return cartella;
}

enum class Tipo { Elenco, VCard, VCardEstranea, Csv };

// A card of another program: what Velmora writes, without its own properties and the
// lines that continue them.
QByteArray senzaProprieVelmora(const QByteArray& vcard) {
    QByteArray estranea;
    estranea.reserve(vcard.size());
    bool propria = false;
    for (qsizetype inizio = 0; inizio < vcard.size();) {
        const qsizetype fine = vcard.indexOf('\n', inizio) + 1;
        const QByteArrayView riga = QByteArrayView(vcard).sliced(inizio, fine - inizio);
        if (!riga.startsWith(' '))
            propria = riga.startsWith("X-VELMORA-");
        if (!propria)
            estranea += riga;
        inizio = fine;
    }
    return estranea;
}

// The generated file of `righe` contacts in the given kind, written once; empty when it
// cannot be written.
QString file(Tipo tipo, qsizetype righe) {
    static std::map<std::pair<Tipo, qsizetype>, QString> percorsi;
    if (const auto it = percorsi.find({tipo, righe}); it != percorsi.end())
        return it->second;
    const QByteArray elenco = GeneratoreElenco::byte(righe, seme);
    const FileElenco letto = FileElenchi::righe(elenco);
    QByteArray byte;
    QString nome;
    switch (tipo) {
    case Tipo::Elenco:
        byte = elenco;
        nome = QStringLiteral("elenco-%1.lst");
        break;
    case Tipo::VCard:
        byte = VCard::scrivi(letto.righe, letto.codifica);
        nome = QStringLiteral("elenco-%1.vcf");
        break;
    case Tipo::VCardEstranea:
        byte = senzaProprieVelmora(VCard::scrivi(letto.righe, letto.codifica));
        nome = QStringLiteral("estranea-%1.vcf");
        break;
    case Tipo::Csv:
        byte = Csv::scrivi(letto.righe);
        nome = QStringLiteral("elenco-%1.csv");
        break;
    }
    const QString percorso = cartellaProva().filePath(nome.arg(righe));
    QFile f(percorso);
    if (!cartellaProva().isValid() || !f.open(QIODevice::WriteOnly) || f.write(byte) != byte.size())
        return {};
    percorsi.emplace(std::pair{tipo, righe}, percorso);
    return percorso;
}

// The lines of the file, as "Apri elenco" reads it before the entry rules.
void leggi(benchmark::State& stato, Tipo tipo) {
    const qsizetype righe = stato.range(0);
    const QString percorso = file(tipo, righe);
    if (percorso.isEmpty()) {
        stato.SkipWithError("impossibile scrivere il file di prova");
        return;
    }
    qsizetype lette = 0;
    for (auto _ : stato) {
        const auto inizio = Orologio::now();
        const Importazione letto =
            tipo == Tipo::Elenco
                ? Importazione{FormatoFile::Elenco, FileElenchi::leggi(percorso).righe, 0,
                               Codifica::Windows1252}
                : FormatiEsterni::leggi(percorso);
        stato.SetIterationTime(secondi(inizio));
        lette = letto.righe.size();
    }
    // The generator writes a few empty lines, which give no card or row.
    if (lette < righe * 99 / 100 || lette > righe)
        stato.SkipWithError("numero di righe lette inatteso");
    stato.counters["righe"] = static_cast<double>(lette);
    stato.counters["MB"] = static_cast<double>(QFile(percorso).size()) / (1 << 20);
}

// The file opened into an empty list: its lines through the entry rules.
void apri(benchmark::State& stato, Tipo tipo) {
    const qsizetype righe = stato.range(0);
    const QString percorso = file(tipo, righe);
    if (percorso.isEmpty()) {
        stato.SkipWithError("impossibile scrivere il file di prova");
        return;
    }
    qsizetype contatti = 0;
    for (auto _ : stato) {
        ModelloContatti elenco;
        const auto inizio = Orologio::now();
        if (tipo == Tipo::Elenco) {
            FileElenchi::letturaFiltrataDaFile(percorso, elenco);
        } else {
            Importazione letto = FormatiEsterni::leggi(percorso);
            FileElenchi::letturaFiltrata(std::move(letto.righe), elenco);
        }
        stato.SetIterationTime(secondi(inizio));
        contatti = elenco.conta();
    }
    if (contatti <= righe / 2 || contatti > righe)
        stato.SkipWithError("numero di contatti inatteso");
    stato.counters["contatti"] = static_cast<double>(contatti);
}

// One card whose X-VELMORA-RIGA is `lunghezza` characters, folded into lines of 75 bytes.
void rigaPiegata(benchmark::State& stato) {
    const QString riga(stato.range(0), QChar(u'x'));
    const QByteArray byte = VCard::scrivi(QStringList{riga}, Codifica::Utf8);
    for (auto _ : stato) {
        const auto inizio = Orologio::now();
        const Importazione letto = VCard::leggi(byte, QStringLiteral("piegata.vcf"));
        stato.SetIterationTime(secondi(inizio));
        if (letto.righe.size() != 1 || letto.righe[0].size() != riga.size()) {
            stato.SkipWithError("riga piegata letta male");
            break;
        }
    }
    stato.SetBytesProcessed(static_cast<std::int64_t>(stato.iterations()) * byte.size());
}

// One row whose quoted name is `lunghezza` doubled quotes.
void campoVirgolette(benchmark::State& stato) {
    const QByteArray byte =
        "Nome;Telefono\r\n\"" + QByteArray(2 * stato.range(0), '"') + "\";333\r\n";
    for (auto _ : stato) {
        const auto inizio = Orologio::now();
        const Importazione letto = Csv::leggi(byte, QStringLiteral("virgolette.csv"));
        stato.SetIterationTime(secondi(inizio));
        if (letto.righe.size() != 1 || letto.righe[0].size() != stato.range(0) + 4) {
            stato.SkipWithError("campo tra virgolette letto male");
            break;
        }
    }
    stato.SetBytesProcessed(static_cast<std::int64_t>(stato.iterations()) * byte.size());
}

void centomila(benchmark::internal::Benchmark* b) {
    b->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void lunghezze(benchmark::internal::Benchmark* b) {
    for (const int n : {1 << 20, 1 << 22, 1 << 24})
        b->Arg(n);
    b->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK_CAPTURE(leggi, elenco, Tipo::Elenco)->Apply(centomila);
BENCHMARK_CAPTURE(leggi, vcard, Tipo::VCard)->Apply(centomila);
BENCHMARK_CAPTURE(leggi, vcardEstranea, Tipo::VCardEstranea)->Apply(centomila);
BENCHMARK_CAPTURE(leggi, csv, Tipo::Csv)->Apply(centomila);
BENCHMARK_CAPTURE(apri, elenco, Tipo::Elenco)->Apply(centomila);
BENCHMARK_CAPTURE(apri, vcard, Tipo::VCard)->Apply(centomila);
BENCHMARK_CAPTURE(apri, vcardEstranea, Tipo::VCardEstranea)->Apply(centomila);
BENCHMARK_CAPTURE(apri, csv, Tipo::Csv)->Apply(centomila);
BENCHMARK(rigaPiegata)->Apply(lunghezze);
BENCHMARK(campoVirgolette)->Apply(lunghezze);

BENCHMARK_MAIN();

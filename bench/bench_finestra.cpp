// A list window's list view with one very long line (a plain reading keeps lines whole):
// the first paint, a repaint of the row, selecting it, scrolling past it, and a search
// through its list. The list view is set up as the list window sets it up (its own list
// box over the list's own model), 658 by 365 pixels, on the offscreen platform. Each
// runs with the long line at 120 characters (a contact's greatest length) and at 20
// million; a frame should take under 16 ms whatever the line's length. The search also
// runs on the hardest line for it, one character repeated.
// And a list of a million contacts: one added and one removed, with the frame that shows
// the change, in the list window's list box and, beside it, in Qt's own QListView.

#include "lists/lista_contatti.h"
#include "lists/modello_contatti.h"
#include "lists/regole_contatti.h"
#include "lists/ricerca.h"

#include <QApplication>
#include <QListView>
#include <QPixmap>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using Orologio = std::chrono::steady_clock;

constexpr int righeBrevi = 200;

// The list: short contacts, and one line of `lunghezza` characters among the first rows,
// where the first paint shows it.
QStringList righe(qsizetype lunghezza) {
    QStringList r;
    for (int k = 0; k < righeBrevi; ++k)
        r << QStringLiteral("Rossi Mario %1 0212345%2")
                 .arg(QChar(u'A' + k % 26))
                 .arg(k, 3, 10, QChar(u'0'));
    QString lunga = QStringLiteral("Bianchi Anna 3331234567 ");
    while (lunga.size() < lunghezza)
        lunga += QStringLiteral("Via dei Mille 12, Milano; ");
    r << lunga.left(lunghezza);
    return r;
}

template <class ListBox = ListaContatti> struct VistaDi {
    ModelloContatti modello;
    ListBox vista;
    int lunga = 0;

    explicit VistaDi(const QStringList& testi) {
        modello.aggiungiMolte(testi);
        vista.setUniformItemSizes(true);
        vista.resize(658, 365);
        vista.setModel(&modello);
    }
    explicit VistaDi(qsizetype lunghezza) : VistaDi(righe(lunghezza)) {
        lunga = static_cast<int>(modello.rigaUguale(righe(lunghezza).last()));
    }
    // What the event loop does before the next frame: the layout the change asked for, then
    // the paint.
    void disegna() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(vista.viewport()->grab().cacheKey());
    }
};
using Vista = VistaDi<>;

template <class Passo> double tempo(Passo passo) {
    const auto inizio = Orologio::now();
    passo();
    return std::chrono::duration<double>(Orologio::now() - inizio).count();
}

void primoDisegno(benchmark::State& stato) {
    for (auto _ : stato) {
        Vista v(stato.range(0));
        stato.SetIterationTime(tempo([&] {
            v.vista.show();
            v.disegna();
        }));
    }
}

void ridisegno(benchmark::State& stato) {
    Vista v(stato.range(0));
    v.vista.show();
    v.disegna();
    for (auto _ : stato)
        stato.SetIterationTime(tempo([&] { v.disegna(); }));
}

void selezione(benchmark::State& stato) {
    Vista v(stato.range(0));
    v.vista.show();
    v.disegna();
    int riga = 0;
    for (auto _ : stato) {
        riga = riga == v.lunga ? 0 : v.lunga;
        stato.SetIterationTime(tempo([&] {
            v.vista.setCurrentIndex(v.modello.index(riga));
            v.disegna();
        }));
    }
}

void scorrimento(benchmark::State& stato) {
    Vista v(stato.range(0));
    v.vista.show();
    v.disegna();
    int passo = 1;
    for (auto _ : stato) {
        passo = -passo;
        stato.SetIterationTime(tempo([&] {
            QScrollBar* barra = v.vista.verticalScrollBar();
            barra->setValue(barra->value() + passo);
            v.disegna();
        }));
    }
}

// A text no line holds: the search goes through the whole of the long line.
void ricerca(benchmark::State& stato) {
    Vista v(stato.range(0));
    const QString cercato = Ricerca::minuscolo(QStringLiteral("Verdi Giuseppe"));
    for (auto _ : stato)
        stato.SetIterationTime(tempo([&] {
            if (Ricerca::trova(v.modello.righe(), cercato) >= 0)
                stato.SkipWithError("trovato un testo che nessuna riga contiene");
        }));
}

// The hardest line for a search: one character repeated, and a text of 120 that differs
// from it only at its end, so that every place of the line is a near match.
void ricercaRipetuta(benchmark::State& stato) {
    const RigheContatti righe(QStringList{QString(stato.range(0), u'a')});
    const QString cercato = QString(RegoleContatti::lunghezzaMassima - 1, u'a') + u'b';
    for (auto _ : stato)
        stato.SetIterationTime(tempo([&] {
            if (Ricerca::trova(righe, cercato) >= 0)
                stato.SkipWithError("trovato un testo che nessuna riga contiene");
        }));
}

// One contact added in the middle of a million, then removed, each shown.
template <class ListBox> void unoInUnMilione(benchmark::State& stato) {
    QStringList testi;
    testi.reserve(1'000'000);
    for (int k = 0; k < 1'000'000; ++k)
        testi << QStringLiteral("Contatto %1 0212345").arg(k, 7, 10, QChar(u'0'));
    VistaDi<ListBox> v(testi);
    v.vista.show();
    v.disegna();
    for (auto _ : stato)
        stato.SetIterationTime(tempo([&] {
            const qsizetype riga = v.modello.aggiungi(QStringLiteral("Contatto 0500000 bis"));
            v.disegna();
            v.modello.rimuovi(riga);
            v.disegna();
        }));
}

void lunghezze(benchmark::internal::Benchmark* b) {
    b->Arg(120)->Arg(20'000'000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(primoDisegno)->Apply(lunghezze)->Iterations(3);
BENCHMARK(ridisegno)->Apply(lunghezze);
BENCHMARK(selezione)->Apply(lunghezze);
BENCHMARK(scorrimento)->Apply(lunghezze);
BENCHMARK(ricerca)->Apply(lunghezze);
BENCHMARK(ricercaRipetuta)->Apply(lunghezze);
BENCHMARK_TEMPLATE(unoInUnMilione, ListaContatti)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(unoInUnMilione, QListView)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication applicazione(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The recovery journal, as the next start finds it after a crash, a full disk or a foreign
// file: the reading keeps exactly the whole records after a known header, each written back
// gives the same bytes, and the rest is left; what it gives back rebuilds a list in its
// order that holds no line twice (unless the journal restarted with every line a plain
// reading let in), or a note, without reading past a text.
//
// The input is the journal file.

#include "lists/ordine_contatti.h"
#include "lists/registro_elenco.h"
#include "notes/registro_appunti.h"
#include "verifica.h"

#include <algorithm>
#include <cstdint>

using namespace Verifica;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const QByteArrayView byte(dati, static_cast<qsizetype>(n));
    const Giornale::Lettura lettura = Giornale::leggi(byte);
    if (lettura.esito != Giornale::Lettura::Esito::Valido) {
        verifica(lettura.record.isEmpty(), "un file estraneo non dà record");
        return 0;
    }
    QByteArray riscritto = Giornale::intestazione(lettura.genere);
    for (const Giornale::Record& r : lettura.record)
        riscritto += Giornale::record(r.tipo, r.dati);
    uguali(riscritto, byte.first(lettura.fineValida).toByteArray(),
           "i record letti si riscrivono con gli stessi byte");
    verifica(lettura.codaScartata == (lettura.fineValida < byte.size()),
             "la coda scartata è ciò che segue l'ultimo record intero");

    const QString giornale = QStringLiteral("elenco-1.giornale");
    static const Giornali giornali(
        QStringLiteral("/non/esiste/Ripristino/questo"), [](const QString&) {},
        QStringLiteral("/non/esiste"));
    if (const auto elenco = GiornaleElenco::interpreta(giornale, lettura, giornali)) {
        verifica(lettura.genere == Giornale::Genere::Elenco,
                 "un elenco viene da un giornale di elenco");
        ModelloContatti modello;
        GiornaleElenco::applica(elenco->modifiche, modello);
        const bool tutte = std::any_of(
            elenco->modifiche.begin(), elenco->modifiche.end(),
            [](const ModificaElenco& m) { return m.tipo == ModificaElenco::Tipo::Tutte; });
        const QStringList righe = modello.righe().comeLista();
        for (qsizetype i = 1; i < righe.size(); ++i) {
            verifica(OrdineContatti::confronta(righe[i - 1], righe[i]) <= 0,
                     "l'elenco ricostruito è in ordine", mostra(righe));
            verifica(tutte || OrdineContatti::confrontaSenzaMaiuscole(righe[i - 1], righe[i]) < 0,
                     "l'elenco ricostruito non ha righe uguali", mostra(righe));
        }
    }
    if (GiornaleAppunti::interpreta(giornale, lettura, giornali))
        verifica(lettura.genere == Giornale::Genere::Appunti,
                 "una nota viene da un giornale del blocco appunti");
    return 0;
}

// The reading of a list file, from its bytes to the list, and the writing back.
//
// The input is the file: the text ends at its first NUL byte. What follows that NUL, if
// anything, is a second file read plainly into the list first, so that the filtered
// reading of the first also meets lines the list already holds.

#include "lists/file_elenco.h"
#include "lists/modello_contatti.h"
#include "lists/ordine_contatti.h"
#include "lists/regole_contatti.h"
#include "verifica.h"

#include <QSet>

#include <algorithm>
#include <cstdint>

using namespace Verifica;

namespace {

QString piegata(const QString& testo) {
    return testo.toCaseFolded();
}

QStringList ordinate(QStringList righe) {
    std::stable_sort(righe.begin(), righe.end(), [](const QString& a, const QString& b) {
        return OrdineContatti::confronta(a, b) < 0;
    });
    return righe;
}

void verificaOrdine(const QStringList& righe) {
    for (qsizetype i = 1; i < righe.size(); ++i)
        if (OrdineContatti::confronta(righe[i - 1], righe[i]) > 0)
            guasto("l'elenco è nell'ordine del modello",
                   mostra(righe[i - 1]) + QStringLiteral(" prima di ") + mostra(righe[i]));
}

// The filtered reading of `lette` into a list holding `presenti`, line by line in file
// order, with sets of case-folded texts: a line is left out when it is empty or when the
// list holds it, whole or as it will be stored.
QStringList filtrataAttesa(const QStringList& presenti, const QStringList& lette) {
    QSet<QString> tenute;
    for (const QString& r : presenti)
        tenute.insert(piegata(r));
    QStringList elenco = presenti;
    for (const QString& r : lette) {
        const QString memorizzata = RegoleContatti::taglia(r);
        if (r.isEmpty() || tenute.contains(piegata(r)) || tenute.contains(piegata(memorizzata)))
            continue;
        tenute.insert(piegata(memorizzata));
        elenco << memorizzata;
    }
    return ordinate(elenco);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const QByteArrayView tutto(dati, static_cast<qsizetype>(n));
    const qsizetype nul = tutto.indexOf('\0');
    const QByteArrayView file = nul < 0 ? tutto : tutto.first(nul);
    const QByteArrayView prima = nul < 0 ? QByteArrayView() : tutto.sliced(nul + 1);

    // The lines: split at every kind of break, the text ending at its first NUL.
    const FileElenco letto = FileElenchi::righe(tutto);
    uguali(letto.righe.comeLista(), Verifica::righeIndipendenti(file), "righe del file");
    verifica(letto.codifica == CodificaTesto::rileva(file), "codifica rilevata sul file");
    // The UTF-8 mark belongs to no line: the lines hold a U+FEFF for each EF BB BF after it.
    if (letto.codifica == Codifica::Utf8ConMarca)
        verifica(letto.righe.comeLista().join(QString()).count(QChar(0xFEFF)) ==
                     file.sliced(3).toByteArray().count("\xef\xbb\xbf"),
                 "la marca UTF-8 non è in nessuna riga", mostra(letto.righe.comeLista()));

    // The filtered reading into a list that holds the plain reading of the second file.
    const FileElenco primoFile = FileElenchi::righe(prima);
    const QStringList presenti = primoFile.righe.comeLista();
    ModelloContatti elenco;
    FileElenchi::letturaSemplice(presenti, elenco);
    uguali(elenco.righe().comeLista(), ordinate(presenti),
           "lettura semplice: ogni riga al suo posto");
    const auto conti = FileElenchi::letturaFiltrata(letto.righe, elenco);
    uguali(elenco.righe().comeLista(), filtrataAttesa(presenti, letto.righe.comeLista()),
           "lettura filtrata");
    verificaOrdine(elenco.righe().comeLista());
    verifica(conti.aggiunte == elenco.conta() - presenti.size() &&
                 conti.aggiunte + conti.escluse == letto.righe.size(),
             "conteggi della lettura filtrata");
    if (presenti.isEmpty()) {
        QSet<QString> viste;
        for (const QString& r : elenco.righe().comeLista()) {
            verifica(!r.isEmpty() && r.size() <= RegoleContatti::lunghezzaMassima,
                     "nessuna riga vuota o più lunga di 120 caratteri", mostra(r));
            verifica(!viste.contains(piegata(r)),
                     "nessuna riga ripetuta senza badare alle maiuscole", mostra(r));
            viste.insert(piegata(r));
        }
    }

    // The same through the files, as opening and merging do it: an empty list and a
    // Windows-1252 file take the bytes' way.
    const QString percorsoFile = percorso(QStringLiteral("elenco.lst"));
    const QString percorsoPrima = percorso(QStringLiteral("prima.lst"));
    scriviGrezzo(percorsoFile, tutto);
    scriviGrezzo(percorsoPrima, prima);
    ModelloContatti daFile;
    const Codifica codificaPrima = FileElenchi::letturaSempliceDaFile(percorsoPrima, daFile);
    verifica(codificaPrima == primoFile.codifica, "codifica della lettura semplice dal file");
    uguali(daFile.righe().comeLista(), ordinate(presenti), "lettura semplice dal file");
    const auto lettura = FileElenchi::letturaFiltrataDaFile(percorsoFile, daFile);
    uguali(daFile.righe().comeLista(), elenco.righe().comeLista(),
           "lettura filtrata dal file uguale a quella dal testo");
    verifica(lettura.codifica == letto.codifica && lettura.conteggi.aggiunte == conti.aggiunte &&
                 lettura.conteggi.escluse == conti.escluse,
             "codifica e conteggi della lettura filtrata dal file");

    // Written in the encoding it was read in, the list reads back the same, with the mark
    // when it had one.
    const QString copia = percorso(QStringLiteral("copia.lst"));
    FileElenchi::scrivi(copia, elenco.righe(), letto.codifica);
    const FileElenco riletto = FileElenchi::leggi(copia);
    uguali(riletto.righe.comeLista(), elenco.righe().comeLista(),
           "l'elenco scritto si rilegge uguale");
    if (letto.codifica == Codifica::Utf8ConMarca)
        verifica(riletto.codifica == Codifica::Utf8ConMarca, "la marca UTF-8 si riscrive in testa",
                 mostra(contenuto(copia)));
    // A file the program wrote, opened and saved again, keeps every byte.
    ModelloContatti riaperto;
    const Codifica codificaRiaperta = FileElenchi::letturaSempliceDaFile(copia, riaperto);
    const QString seconda = percorso(QStringLiteral("seconda.lst"));
    FileElenchi::scrivi(seconda, riaperto.righe(), codificaRiaperta);
    uguali(contenuto(seconda), contenuto(copia), "un elenco scritto si riscrive byte per byte");
    return 0;
}

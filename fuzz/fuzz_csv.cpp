// The reading of a CSV file, from its bytes to the contact lines, and the writing back.
//
// The input is the file.

#include "verifica_formati.h"

#include <cstdint>

using namespace Verifica;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const QByteArrayView byte(dati, static_cast<qsizetype>(n));
    const QString percorso = QStringLiteral("Amici.csv");
    const Importazione letto = Csv::leggi(byte, percorso);
    verifica(letto.formato == FormatoFile::Csv, "il formato è CSV");
    const QByteArrayView marca = CodificaTesto::marca(Codifica::Utf8ConMarca);
    const QByteArrayView testo = byte.startsWith(marca) ? byte.sliced(marca.size()) : byte;
    const bool diVelmora = testo.startsWith("Nome;Telefono") &&
                           (testo.size() == 13 || testo[13] == '\r' || testo[13] == '\n');
    VerificaFormati::righeDaElenco(letto.righe, diVelmora);
    VerificaFormati::conteggi(
        [&](qsizetype massime) { return Csv::leggi(byte, percorso, massime); }, letto);
    const qsizetype lette = letto.righe.size() + letto.lasciate;
    const bool conIntestazione = Csv::intestazione(byte);
    verifica(lette == 0 || conIntestazione, "senza intestazione nessuna riga");
    // Without quotes a row is a line of the file: each line after the header that is not
    // empty gives a contact or is left out.
    const QStringList righe = righeIndipendenti(byte);
    if (!byte.contains('"') && conIntestazione)
        verifica(lette == righe.size() - 1 - righe.sliced(1).count(QString()),
                 "ogni riga non vuota dopo l'intestazione è letta",
                 QStringLiteral("%1 lette su %2").arg(lette).arg(righe.size() - 1));

    VerificaFormati::andataERitorno(letto.righe, Codifica::Windows1252);
    return 0;
}

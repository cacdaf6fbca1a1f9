// The reading of a vCard file, from its bytes to the contact lines, and the writing back.
//
// The input is the file.

#include "verifica_formati.h"

#include <cstdint>

using namespace Verifica;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const QByteArrayView byte(dati, static_cast<qsizetype>(n));
    const QString percorso = QStringLiteral("Amici.vcf");
    const Importazione letto = VCard::leggi(byte, percorso);
    verifica(letto.formato == FormatoFile::VCard, "il formato è vCard");
    const bool diVelmora = byte.toByteArray().toLower().contains("x-velmora-riga");
    VerificaFormati::righeDaElenco(letto.righe, diVelmora);
    VerificaFormati::conteggi(
        [&](qsizetype massime) { return VCard::leggi(byte, percorso, massime); }, letto);
    // A file recognised as vCard begins with a card.
    if (FormatiEsterni::formato(byte) == FormatoFile::VCard)
        verifica(letto.righe.size() + letto.lasciate >= 1, "un file vCard ha almeno una scheda");

    // Whatever the file holds, a card after it is read whole: no damage swallows the next
    // card.
    const QString riga = QStringLiteral("  Rossi; Mario,\\ =C3= 347 1234567 / 06 5551234 ");
    const QByteArray seguito =
        byte.toByteArray() + "\r\n" + VCard::scrivi(QStringList{riga}, Codifica::Utf8ConMarca);
    const Importazione conSeguito = VCard::leggi(seguito, percorso);
    uguali(conSeguito.righe.comeLista(), letto.righe.comeLista() + QStringList{riga},
           "una scheda dopo il file si legge intera");
    verifica(conSeguito.lasciate == letto.lasciate, "una scheda dopo il file non ne lascia altre");

    VerificaFormati::andataERitorno(letto.righe, letto.codifica);
    return 0;
}

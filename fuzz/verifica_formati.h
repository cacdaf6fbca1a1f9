#pragma once

#include "lists/csv.h"
#include "lists/formati_esterni.h"
#include "lists/vcard.h"
#include "platform/servizio/errore.h"
#include "verifica.h"

#include <functional>

// What the targets of vCard and CSV files check alike.
namespace VerificaFormati {

using namespace Verifica;

// Each line can be a contact of a list: not empty, no line break, NUL or other control
// character, and no blank at either end unless the file was written by Velmora
// (`spaziTenuti`), whose lines keep theirs.
inline void righeDaElenco(const RigheContatti& righe, bool spaziTenuti) {
    for (const RigaContatto testo : righe) {
        const QString riga = testo.toString();
        verifica(!riga.isEmpty(), "nessuna riga vuota");
        verifica(std::none_of(riga.begin(), riga.end(),
                              [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }),
                 "nessun carattere di controllo in una riga", mostra(riga));
        if (!spaziTenuti)
            verifica(!riga.front().isSpace() && !riga.back().isSpace(),
                     "nessuno spazio ai lati di una riga", mostra(riga));
    }
}

// Every card or row read is a line or left out, and the limit counts them alike: a file
// of n of them is read with a limit of n and refused with n - 1, naming the file.
inline void conteggi(const std::function<Importazione(qsizetype massime)>& leggi,
                     const Importazione& letto) {
    const qsizetype lette = letto.righe.size() + letto.lasciate;
    const Importazione alLimite = leggi(lette);
    verifica(alLimite.righe == letto.righe && alLimite.lasciate == letto.lasciate,
             "al limite si legge lo stesso");
    if (lette == 0)
        return;
    try {
        leggi(lette - 1);
    } catch (const ErroreVelmora& e) {
        verifica(e.messaggio().contains(QStringLiteral("Amici")), "il rifiuto nomina il file",
                 e.messaggio());
        return;
    }
    guasto("oltre il limite il file è rifiutato");
}

// The lines written as vCard (with the list's encoding) and as CSV read back the same.
inline void andataERitorno(const RigheContatti& righe, Codifica codifica) {
    const QByteArray vcard = VCard::scrivi(righe, codifica);
    if (!righe.isEmpty())
        verifica(FormatiEsterni::formato(vcard) == FormatoFile::VCard,
                 "un vCard scritto si riconosce", mostra(vcard));
    const Importazione daVCard = VCard::leggi(vcard, QStringLiteral("Amici.vcf"));
    uguali(daVCard.righe.comeLista(), righe.comeLista(), "le righe scritte in vCard si rileggono");
    verifica(daVCard.lasciate == 0, "nessuna scheda scritta è lasciata");
    verifica(righe.isEmpty() || daVCard.codifica == codifica,
             "la codifica dell'elenco torna dal vCard");

    const QByteArray csv = Csv::scrivi(righe);
    verifica(FormatiEsterni::formato(csv) == FormatoFile::Csv, "un CSV scritto si riconosce",
             mostra(csv));
    const Importazione daCsv = Csv::leggi(csv, QStringLiteral("Amici.csv"));
    uguali(daCsv.righe.comeLista(), righe.comeLista(), "le righe scritte in CSV si rileggono");
    verifica(daCsv.lasciate == 0, "nessuna riga scritta è lasciata");
}

} // namespace VerificaFormati

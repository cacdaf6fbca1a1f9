/*
 * Packs three string lists into a journal as typed records and unpacks them again. conserva writes
 * the records in a fixed order, each list packed by testi as a count followed by its lines, and
 * interpreta accepts only that order and reads the same layout back. A change to one side needs
 * the same change to the other.
 */
#include "frame/giornale_impostazioni.h"

namespace {

// These values are stored in the journal, so renumbering one makes interpreta refuse journals
// written earlier.
enum Tipo : quint8 { Promemoria = 1, Recenti = 2, Ripetizioni = 3 };

Giornale::Pacco testi(const QStringList& righe) {
    Giornale::Pacco pacco;
    pacco.numero(static_cast<quint32>(righe.size()));
    for (const QString& r : righe)
        pacco.testo(r);
    return pacco;
}

} // namespace

namespace GiornaleImpostazioni {

bool conserva(Giornali& giornali, const QStringList& promemoria, const QStringList& recenti,
              const QStringList& ripetizioni) {
    const std::unique_ptr<ScritturaGiornale> scrittura =
        giornali.crea(QStringLiteral("impostazioni"), Giornale::Genere::Impostazioni);
    if (!scrittura)
        return false;
    if (scrittura->aggiungi(Promemoria, testi(promemoria).dati()) &&
        scrittura->aggiungi(Recenti, testi(recenti).dati()) &&
        (ripetizioni.isEmpty() || scrittura->aggiungi(Ripetizioni, testi(ripetizioni).dati()))) {
        scrittura->sincronizza();
        // Success is judged after sincronizza(), by whether the journal is still open.
        if (scrittura->aperta())
            return true;
    }
    // Half a journal would only be reported as damaged at the next start.
    scrittura->rimuovi();
    return false;
}

std::optional<ImpostazioniDaRipristinare> interpreta(const QString& giornale,
                                                     const Giornale::Lettura& lettura) {
    if (lettura.esito != Giornale::Lettura::Esito::Valido ||
        lettura.genere != Giornale::Genere::Impostazioni || lettura.record.size() < 2 ||
        lettura.record.size() > 3 || lettura.record[0].tipo != Promemoria ||
        lettura.record[1].tipo != Recenti ||
        (lettura.record.size() == 3 && lettura.record[2].tipo != Ripetizioni))
        return std::nullopt;
    ImpostazioniDaRipristinare impostazioni{giornale, {}, {}, {}};
    QStringList* const righeDi[] = {&impostazioni.promemoria, &impostazioni.recenti,
                                    &impostazioni.ripetizioni};
    for (qsizetype r = 0; r < lettura.record.size(); ++r) {
        Giornale::Spacchetta s(lettura.record[r].dati);
        QStringList& righe = *righeDi[r];
        const quint32 n = s.numero();
        // The count comes from the file, so integro() ends the loop early when the record proves
        // damaged, whatever count it claims.
        for (quint32 i = 0; i < n && s.integro(); ++i)
            righe << s.testo();
        if (!s.valido())
            return std::nullopt;
    }
    return impostazioni;
}

} // namespace GiornaleImpostazioni

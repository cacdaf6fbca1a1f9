/*
 * Stateless checks on a typed contact, which cut it to its stored length and use that same cut
 * when looking for duplicates.
 */
#include "lists/regole_contatti.h"

#include "lists/modello_contatti.h"
#include "platform/file/codifica_testo.h"
#include "platform/file/una_riga.h"

namespace RegoleContatti {

RigaContatto memorizzato(RigaContatto testo) {
    return testo.primi(lunghezzaMassima);
}

QString taglia(const QString& testo) {
    return memorizzato(testo).toString();
}

bool testoValido(const QString& testo) {
    return UnaRiga::valida(testo);
}

bool duplicato(const ModelloContatti& elenco, const QString& testo, qsizetype esclusa) {
    const auto uguale = [&](const QString& t) {
        const qsizetype riga = elenco.rigaUguale(t);
        return riga >= 0 && riga != esclusa;
    };
    // The cut leaves 120 units or fewer unchanged, so only a longer text needs the second lookup.
    return uguale(testo) || (testo.size() > lunghezzaMassima && uguale(taglia(testo)));
}

qsizetype selezioneDopoRimozione(qsizetype rimossa, qsizetype righeRimaste) {
    if (righeRimaste == 0)
        return -1;
    // Removing row 3 selects row 2; removing row 0 keeps 0.
    return rimossa > 0 ? rimossa - 1 : 0;
}

} // namespace RegoleContatti

#include "notes/appunti_recenti.h"

#include "platform/file/elenco_testi.h"
#include "platform/file/una_riga.h"

namespace AppuntiRecenti {

void registra(QStringList& recenti, const QString& percorso) {
    if (!UnaRiga::valida(percorso))
        return;
    ElencoTesti::rimuoviPrimo(recenti, percorso);
    recenti.prepend(percorso);
    while (recenti.size() > numero)
        recenti.removeAt(numero);
}

void rimuovi(QStringList& recenti, qsizetype i) {
    recenti.removeAt(i);
    recenti.append(QString());
}

QString didascalia(qsizetype i, const QString& percorso) {
    static const QString posizioni = QStringLiteral("123456789ABCDEFG");
    // A "&" in the path is shown as it is, not as an access key.
    return posizioni.at(i) + QLatin1Char(' ') +
           QString(percorso).replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace AppuntiRecenti

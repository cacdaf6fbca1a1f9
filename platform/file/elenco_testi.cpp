/*
 * Looks through the whole list for an exact match before a second pass that ignores case, and
 * removes at most one entry a call, the one that search finds.
 */
#include "platform/file/elenco_testi.h"

namespace ElencoTesti {

qsizetype indice(const QStringList& elenco, const QString& testo) {
    if (const qsizetype uguale = elenco.indexOf(testo); uguale >= 0)
        return uguale;
    for (qsizetype i = 0; i < elenco.size(); ++i)
        if (elenco[i].compare(testo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void rimuoviPrimo(QStringList& elenco, const QString& testo) {
    if (const qsizetype i = indice(elenco, testo); i >= 0)
        elenco.removeAt(i);
}

} // namespace ElencoTesti

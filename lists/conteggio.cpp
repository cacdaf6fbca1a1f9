/*
 * Joins the plain digits, without group separators, to fixed words.
 */
#include "lists/conteggio.h"

QString testoConteggio(qsizetype righe) {
    return QString::number(righe) + QStringLiteral(" contatti in elenco");
}

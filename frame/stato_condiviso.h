#pragma once

#include <QString>
#include <QStringList>

// The state that every window shares through the frame. The lists keep insertion
// order and allow duplicates; look-ups by text ignore letter case.
struct StatoCondiviso {
    QString TestoTrovaTutti;
    QStringList slCopiati;
    QStringList slPromemoria;
    QStringList slAperti;
    QStringList slPredefiniti;
    QStringList slRecenti;
};

namespace ElencoTesti {

// Index of the first entry equal to `testo` without regard to case, or -1. An entry
// that is exactly `testo` comes first: of two entries that differ only in case, the one
// the user chose is the one found.
qsizetype indice(const QStringList& elenco, const QString& testo);
// Removes the entry that indice() finds, if any.
void rimuoviPrimo(QStringList& elenco, const QString& testo);

} // namespace ElencoTesti

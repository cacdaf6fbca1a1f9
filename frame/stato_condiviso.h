#pragma once

#include <QString>
#include <QStringList>

// The state that every window shares through the frame. The lists keep insertion
// order and allow duplicates; look-ups by text ignore letter case (ElencoTesti).
struct StatoCondiviso {
    QString TestoTrovaTutti;
    QStringList slCopiati;
    QStringList slPromemoria;
    QStringList slAperti;
    QStringList slPredefiniti;
    QStringList slRecenti;
};

#pragma once

#include "cornice/file_aperti.h"

#include <QString>
#include <QStringList>

// The state that every window shares through the frame. The lists keep insertion
// order and allow duplicates; look-ups by text ignore letter case (ElencoTesti).
struct StatoCondiviso {
    int NuoviElenchi = 0; // new lists created in this run
    QString TestoTrovaTutti;
    QStringList slCopiati;
    QStringList slPromemoria;
    // The repetitions of the reminders that repeat, one line each (Ripetizioni).
    QStringList slRipetizioni;
    FileAperti slAperti;
    QStringList slPredefiniti;
    QStringList slRecenti;
};

#pragma once

#include <QString>

// The status-bar text of a list: "<n> contatti in elenco" for every n.
QString testoConteggio(qsizetype righe);

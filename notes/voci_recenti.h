#pragma once

#include <QStringList>

class QAction;
class QMenu;

// The sixteen recent-note items MRU1..MRU16 of a "Appunti recenti" submenu, hidden
// until the submenu is opened.
void creaVociRecenti(QMenu* menu);
// Shows and captions the items whose entry is used; the others are left as they are.
void didascalieRecenti(QMenu* menu, const QStringList& recenti);
// The position of an item in its submenu, 0 for MRU1.
qsizetype posizioneRecente(const QAction* voce);

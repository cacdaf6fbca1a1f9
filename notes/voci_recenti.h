#pragma once

class QMenu;

// The sixteen recent-note items MRU1..MRU16 of a "Appunti recenti" submenu, hidden
// until the submenu is opened.
void creaVociRecenti(QMenu* menu);

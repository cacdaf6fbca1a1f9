#pragma once

#include <QStringList>

class CartellaProgramma;

// The default lists that the start will recall: those of the program folder's settings
// file whose files exist, named as the settings name them, relative to the program folder
// or whole, as the recall names them. Read at the very start, so that their readings can
// begin while the program builds its windows. Reads the settings file, nothing else, and
// writes nothing; a settings file that cannot be read names no list.
namespace ElenchiDaRichiamare {

QStringList leggi(const CartellaProgramma& cartella);

} // namespace ElenchiDaRichiamare

#pragma once

#include <QtGlobal>

class CartellaProgramma;

// Whether this start will open lists large enough for the C library's heap in huge pages
// (platform/pagine_grandi.h) to pay back the restart it needs: the default lists that the
// start-up recalls, those of the program folder's settings file whose files exist, holding
// together at least `soglia` bytes. Below it the restart, which loads every library again,
// costs more than the huge pages save. Reads the settings file and the lists' sizes,
// nothing else; a settings file that cannot be read counts as no list.
namespace PagineGrandiAvvio {

// About 150,000 contacts.
inline constexpr qint64 soglia = 4 << 20;

qint64 byteDaRichiamare(const CartellaProgramma& cartella);
bool convengono(const CartellaProgramma& cartella);

} // namespace PagineGrandiAvvio

#pragma once

#include "platform/file/giornale.h"

#include <QStringList>

#include <optional>

// The reminders and recent notes that an end without questions (a signal, the session's
// end) could not write into the settings file: kept in a recovery journal of their own, and
// joined to the settings at the next start.
struct ImpostazioniDaRipristinare {
    QString giornale;
    QStringList promemoria;
    QStringList recenti;
    QStringList ripetizioni;
};

namespace GiornaleImpostazioni {

// Writes them, on the disk before it returns; false when even that could not be done. The
// repetitions are a record of their own, written only when some reminder repeats, so a
// journal without them reads as before.
bool conserva(Giornali& giornali, const QStringList& promemoria, const QStringList& recenti,
              const QStringList& ripetizioni);
// What such a journal holds; nothing when it is not one.
std::optional<ImpostazioniDaRipristinare> interpreta(const QString& giornale,
                                                     const Giornale::Lettura& lettura);

} // namespace GiornaleImpostazioni

#pragma once

#include <QStringView>

namespace UnaRiga {

// A text that stays one line in a file: it holds no line break and no NUL. Contacts,
// reminder messages and settings values are such texts.
inline bool valida(QStringView testo) {
    for (const QChar c : testo)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.isNull())
            return false;
    return true;
}

} // namespace UnaRiga

#pragma once

#include <QStringView>

namespace UnaRiga {

// A text that stays one line in a file: it holds no line break and no NUL.
inline bool valida(QStringView testo) {
    for (const QChar c : testo)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.isNull())
            return false;
    return true;
}

} // namespace UnaRiga

#include "frame/affiancamento.h"

// Gives one rectangle per window, in order, cutting only the height or only the width of `area`;
// with no windows the list is empty and nothing is divided.
QList<QRect> affianca(const QRect& area, qsizetype finestre, ModoAffiancamento modo) {
    QList<QRect> risultato;
    const bool orizzontale = modo == ModoAffiancamento::Orizzontale;
    const int totale = orizzontale ? area.height() : area.width();
    for (qsizetype i = 0; i < finestre; ++i) {
        // Integer split that covers the whole workspace without gaps.
        const auto inizio = static_cast<int>(totale * i / finestre);
        // The next window starts where this one ends: 100 pixels among three give 0-33, 33-66 and
        // 66-100.
        const auto fine = static_cast<int>(totale * (i + 1) / finestre);
        risultato << (orizzontale
                          ? QRect(area.left(), area.top() + inizio, area.width(), fine - inizio)
                          : QRect(area.left() + inizio, area.top(), fine - inizio, area.height()));
    }
    return risultato;
}

/*
 * Turns the frame's position, normal size and maximised flag into five entries of one settings
 * section and back, and fits a rectangle onto the available screens. leggi accepts the section
 * only as a whole, and registra calls it to compare the recorded state with the present one before
 * writing. iniziale and sulloSchermo are pure geometry and touch no file.
 */
#include "frame/geometria_cornice.h"

#include "platform/file/file_profilo.h"

#include <algorithm>

namespace GeometriaCornice {

namespace {

const QString sezione = QStringLiteral("Cornice");
const QString sinistra = QStringLiteral("Sinistra");
const QString alto = QStringLiteral("Alto");
const QString larghezza = QStringLiteral("Larghezza");
const QString altezza = QStringLiteral("Altezza");
const QString ingrandita = QStringLiteral("Ingrandita");

// Room for the window manager's title bar and borders, outside the client area, when the
// frame must be brought back onto a screen.
constexpr int barraDelTitolo = 32;
constexpr int bordo = 8;

std::optional<int> numero(const FileProfilo& file, const QString& chiave) {
    bool letto = false;
    const int valore = file.leggi(sezione, chiave).toInt(&letto);
    return letto ? std::optional(valore) : std::nullopt;
}

// The 64-bit product keeps a large rectangle from overflowing int. An empty intersection counts as
// 0, so a screen the window misses loses to one it touches.
qint64 area(const QRect& r) {
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

} // namespace

Geometria iniziale(const QRect& schermo) {
    QRect normale(0, 0, 658, 365);
    normale.moveCenter(schermo.center());
    return {normale, false};
}

std::optional<Geometria> leggi(const FileProfilo& file) {
    const auto x = numero(file, sinistra);
    const auto y = numero(file, alto);
    const auto l = numero(file, larghezza);
    const auto h = numero(file, altezza);
    const auto massima = numero(file, ingrandita);
    // One missing or unreadable entry discards all five. Negative positions pass, since a screen
    // may lie to the left of the primary one or above it.
    if (!x || !y || !l || !h || !massima || *l <= 0 || *h <= 0)
        return std::nullopt;
    return Geometria{QRect(*x, *y, *l, *h), *massima != 0};
}

void registra(FileProfilo& file, const Geometria& adesso, const Geometria& iniziale) {
    if (adesso == leggi(file).value_or(iniziale))
        return;
    const QRect& r = adesso.normale;
    file.sostituisciVoci(
        sezione, {{sinistra, QString::number(r.x())},
                  {alto, QString::number(r.y())},
                  {larghezza, QString::number(r.width())},
                  {altezza, QString::number(r.height())},
                  {ingrandita, adesso.ingrandita ? QStringLiteral("1") : QStringLiteral("0")}});
}

QRect sulloSchermo(const QRect& finestra, const QList<QRect>& schermi) {
    if (schermi.isEmpty() ||
        std::any_of(schermi.cbegin(), schermi.cend(),
                    [&](const QRect& schermo) { return schermo.contains(finestra); }))
        return finestra;
    const auto piu =
        std::max_element(schermi.cbegin(), schermi.cend(), [&](const QRect& a, const QRect& b) {
            return area(a & finestra) < area(b & finestra);
        });
    const QRect schermo = area(*piu & finestra) > 0 ? *piu : schermi.first();
    const QRect libero = schermo.adjusted(bordo, barraDelTitolo, -bordo, -bordo);
    QRect posto(finestra.topLeft(), finestra.size().boundedTo(libero.size()));
    // right() is left + width - 1, hence the + 1. On a 1920x1040 screen at 0,0 libero spans 8 to
    // 1911, so a window 658 wide at x = 1700 moves to 1911 - 658 + 1 = 1254. The size was bounded
    // first, so this limit does not fall below libero.left().
    posto.moveLeft(
        std::max(libero.left(), std::min(posto.left(), libero.right() - posto.width() + 1)));
    posto.moveTop(
        std::max(libero.top(), std::min(posto.top(), libero.bottom() - posto.height() + 1)));
    return posto;
}

} // namespace GeometriaCornice

#pragma once

#include <QList>
#include <QRect>
#include <optional>

class FileProfilo;

// Where the frame stood when the program last ended, in a section of the settings file of its
// own that the other passes leave alone: the client area of the window at its normal size, on
// the desktop, and whether it was maximised.
namespace GeometriaCornice {

struct Geometria {
    QRect normale;
    bool ingrandita = false;
    bool operator==(const Geometria&) const = default;
};

// The frame with nothing recorded: its design size at the centre of the screen's free area.
Geometria iniziale(const QRect& schermo);
// What the file records; none when the section is missing or a value is no number.
std::optional<Geometria> leggi(const FileProfilo& file);
// Records `adesso` in one write of the file, only when it differs from what the file records,
// or from `iniziale` when the file records nothing, so that an unchanged file is not rewritten.
void registra(FileProfilo& file, const Geometria& adesso, const Geometria& iniziale);
// The rectangle as it is when a screen's free area holds it; otherwise brought within the
// free area of the screen it lies on most, or of the first screen when it lies on none:
// shrunk where it is larger, then moved as little as it can, with room above for the window
// manager's title bar.
QRect sulloSchermo(const QRect& finestra, const QList<QRect>& schermi);

} // namespace GeometriaCornice

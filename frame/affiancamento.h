#pragma once

#include <QList>
#include <QRect>

// Tiling of the list windows: stacked one above another, each as wide as the
// workspace, or side by side, each as tall as it.
enum class ModoAffiancamento { Orizzontale, Verticale };

QList<QRect> affianca(const QRect& area, qsizetype finestre, ModoAffiancamento modo);

#pragma once

#include <QUrl>
#include <functional>

class QObject;

// Asks the desktop to open a file or a web address, as Qt does (xdg-open, or without it the
// browsers Qt knows by name), and hears the answer, which Qt lets go: when the desktop says
// it has no way to open it, `nonAperto` runs in the event loop, as long as `contesto` lives.
// What the desktop starts stays when the program ends.
void apriConDesktop(const QUrl& indirizzo, QObject* contesto, std::function<void()> nonAperto);

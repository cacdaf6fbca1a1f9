#pragma once

#include <QString>

// Only well-formed http and https addresses are ever handed to the desktop.
bool indirizzoWebApribile(const QString& indirizzo);

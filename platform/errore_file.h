#pragma once

#include "platform/errore.h"

class QFileDevice;

// A file that could not be read or written: the message always names the file.
namespace ErroreFile {
[[noreturn]] void lettura(const QString& percorso, const QFileDevice& file);
[[noreturn]] void scrittura(const QString& percorso, const QFileDevice& file);
} // namespace ErroreFile

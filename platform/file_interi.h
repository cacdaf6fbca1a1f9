#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reading and writing. A write goes to a temporary file in the same
// folder and replaces the old file in one atomic step, so a failed write leaves
// the old file exactly as it was.
namespace FileInteri {

QByteArray leggi(const QString& percorso);
void scrivi(const QString& percorso, const QByteArray& contenuto);

} // namespace FileInteri

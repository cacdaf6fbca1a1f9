/*
 * Turns a failed read or write into an ErroreVelmora that names the absolute path and a likely
 * cause, judged from the state of the disk after the failure.
 */
#include "platform/errore_file.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

namespace {

// The system's own wording is English; the user is told the likely cause in Italian.
QString motivo(const QString& percorso, const QFileDevice& file) {
    const QFileInfo info(percorso);
    const QFileInfo cartella(info.absolutePath());
    if (!cartella.exists())
        return QStringLiteral("La cartella non esiste.");
    if (info.isDir())
        return QStringLiteral("Il percorso indica una cartella.");
    // A missing file counts as unreadable too, so exists() keeps it from being reported as denied.
    if (info.exists() && !info.isReadable())
        return QStringLiteral("Accesso negato.");
    // For a file not yet there only the folder's permission counts.
    if (file.error() == QFileDevice::OpenError &&
        (!cartella.isWritable() || (info.exists() && !info.isWritable())))
        return QStringLiteral("Accesso negato.");
    if (file.error() == QFileDevice::ResourceError)
        return QStringLiteral("Spazio su disco insufficiente.");
    return file.errorString();
}

QString nativo(const QString& percorso) {
    return QDir::toNativeSeparators(QFileInfo(percorso).absoluteFilePath());
}

} // namespace

namespace ErroreFile {

void lettura(const QString& percorso, const QFileDevice& file) {
    // Both values go in one arg() call, so a "%2" inside the path stays as it is.
    throw ErroreVelmora(QStringLiteral("Impossibile leggere il file \"%1\". %2")
                            .arg(nativo(percorso), motivo(percorso, file)));
}

void scrittura(const QString& percorso, const QFileDevice& file) {
    throw ErroreVelmora(QStringLiteral("Impossibile scrivere il file \"%1\". %2")
                            .arg(nativo(percorso), motivo(percorso, file)));
}

} // namespace ErroreFile

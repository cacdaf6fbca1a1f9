#include "platform/file/osservatore_file.h"

#include <QDir>
#include <QFileInfo>

OsservatoreFile::OsservatoreFile(QObject* genitore) : QObject(genitore) {
    attesa.setSingleShot(true);
    attesa.setInterval(quiete);
    connect(&attesa, &QTimer::timeout, this, &OsservatoreFile::racconta);
    connect(&sistema, &QFileSystemWatcher::fileChanged, this, &OsservatoreFile::cambiato);
    connect(&sistema, &QFileSystemWatcher::directoryChanged, this,
            &OsservatoreFile::cartellaCambiata);
}

// The folder of the path as given and, through a symbolic link, the folder of the file
// it names: a sync tool replaces the file there.
QStringList OsservatoreFile::cartelleDi(const QString& percorso) {
    const QFileInfo info(percorso);
    QStringList dove{info.absolutePath()};
    const QString vero = info.canonicalFilePath();
    if (!vero.isEmpty() && QFileInfo(vero).absolutePath() != dove.first())
        dove << QFileInfo(vero).absolutePath();
    return dove;
}

void OsservatoreFile::osserva(const QString& percorso) {
    if (file[percorso]++ == 0 && QFileInfo::exists(percorso))
        sistema.addPath(percorso);
    for (const QString& cartella : cartelleDi(percorso))
        if (cartelle[cartella]++ == 0)
            sistema.addPath(cartella);
}

void OsservatoreFile::smetti(const QString& percorso) {
    const auto f = file.find(percorso);
    if (f == file.end())
        return;
    if (--*f == 0) {
        file.erase(f);
        sistema.removePath(percorso);
        inAttesa.remove(percorso);
    }
    for (const QString& cartella : cartelleDi(percorso)) {
        const auto c = cartelle.find(cartella);
        if (c != cartelle.end() && --*c == 0) {
            cartelle.erase(c);
            sistema.removePath(cartella);
        }
    }
}

void OsservatoreFile::cambiato(const QString& percorso) {
    if (!file.contains(percorso))
        return;
    inAttesa.insert(percorso);
    attesa.start();
}

// A file made, renamed or deleted in the folder: any watched file in it may be the one.
void OsservatoreFile::cartellaCambiata(const QString& cartella) {
    for (auto f = file.cbegin(); f != file.cend(); ++f)
        if (cartelleDi(f.key()).contains(cartella))
            inAttesa.insert(f.key());
    if (!inAttesa.isEmpty())
        attesa.start();
}

void OsservatoreFile::racconta() {
    const QSet<QString> da = std::exchange(inAttesa, {});
    const QStringList osservati = sistema.files();
    for (const QString& percorso : da) {
        // A file replaced or made again is a new file to the system: watched anew.
        if (!osservati.contains(percorso) && QFileInfo::exists(percorso))
            sistema.addPath(percorso);
        Q_EMIT forseCambiato(percorso);
    }
}

#pragma once

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

// Tells when files may have been changed on disk by another program, a sync tool or a
// second computer. A sync tool writes a temporary file and renames it over the old one,
// which ends the watch on the old file: each file's folder is watched too, and the file
// is watched again after every change. A burst of changes settles before anything is
// told, and what is told is only that the file may have changed: the one told decides
// by the file's identity, since the program's own writes are heard as well.
class OsservatoreFile : public QObject {
    Q_OBJECT
public:
    explicit OsservatoreFile(QObject* genitore = nullptr);

    // Watched until smetti() has been called as many times as osserva() for it.
    void osserva(const QString& percorso);
    void smetti(const QString& percorso);

    // How long a burst of changes has to be quiet before it is told.
    static constexpr int quiete = 250; // ms

Q_SIGNALS:
    // `percorso` as it was given to osserva().
    void forseCambiato(const QString& percorso);

private:
    void cambiato(const QString& percorso);
    void cartellaCambiata(const QString& cartella);
    void racconta();
    static QStringList cartelleDi(const QString& percorso);

    QFileSystemWatcher sistema;
    QHash<QString, int> file;     // each path watched, how many times it was asked for
    QHash<QString, int> cartelle; // the folders that hold them, the same
    QSet<QString> inAttesa;
    QTimer attesa;
};

#pragma once

#include <QString>
#include <QStringList>

// The files of the lists open in list windows (slAperti): one path for each window that
// has a file, in no particular order. A file is the file, not its path's text: two paths
// that reach one file (a symbolic link, a linked folder) are the same entry, and two files
// whose names differ only in letter case are two. A path whose file is gone is compared
// as its text.
class FileAperti {
public:
    FileAperti() = default;
    FileAperti(QStringList percorsi) : voci(std::move(percorsi)) {} // NOLINT: a list of paths

    const QStringList& percorsi() const { return voci; }
    bool isEmpty() const { return voci.isEmpty(); }

    // The entry of the same file as `percorso`, or -1.
    qsizetype indice(const QString& percorso) const;
    bool contiene(const QString& percorso) const { return indice(percorso) >= 0; }
    FileAperti& operator<<(const QString& percorso);
    // Removes the first entry of the same file; nothing when there is none.
    void rimuovi(const QString& percorso);
    void clear() { voci.clear(); }

private:
    QStringList voci;
};

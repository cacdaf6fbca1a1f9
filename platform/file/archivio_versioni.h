#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <thread>

// Earlier versions of the files the program replaces, in a folder of their own (the
// program folder's "Versioni"): one subfolder per file, named after it, with a short mark
// when two different files share a name; each version named by the moment it was
// replaced, "2026-12-17 15.02.05.lst", and byte for byte what the file held. A version is
// opened like any file, and saved in place to get it back.
class ArchivioVersioni {
public:
    // `cartella`: where the versions go; `base`: the program folder, in which a file is
    // named relative to it; `orologio`: the moment of each replacement.
    ArchivioVersioni(QString cartella, QString base, std::function<QDateTime()> orologio);
    // Waits for a thinning at work.
    ~ArchivioVersioni();
    ArchivioVersioni(const ArchivioVersioni&) = delete;
    ArchivioVersioni& operator=(const ArchivioVersioni&) = delete;

    const QString& cartella() const { return percorsoCartella; }

    // Keeps what the file at `percorso` holds now, on the disk before this returns, as the
    // version replaced at this moment; its path. A failure raises the file's error, and
    // the save that asked must not go on. The version may share the file's bytes until
    // the save's rename leaves them to it alone: a save that fails removes it again.
    QString conserva(const QString& percorso) const;
    // The subfolder of the versions of the file at `percorso` (which need not exist).
    QString cartellaDi(const QString& percorso) const;

    // Deletes, on a thread of its own, the versions the rules no longer keep.
    void sfoltisciInDisparte();

    static constexpr qint64 limite = 256LL * 1024 * 1024;

private:
    QString origineDi(const QString& percorso) const;

    QString percorsoCartella;
    QString base;
    std::function<QDateTime()> orologio;
    std::thread lavoro;
    std::atomic<bool> occupato{false};
};

// Which versions to keep: every one of the last 24 hours, then the last of each day for
// 30 days; of what is left, the oldest go first while the whole exceeds `limite`, but the
// newest version of each file always stays.
namespace VersioniDaTenere {

struct Versione {
    QString percorso;
    QString file; // the subfolder: one file's versions
    QDateTime quando;
    qint64 dimensione = 0;
};

QStringList daEliminare(QList<Versione> versioni, const QDateTime& adesso,
                        qint64 limite = ArchivioVersioni::limite);
// When a version was replaced, from its name; invalid for a name that is no version's.
QDateTime momentoDi(const QString& nome);
// Every version under the folder.
QList<Versione> elenca(const QString& cartella);

} // namespace VersioniDaTenere

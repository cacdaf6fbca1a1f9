#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QSaveFile;

// Whole-file reading and writing. A write goes to a temporary file in the same
// folder and replaces the old file in one atomic step, so a failed write leaves
// the old file exactly as it was.
namespace FileInteri {

QByteArray leggi(const QString& percorso);
void scrivi(const QString& percorso, const QByteArray& contenuto);

// A file written piece by piece: nothing replaces the old file until conferma(); a
// failed piece raises the file's error and the old file stays.
class Scrittura {
public:
    explicit Scrittura(QString percorso);
    ~Scrittura();
    Scrittura(const Scrittura&) = delete;
    Scrittura& operator=(const Scrittura&) = delete;

    void aggiungi(QByteArrayView pezzo);
    void conferma();

private:
    QString percorso;
    std::unique_ptr<QSaveFile> file;
};

} // namespace FileInteri

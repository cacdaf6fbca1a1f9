#pragma once

#include "platform/file/identita_file.h"

#include <QByteArray>
#include <QString>

class ArchivioVersioni;

// Whole-file reading and writing. Only regular files are read or replaced: a FIFO, a
// device or a socket is refused without waiting on it. A write goes to a temporary file
// in the same folder and replaces the old file in one atomic step, so a failed write
// leaves the old file exactly as it was; through a symbolic link the file it points to
// is replaced and the link stays.
namespace FileInteri {

// The largest file read: 384 MB, room for ten million contacts of some thirty characters.
// A larger one is more than the program's readers are sized for; bench/README.md has what
// such a file costs to open.
inline constexpr qint64 dimensioneMassima = 384LL * 1024 * 1024;

// A larger file is refused before a byte of it is read, and one that grows while it is
// read is refused once it passes `massimo`.
QByteArray leggi(const QString& percorso, qint64 massimo = dimensioneMassima);
// At most the first `quanti` bytes of a regular file, whatever its size: enough to tell its
// kind.
QByteArray leggiInizio(const QString& percorso, qint64 quanti);
// For a reader that is done with the bytes [da, a) of what leggi() gave it, and will read
// them no more: their whole pages go back to the system, so that a large file need not
// be held whole beside what is made of it. They read as zeros afterwards.
void restituisci(QByteArray& letti, const char* da, const char* a);
// The identity of the file written, as the program can later tell it from another version.
// Given `versioni`, the content replaced, when it differs, is kept there first.
IdentitaFile scrivi(const QString& percorso, const QByteArray& contenuto,
                    ArchivioVersioni* versioni = nullptr);
// Makes the folder's entries durable: a name made, renamed or removed in it survives a
// power cut only after this. 0, or the system's error number.
[[nodiscard]] int sincronizzaCartella(const QString& cartella);

// A file written piece by piece into a file of its own beside the old one: nothing
// replaces the old file until conferma(), which returns only once the new content and
// its name are on the disk. A failed piece, sync or rename raises the file's error and
// the old file stays. Given `versioni`, an old file whose content differs from the new
// one is kept there, on the disk, before it is replaced; if it cannot be, neither is it.
class Scrittura {
public:
    explicit Scrittura(QString percorso, ArchivioVersioni* versioni = nullptr);
    ~Scrittura();
    Scrittura(const Scrittura&) = delete;
    Scrittura& operator=(const Scrittura&) = delete;

    void aggiungi(QByteArrayView pezzo);
    IdentitaFile conferma();

private:
    [[noreturn]] void fallita(int errore);
    void collegaAccanto();
    bool comeIlVecchio() const;

    QString percorso;       // as the caller named it, for its messages
    QByteArray finale;      // the file replaced: the one a symbolic link points to
    QByteArray cartella;    // the folder that holds it
    QByteArray provvisorio; // the new file's name beside it, once it has one
    int fd = -1;
    ArchivioVersioni* versioni;
};

} // namespace FileInteri

/*
 * Looks up open files by identity on disk. The identity of the path sought is read once, that of
 * each entry at every look-up, so the answer follows what the disk holds now.
 */
#include "cornice/file_aperti.h"

#include "platform/file/identita_file.h"

#include <QDir>

namespace {

bool stessoFile(const QString& a, const IdentitaFile& identitaA, const QString& b) {
    const IdentitaFile identitaB = IdentitaFile::di(b);
    if (identitaA.esiste || identitaB.esiste)
        return identitaA.stessoFile(identitaB);
    // Reached when neither file exists: "a/../b.lst" and "b.lst" still match.
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace

qsizetype FileAperti::indice(const QString& percorso) const {
    const IdentitaFile identita = IdentitaFile::di(percorso);
    for (qsizetype i = 0; i < voci.size(); ++i)
        if (stessoFile(percorso, identita, voci[i]))
            return i;
    return -1;
}

FileAperti& FileAperti::operator<<(const QString& percorso) {
    // Duplicates stay: two entries for one file need two calls of rimuovi().
    voci << percorso;
    return *this;
}

void FileAperti::rimuovi(const QString& percorso) {
    if (const qsizetype i = indice(percorso); i >= 0)
        voci.removeAt(i);
}

/*
 * Turns a failed file operation into an Italian message and throws it as ErroreVelmora. Each
 * public function works out a reason and ends in fallita(), the one place that throws, so control
 * does not return to the caller. The reason comes from an errno value, from the type bits of
 * st_mode, or from a size or a line count set against its limit. The helpers keep no state between
 * calls.
 */
#include "platform/file/errore_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <sys/stat.h>

namespace {

using ErroreFile::Operazione;

QString motivoDiSistema(const QString& percorso, int numero) {
    switch (numero) {
    // ENOENT does not say which part of the path is missing, so the parent folder is looked up
    // after the failure. For /a/b/c.txt the message blames the folder if /a/b is not there, the
    // file otherwise.
    case ENOENT:
        return QFileInfo(QFileInfo(percorso).absolutePath()).isDir()
                   ? QStringLiteral("Il file non esiste.")
                   : QStringLiteral("La cartella non esiste.");
    case ENOTDIR:
        return QStringLiteral("La cartella non esiste.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Accesso negato.");
    case EISDIR:
        return QStringLiteral("Il percorso indica una cartella.");
    case ELOOP:
        return QStringLiteral("Il percorso gira in tondo tra collegamenti simbolici.");
    case ENAMETOOLONG:
        return QStringLiteral("Il nome del file è troppo lungo.");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Spazio su disco insufficiente.");
    case ENOMEM:
        return QStringLiteral("Memoria insufficiente.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Troppi file aperti.");
    case EIO:
        return QStringLiteral("Errore di lettura o scrittura del disco.");
    case EROFS:
        return QStringLiteral("Il disco è di sola lettura.");
    case EXDEV:
        return QStringLiteral("Il file non può essere spostato da un disco a un altro.");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Il file è in uso.");
    case EFBIG:
        return QStringLiteral("Il file è troppo grande per il disco.");
    case EEXIST:
        return QStringLiteral("Esiste già un file con lo stesso nome.");
    case ENOTEMPTY:
        return QStringLiteral("La cartella non è vuota.");
    case EMLINK:
        return QStringLiteral("La cartella contiene troppi collegamenti.");
    case EAGAIN:
    case EINTR:
        return QStringLiteral("Il sistema non ha potuto completare l'operazione: riprovare.");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("Il dispositivo non è disponibile.");
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case ETIMEDOUT:
        return QStringLiteral("La cartella di rete non risponde.");
    case EINVAL:
    case EOPNOTSUPP:
        return QStringLiteral("Il disco non permette questa operazione.");
    default:
        // The system's own wording is English: the number lets a technician look it up.
        return QStringLiteral("Errore del sistema numero %1.").arg(numero);
    }
}

// The folder text is a whole sentence with its full stop. The others have none, because
// nonUnFile() goes on after them with a colon and the rule that was broken.
QString cosaE(unsigned modo) {
    if (S_ISDIR(modo))
        return QStringLiteral("Il percorso indica una cartella.");
    if (S_ISFIFO(modo))
        return QStringLiteral("Non è un file ma una pipe con nome (FIFO)");
    if (S_ISSOCK(modo))
        return QStringLiteral("Non è un file ma un socket");
    if (S_ISCHR(modo) || S_ISBLK(modo))
        return QStringLiteral("Non è un file ma un dispositivo");
    // Whatever matched no test above ends here, a regular file too, so callers must rule that out
    // first.
    return QStringLiteral("Non è un file normale");
}

// A relative path is completed from the current folder, and symbolic links are not resolved: the
// message names the link the caller used.
QString nativo(const QString& percorso) {
    return QDir::toNativeSeparators(QFileInfo(percorso).absoluteFilePath());
}

// Fixed rather than the system's locale, so that numbers get the separators of the Italian text
// around them on any machine.
QLocale italiano() {
    return QLocale(QLocale::Italian, QLocale::Italy);
}

// 52.428.800 byte
QString byte(qint64 n) {
    return italiano().toString(n) + QStringLiteral(" byte");
}

} // namespace

namespace ErroreFile {

void fallita(Operazione operazione, const QString& percorso, const QString& motivo) {
    // Both values go into one arg() call, which replaces the two markers in a single pass. With
    // chained calls, a "%2" inside a file name would be taken for the place of the reason.
    throw ErroreVelmora((operazione == Operazione::Lettura
                             ? QStringLiteral("Impossibile leggere il file \"%1\". %2")
                             : QStringLiteral("Impossibile scrivere il file \"%1\". %2"))
                            .arg(nativo(percorso), motivo));
}

void sistema(Operazione operazione, const QString& percorso, int numero) {
    fallita(operazione, percorso, motivoDiSistema(percorso, numero));
}

void nonUnFile(Operazione operazione, const QString& percorso, unsigned modo) {
    if (S_ISDIR(modo))
        fallita(operazione, percorso, cosaE(modo));
    fallita(operazione, percorso,
            cosaE(modo) + (operazione == Operazione::Lettura
                               ? QStringLiteral(": Velmora legge soltanto file normali.")
                               : QStringLiteral(": Velmora salva soltanto in file normali.")));
}

void troppoGrande(Operazione operazione, const QString& percorso, qint64 dimensione,
                  qint64 massimo) {
    // 402.653.184 byte (384 MB)
    constexpr qint64 mega = 1024 * 1024;
    // The megabytes have four significant digits: a limit of 1.500.000 bytes reads "1.500.000 byte
    // (1,431 MB)". Below one megabyte the bytes stand alone.
    const QString limite =
        massimo < mega
            ? byte(massimo)
            : QStringLiteral("%1 (%2 MB)")
                  .arg(byte(massimo), italiano().toString(double(massimo) / mega, 'g', 4));
    // Must come before the size is formatted: a negative one is a signal, not a number to show, so
    // the message gives the limit alone.
    if (dimensione < 0)
        fallita(operazione, percorso,
                QStringLiteral("Il file è cresciuto durante la lettura oltre i %1 che si possono "
                               "aprire.")
                    .arg(limite));
    // When writing, the limit is still the one for reading: the message refuses a file that could
    // not be opened again.
    fallita(operazione, percorso,
            (operazione == Operazione::Lettura
                 ? QStringLiteral("Il file è troppo grande: %1, più dei %2 che si possono aprire.")
                 : QStringLiteral(
                       "Il file sarebbe troppo grande: %1, più dei %2 che si possono riaprire."))
                .arg(byte(dimensione), limite));
}

void troppeRighe(const QString& percorso, qint64 righe, qint64 massimo) {
    fallita(Operazione::Lettura, percorso,
            QStringLiteral("Il file ha %1 righe, più delle %2 che si possono aprire.")
                .arg(italiano().toString(righe), italiano().toString(massimo)));
}

} // namespace ErroreFile

#include "platform/file/archivio_versioni.h"

#include "platform/file/chiamate_sistema.h"
#include "platform/file/errore_file.h"
#include "platform/file/file_interi.h"
#include "platform/servizio/errore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <thread>

namespace {

const QString formato = QStringLiteral("yyyy-MM-dd HH.mm.ss");
// In each subfolder: the file whose versions it holds.
const QString origine = QStringLiteral(".origine");

[[noreturn]] void nonConservata(const QString& file, const QString& motivo) {
    ErroreFile::fallita(ErroreFile::Operazione::Scrittura, file,
                        QStringLiteral("La versione che il salvataggio sostituirebbe non può "
                                       "essere conservata: %1")
                            .arg(motivo));
}

// What a system error on `dove` says.
QString motivoDi(const QString& dove, int errore) {
    try {
        ErroreFile::sistema(ErroreFile::Operazione::Scrittura, dove, errore);
    } catch (const ErroreVelmora& e) {
        return e.messaggio();
    }
    return {};
}

[[noreturn]] void nonConservata(const QString& file, const QString& dove, int errore) {
    nonConservata(file, motivoDi(dove, errore));
}

// Makes the folder if it is not there; true when it was made now.
bool creaCartella(const QString& file, const QString& cartella) {
    if (ChiamateSistema::attuali().mkdir(QFile::encodeName(cartella).constData(), 0777) == 0)
        return true;
    if (errno != EEXIST)
        nonConservata(file, cartella, errno);
    return false;
}

} // namespace

ArchivioVersioni::ArchivioVersioni(QString cartella, QString base,
                                   std::function<QDateTime()> orologio)
    : percorsoCartella(std::move(cartella)), base(std::move(base)), orologio(std::move(orologio)) {}

// The file itself, not the link or the path that reached it; inside the program folder,
// relative to it, so that a folder moved or synced to another computer still knows it.
QString ArchivioVersioni::origineDi(const QString& percorso) const {
    const QFileInfo info(percorso);
    const QString vero =
        info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    const QString dentro = QDir(QFileInfo(base).canonicalFilePath()).relativeFilePath(vero);
    return base.isEmpty() || dentro.startsWith(QStringLiteral("..")) ? vero : dentro;
}

QString ArchivioVersioni::cartellaDi(const QString& percorso) const {
    const QString nome = QFileInfo(percorso).fileName();
    const QString chi = origineDi(percorso);
    const QString segno = QString::fromLatin1(
        QCryptographicHash::hash(chi.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    const QStringList candidate{nome, QStringLiteral("%1 (%2)").arg(nome, segno)};
    for (const QString& candidata : candidate) {
        const QString cartella = QDir(percorsoCartella).filePath(candidata);
        if (!QFileInfo::exists(cartella))
            return cartella;
        QFile scritto(QDir(cartella).filePath(origine));
        if (scritto.open(QIODevice::ReadOnly) && QString::fromUtf8(scritto.readAll()) == chi)
            return cartella;
    }
    return QDir(percorsoCartella).filePath(candidate.last());
}

QString ArchivioVersioni::conserva(const QString& percorso) const {
    if (!IdentitaFile::di(percorso).esiste)
        return {};
    const QString cartella = cartellaDi(percorso);
    const bool nuovoArchivio = creaCartella(percorso, percorsoCartella);
    if (creaCartella(percorso, cartella)) {
        try {
            FileInteri::scrivi(QDir(cartella).filePath(origine), origineDi(percorso).toUtf8());
        } catch (const ErroreVelmora& e) {
            nonConservata(percorso, e.messaggio());
        }
    }
    const QString moment = orologio().toString(formato);
    const QString suffisso = QFileInfo(percorso).suffix();
    const QString estensione = suffisso.isEmpty() ? QString() : QLatin1Char('.') + suffisso;
    ChiamateSistema& sistema = ChiamateSistema::attuali();
    const QByteArray da = QFile::encodeName(percorso);
    // Bytes that another name reaches too may be written through it: those are copied.
    struct stat info {};
    const bool condiviso = ::stat(da.constData(), &info) == 0 && info.st_nlink > 1;
    for (int n = 1;; ++n) {
        const QString versione = QDir(cartella).filePath(
            (n == 1 ? moment : QStringLiteral("%1 (%2)").arg(moment).arg(n)) + estensione);
        // The same bytes under one more name: nothing copied, and the save's rename leaves
        // this name alone on them.
        if (condiviso ||
            sistema.linkat(AT_FDCWD, da.constData(), AT_FDCWD,
                           QFile::encodeName(versione).constData(), AT_SYMLINK_FOLLOW) != 0) {
            const int errore = condiviso ? EMLINK : errno;
            if (errore == EEXIST)
                continue;
            // A disk, or a folder on another disk, where files cannot be linked: a copy.
            if (errore != EXDEV && errore != EPERM && errore != EMLINK && errore != EOPNOTSUPP &&
                errore != ENOSYS)
                nonConservata(percorso, versione, errore);
            if (QFileInfo::exists(versione))
                continue;
            try {
                FileInteri::scrivi(
                    versione, FileInteri::leggi(percorso, std::numeric_limits<qint64>::max() - 1));
            } catch (const ErroreVelmora& e) {
                nonConservata(percorso, e.messaggio());
            }
        }
        for (const QString& sincronizzare : nuovoArchivio
                                                ? QStringList{cartella, percorsoCartella, base}
                                                : QStringList{cartella, percorsoCartella})
            if (const int errore = FileInteri::sincronizzaCartella(sincronizzare))
                nonConservata(percorso, sincronizzare, errore);
        return versione;
    }
}

ArchivioVersioni::~ArchivioVersioni() {
    if (lavoro.joinable())
        lavoro.join();
}

// Never waited for by a save: a thinning still at work when the next one is asked will
// see that save's version at the next one after.
void ArchivioVersioni::sfoltisciInDisparte() {
    if (occupato)
        return;
    if (lavoro.joinable())
        lavoro.join();
    occupato = true;
    // Thinning can always wait for the next save: without a thread, or without the memory
    // to list the folder, it is simply not done now.
    try {
        lavoro = std::thread([this, cartella = percorsoCartella, adesso = orologio()] {
            try {
                for (const QString& versione :
                     VersioniDaTenere::daEliminare(VersioniDaTenere::elenca(cartella), adesso))
                    QFile::remove(versione);
            } catch (...) {
            }
            occupato = false;
        });
    } catch (...) {
        occupato = false;
    }
}

namespace VersioniDaTenere {

QDateTime momentoDi(const QString& nome) {
    return QDateTime::fromString(nome.left(formato.size()), formato);
}

QList<Versione> elenca(const QString& cartella) {
    QList<Versione> versioni;
    const QDir archivio(cartella);
    for (const QString& file : archivio.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir sotto(archivio.filePath(file));
        for (const QFileInfo& info : sotto.entryInfoList(QDir::Files))
            if (const QDateTime quando = momentoDi(info.fileName()); quando.isValid())
                versioni.append({info.filePath(), file, quando, info.size()});
    }
    return versioni;
}

QStringList daEliminare(QList<Versione> versioni, const QDateTime& adesso, qint64 limite) {
    std::stable_sort(versioni.begin(), versioni.end(),
                     [](const Versione& a, const Versione& b) { return a.quando < b.quando; });
    // The last version of each file on each day, and of each file at all.
    QHash<QString, qsizetype> ultimaDelGiorno;
    for (qsizetype i = 0; i < versioni.size(); ++i)
        ultimaDelGiorno[versioni[i].file + QLatin1Char('/') +
                        versioni[i].quando.date().toString(Qt::ISODate)] = i;
    QStringList via;
    QList<Versione> tenute;
    for (qsizetype i = 0; i < versioni.size(); ++i) {
        const Versione& v = versioni[i];
        const qint64 eta = v.quando.secsTo(adesso);
        const bool ultima = ultimaDelGiorno.value(v.file + QLatin1Char('/') +
                                                  v.quando.date().toString(Qt::ISODate)) == i;
        if (eta <= 24 * 3600 || (eta <= 30LL * 24 * 3600 && ultima))
            tenute.append(v);
        else
            via << v.percorso;
    }
    QHash<QString, qsizetype> ultimaDelFile;
    qint64 totale = 0;
    for (qsizetype i = 0; i < tenute.size(); ++i) {
        ultimaDelFile[tenute[i].file] = i;
        totale += tenute[i].dimensione;
    }
    for (qsizetype i = 0; i < tenute.size() && totale > limite; ++i) {
        if (ultimaDelFile.value(tenute[i].file) == i)
            continue;
        totale -= tenute[i].dimensione;
        via << tenute[i].percorso;
    }
    return via;
}

} // namespace VersioniDaTenere

#include "platform/file/file_interi.h"

#include "platform/file/archivio_versioni.h"
#include "platform/file/chiamate_sistema.h"
#include "platform/file/errore_file.h"
#include "platform/file/pagine_grandi.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

using ErroreFile::Operazione;

class Descrittore {
public:
    explicit Descrittore(int fd) : fd(fd) {}
    ~Descrittore() {
        if (fd >= 0)
            ::close(fd);
    }
    Descrittore(const Descrittore&) = delete;
    Descrittore& operator=(const Descrittore&) = delete;
    // The descriptor is the caller's from now on.
    int rilascia() { return std::exchange(fd, -1); }
    int fd;
};

// What stands at the path, links followed: 0 and its mode, or why stat() failed.
int tipo(const QByteArray& nome, mode_t& modo) {
    struct stat info {};
    if (::stat(nome.constData(), &info) != 0)
        return errno;
    modo = info.st_mode;
    return 0;
}

// fsync of a folder: 0, or why it failed.
int sincronizza(const QByteArray& cartella) {
    ChiamateSistema& sistema = ChiamateSistema::attuali();
    const int fd = sistema.open(cartella.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    const int esito = sistema.fsync(fd);
    const int errore = errno;
    sistema.close(fd);
    return esito == 0 ? 0 : errore;
}

// A regular file open for reading, its stat in `info`, blocking again; anything else is
// refused without waiting on it.
int apriPerLeggere(const QString& percorso, struct stat& info) {
    const QByteArray nome = QFile::encodeName(percorso);
    // Without O_NONBLOCK opening a FIFO waits for a writer, for good.
    const int fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int errore = errno;
        // A socket cannot be opened at all.
        if (mode_t modo = 0; tipo(nome, modo) == 0 && !S_ISREG(modo))
            ErroreFile::nonUnFile(Operazione::Lettura, percorso, modo);
        ErroreFile::sistema(Operazione::Lettura, percorso, errore);
    }
    Descrittore aperto(fd);
    if (::fstat(fd, &info) != 0)
        ErroreFile::sistema(Operazione::Lettura, percorso, errno);
    if (!S_ISREG(info.st_mode))
        ErroreFile::nonUnFile(Operazione::Lettura, percorso, info.st_mode);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return aperto.rilascia();
}

// The file at the end of a chain of symbolic links, which need not exist yet; the path
// itself when it is no link.
QByteArray destinazione(const QByteArray& nome) {
    QByteArray attuale = nome;
    for (int salti = 0; salti < 40; ++salti) {
        char bersaglio[PATH_MAX];
        const ssize_t n = ::readlink(attuale.constData(), bersaglio, sizeof bersaglio);
        if (n < 0)
            return attuale;
        QByteArray prossimo(bersaglio, n);
        if (!prossimo.startsWith('/'))
            prossimo.prepend(attuale.left(attuale.lastIndexOf('/') + 1));
        attuale = prossimo;
    }
    return attuale;
}

} // namespace

namespace FileInteri {

QByteArray leggi(const QString& percorso, qint64 massimo) {
    struct stat info {};
    const Descrittore file(apriPerLeggere(percorso, info));
    if (info.st_size > massimo)
        ErroreFile::troppoGrande(Operazione::Lettura, percorso, info.st_size, massimo);
    // Room for one byte more than the size: reading it tells a file that grew. Files of
    // /proc say 0 and have text.
    QByteArray contenuto(std::max<qint64>(info.st_size + 1, 4096), Qt::Uninitialized);
    chiediPagineGrandi(contenuto.constData(), static_cast<std::size_t>(contenuto.size()),
                       static_cast<std::size_t>(info.st_size));
    qint64 letti = 0;
    for (;;) {
        if (letti == contenuto.size()) {
            if (letti > massimo)
                ErroreFile::troppoGrande(Operazione::Lettura, percorso, -1, massimo);
            contenuto.resize(std::min(2 * letti, massimo + 1));
        }
        const ssize_t n = ::read(file.fd, contenuto.data() + letti,
                                 static_cast<std::size_t>(contenuto.size() - letti));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ErroreFile::sistema(Operazione::Lettura, percorso, errno);
        if (n == 0)
            break;
        letti += n;
    }
    if (letti > massimo)
        ErroreFile::troppoGrande(Operazione::Lettura, percorso, -1, massimo);
    contenuto.truncate(letti);
    return contenuto;
}

QByteArray leggiInizio(const QString& percorso, qint64 quanti) {
    struct stat info {};
    const Descrittore file(apriPerLeggere(percorso, info));
    QByteArray inizio(quanti, Qt::Uninitialized);
    qint64 letti = 0;
    while (letti < quanti) {
        const ssize_t n =
            ::read(file.fd, inizio.data() + letti, static_cast<std::size_t>(quanti - letti));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ErroreFile::sistema(Operazione::Lettura, percorso, errno);
        if (n == 0)
            break;
        letti += n;
    }
    inizio.truncate(letti);
    return inizio;
}

void restituisci(QByteArray& letti, const char* da, const char* a) {
    // The reader's own copy: data() copies one shared with anybody else first.
    const char* const inizio = letti.data();
    Q_ASSERT(da >= inizio && a <= inizio + letti.size());
    static const auto pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t primo =
        (reinterpret_cast<std::uintptr_t>(da) + pagina - 1) & ~(pagina - 1);
    const std::uintptr_t fine = reinterpret_cast<std::uintptr_t>(a) & ~(pagina - 1);
    if (fine > primo)
        ::madvise(reinterpret_cast<void*>(primo), fine - primo, MADV_DONTNEED);
}

IdentitaFile scrivi(const QString& percorso, const QByteArray& contenuto,
                    ArchivioVersioni* versioni) {
    Scrittura scrittura(percorso, versioni);
    scrittura.aggiungi(contenuto);
    return scrittura.conferma();
}

Scrittura::Scrittura(QString percorso, ArchivioVersioni* versioni)
    : percorso(std::move(percorso)), versioni(versioni) {
    // The rename that replaces the file would replace a device, a FIFO or a socket node
    // itself; a symbolic link is followed to the file it points to, and in place of a loop
    // of links, which points to none, it would put the file.
    const QByteArray nome = QFile::encodeName(this->percorso);
    mode_t modo = 0;
    const int errore = tipo(nome, modo);
    if (errore == ELOOP)
        ErroreFile::sistema(Operazione::Scrittura, this->percorso, errore);
    if (errore == 0 && !S_ISREG(modo))
        ErroreFile::nonUnFile(Operazione::Scrittura, this->percorso, modo);
    finale = destinazione(nome);
    const qsizetype barra = finale.lastIndexOf('/');
    cartella = barra < 0    ? QByteArrayLiteral(".")
               : barra == 0 ? QByteArrayLiteral("/")
                            : finale.left(barra);
    const bool esiste = errore == 0;
    // A file the user may not write is not replaced either, though its folder allows it.
    if (esiste && ::access(finale.constData(), W_OK) != 0)
        fallita(errno);
    ChiamateSistema& sistema = ChiamateSistema::attuali();
    // Nameless until it is whole: a crash in the middle leaves nothing behind.
    fd = sistema.open(cartella.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, esiste ? 0600 : 0666);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR))
        collegaAccanto();
    if (fd < 0)
        fallita(errno);
    // The new file keeps the old one's permissions.
    if (esiste && sistema.fchmod(fd, modo & 07777) != 0)
        fallita(errno);
}

Scrittura::~Scrittura() {
    ChiamateSistema& sistema = ChiamateSistema::attuali();
    if (fd >= 0)
        sistema.close(fd);
    if (!provvisorio.isEmpty())
        sistema.unlink(provvisorio.constData());
}

void Scrittura::fallita(int errore) {
    ChiamateSistema& sistema = ChiamateSistema::attuali();
    if (fd >= 0)
        sistema.close(fd);
    fd = -1;
    if (!provvisorio.isEmpty())
        sistema.unlink(provvisorio.constData());
    provvisorio.clear();
    ErroreFile::sistema(Operazione::Scrittura, percorso, errore);
}

// Gives the new file a name of its own beside the old one: the nameless file of an open
// descriptor is linked to it, or without a descriptor a new file is made under it.
void Scrittura::collegaAccanto() {
    ChiamateSistema& sistema = ChiamateSistema::attuali();
    const QByteArray base = finale.mid(finale.lastIndexOf('/') + 1);
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        const QByteArray nome = cartella + "/." + base + '.' +
                                QByteArray::number(QRandomGenerator::global()->generate(), 36) +
                                ".tmp";
        const int esito =
            fd >= 0
                ? sistema.linkat(AT_FDCWD,
                                 QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(),
                                 AT_FDCWD, nome.constData(), AT_SYMLINK_FOLLOW)
                : (fd =
                       sistema.open(nome.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600));
        if (esito >= 0) {
            provvisorio = nome;
            return;
        }
        if (errno != EEXIST)
            return;
    }
    errno = EEXIST;
}

void Scrittura::aggiungi(QByteArrayView pezzo) {
    ChiamateSistema& sistema = ChiamateSistema::attuali();
    qsizetype scritti = 0;
    while (scritti < pezzo.size()) {
        const ssize_t n = sistema.write(fd, pezzo.data() + scritti,
                                        static_cast<std::size_t>(pezzo.size() - scritti));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fallita(errno);
        // A write that takes nothing: the disk has no room left.
        if (n == 0)
            fallita(ENOSPC);
        scritti += n;
    }
}

// The content first, then its name, then the folder that holds the name: only then does
// a power cut leave the new file in the old one's place.
IdentitaFile Scrittura::conferma() {
    ChiamateSistema& sistema = ChiamateSistema::attuali();
    if (sistema.fdatasync(fd) != 0)
        fallita(errno);
    const IdentitaFile scritto = IdentitaFile::diDescrittore(fd);
    if (provvisorio.isEmpty()) {
        collegaAccanto();
        if (provvisorio.isEmpty())
            fallita(errno);
    }
    QString versione;
    if (versioni && IdentitaFile::di(QFile::decodeName(finale)).esiste && !comeIlVecchio())
        versione = versioni->conserva(QFile::decodeName(finale));
    const int chiuso = sistema.close(fd);
    fd = -1;
    if (chiuso != 0 || sistema.rename(provvisorio.constData(), finale.constData()) != 0) {
        const int errore = errno;
        // The old file stays, and may yet be written into: a version of it sharing its
        // bytes would change with it.
        if (!versione.isEmpty())
            sistema.unlink(QFile::encodeName(versione).constData());
        fallita(errore);
    }
    provvisorio.clear();
    if (const int errore = sincronizza(cartella))
        fallita(errore);
    if (versioni)
        versioni->sfoltisciInDisparte();
    return scritto;
}

// The new content is byte for byte the old one's: no version to keep. Read only for files
// of the same size.
bool Scrittura::comeIlVecchio() const {
    struct stat nuovo {
    }, vecchio{};
    if (::fstat(fd, &nuovo) != 0 || ::stat(finale.constData(), &vecchio) != 0 ||
        nuovo.st_size != vecchio.st_size)
        return false;
    QByteArray scritti(nuovo.st_size, Qt::Uninitialized);
    for (qint64 letti = 0; letti < scritti.size();) {
        const ssize_t n = ::pread(fd, scritti.data() + letti,
                                  static_cast<std::size_t>(scritti.size() - letti), letti);
        if (n <= 0)
            return false;
        letti += n;
    }
    try {
        return leggi(QFile::decodeName(finale), nuovo.st_size) == scritti;
    } catch (const ErroreVelmora&) {
        return false;
    }
}

int sincronizzaCartella(const QString& cartella) {
    return sincronizza(QFile::encodeName(cartella));
}

} // namespace FileInteri

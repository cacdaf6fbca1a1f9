#include "platform/file_interi.h"

#include "platform/errore_file.h"
#include "platform/pagine_grandi.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const int fd;
};

// What stands at the path, links followed: 0 and its mode, or why stat() failed.
int tipo(const QByteArray& nome, mode_t& modo) {
    struct stat info {};
    if (::stat(nome.constData(), &info) != 0)
        return errno;
    modo = info.st_mode;
    return 0;
}

} // namespace

namespace FileInteri {

QByteArray leggi(const QString& percorso, qint64 massimo) {
    const QByteArray nome = QFile::encodeName(percorso);
    // Without O_NONBLOCK opening a FIFO waits for a writer, for good.
    const Descrittore file(::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0) {
        const int errore = errno;
        // A socket cannot be opened at all.
        if (mode_t modo = 0; tipo(nome, modo) == 0 && !S_ISREG(modo))
            ErroreFile::nonUnFile(Operazione::Lettura, percorso, modo);
        ErroreFile::sistema(Operazione::Lettura, percorso, errore);
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        ErroreFile::sistema(Operazione::Lettura, percorso, errno);
    if (!S_ISREG(info.st_mode))
        ErroreFile::nonUnFile(Operazione::Lettura, percorso, info.st_mode);
    if (info.st_size > massimo)
        ErroreFile::troppoGrande(Operazione::Lettura, percorso, info.st_size, massimo);
    ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
    // Room for one byte more than the size: reading it tells a file that grew. Files of
    // /proc say 0 and have text.
    QByteArray contenuto(std::max<qint64>(info.st_size + 1, 4096), Qt::Uninitialized);
    chiediPagineGrandi(contenuto.constData(), static_cast<std::size_t>(contenuto.size()));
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

void scrivi(const QString& percorso, const QByteArray& contenuto) {
    Scrittura scrittura(percorso);
    scrittura.aggiungi(contenuto);
    scrittura.conferma();
}

Scrittura::Scrittura(QString percorso) : percorso(std::move(percorso)) {
    // The rename that replaces the file would replace a device, a FIFO or a socket node
    // itself; QSaveFile follows a symbolic link to the file it points to, and in place of
    // a loop of links, which points to none, it would put the file.
    mode_t modo = 0;
    const int errore = tipo(QFile::encodeName(this->percorso), modo);
    if (errore == ELOOP)
        ErroreFile::sistema(Operazione::Scrittura, this->percorso, errore);
    if (errore == 0 && !S_ISREG(modo))
        ErroreFile::nonUnFile(Operazione::Scrittura, this->percorso, modo);
    file = std::make_unique<QSaveFile>(this->percorso);
    // Unbuffered: a buffered write that fails only when flushed (a full disk) goes unseen
    // by QSaveFile, which would then put the short file in the place of the old one.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        ErroreFile::scrittura(this->percorso, *file);
}

// Without a commit the temporary file is removed with the QSaveFile.
Scrittura::~Scrittura() = default;

void Scrittura::aggiungi(QByteArrayView pezzo) {
    if (file->write(pezzo.data(), pezzo.size()) != pezzo.size())
        ErroreFile::scrittura(percorso, *file);
}

void Scrittura::conferma() {
    if (!file->commit())
        ErroreFile::scrittura(percorso, *file);
}

} // namespace FileInteri

#include "platform/processo/istanza_unica.h"

#include "platform/processo/macchina.h"
#include "platform/processo/nome_istanza.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray richiesta = QByteArrayLiteral("primo piano\n");

// How long a later start waits for the copy that holds the lock to answer. The first copy
// listens right after taking the lock, so an answer comes at once; silence means the lock
// belongs to a process that is not a copy of the program any more.
constexpr int attesaRisposta = 1000;

// The name in the abstract namespace: no file, gone with the process that listens.
struct Indirizzo {
    sockaddr_un un{};
    socklen_t lunghezza = 0;

    explicit Indirizzo(const QString& nome) {
        un.sun_family = AF_UNIX;
        const QByteArray byte = nome.toUtf8();
        // The name is short and plain (nomeIstanza); sun_path[0] stays 0.
        const auto n = std::min<std::size_t>(byte.size(), sizeof un.sun_path - 1);
        std::memcpy(un.sun_path + 1, byte.constData(), n);
        lunghezza = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
    }
    const sockaddr* indirizzo() const { return reinterpret_cast<const sockaddr*>(&un); }
};

// One connection of a later start: the request is read as it arrives, then the
// connection closes, whatever came.
class Chiamata : public QObject {
public:
    Chiamata(int fd, QObject* padre, std::function<void()> richiesto)
        : QObject(padre), fd(fd), richiesto(std::move(richiesto)),
          notifica(new QSocketNotifier(fd, QSocketNotifier::Read, this)) {
        connect(notifica, &QSocketNotifier::activated, this, &Chiamata::leggi);
        leggi();
    }
    ~Chiamata() override {
        delete notifica;
        ::close(fd);
    }

private:
    void leggi() {
        char byte[64];
        ssize_t n = 0;
        while (letti.size() < richiesta.size() && (n = ::read(fd, byte, sizeof byte)) > 0)
            letti.append(byte, n);
        // More to come: the notifier calls again.
        if (letti.size() < richiesta.size() && n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        notifica->setEnabled(false);
        if (letti.startsWith(richiesta))
            richiesto();
        deleteLater();
    }

    const int fd;
    const std::function<void()> richiesto;
    QSocketNotifier* const notifica;
    QByteArray letti;
};

std::unique_ptr<QLockFile> nuovoBlocco(const QString& cartella) {
    auto blocco = std::make_unique<QLockFile>(IstanzaUnica::nomeFileBlocco(cartella));
    // Only a dead or foreign process makes a lock stale, never its age: a run lasts days.
    blocco->setStaleLockTime(0);
    return blocco;
}

} // namespace

IstanzaUnica::IstanzaUnica(const QString& cartella, uint utente,
                           std::unique_ptr<QLockFile> anticipato)
    : nome(nomeIstanza(cartella, utente)),
      blocco(anticipato ? std::move(anticipato) : nuovoBlocco(cartella)) {
    primaCopia = prendi();
}

std::future<std::unique_ptr<QLockFile>>
IstanzaUnica::prendiBloccoInAnticipo(const QString& cartella) {
    return std::async(std::launch::async, [cartella] {
        auto blocco = nuovoBlocco(cartella);
        blocco->tryLock(0);
        return blocco;
    });
}

IstanzaUnica::~IstanzaUnica() {
    delete chiamate;
    if (servitore >= 0)
        ::close(servitore);
}

// Named after this computer: a folder kept in step with another computer carries that
// one's lock too, which is neither obeyed, taken over nor deleted.
QString IstanzaUnica::nomeFileBlocco(const QString& cartella) {
    return QDir(cartella).filePath(QStringLiteral("velmora-%1.lock").arg(idMacchina()));
}

bool IstanzaUnica::prendi() {
    if (blocco->isLocked() || blocco->tryLock(0))
        return ascolta();
    if (blocco->error() != QLockFile::LockFailedError)
        return !chiamaLaPrima(0) && ascolta();
    if (chiamaLaPrima(attesaRisposta))
        return false;
    // Its process id now names another program (a crash, then a reboot or another host
    // name): the lock is stale however it looks.
    blocco->removeStaleLockFile();
    blocco->tryLock(0);
    return ascolta();
}

// Listens for later starts. A name already taken means another copy that runs without
// the lock; it is asked to come to the front, and this one gives way.
bool IstanzaUnica::ascolta() {
    const Indirizzo indirizzo(nome);
    servitore = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (servitore >= 0 && ::bind(servitore, indirizzo.indirizzo(), indirizzo.lunghezza) == 0 &&
        ::listen(servitore, SOMAXCONN) == 0) {
        chiamate = new QSocketNotifier(servitore, QSocketNotifier::Read, this);
        connect(chiamate, &QSocketNotifier::activated, this, &IstanzaUnica::accetta);
        return true;
    }
    if (servitore >= 0)
        ::close(servitore);
    servitore = -1;
    return !chiamaLaPrima(0);
}

void IstanzaUnica::accetta() {
    int fd = -1;
    while ((fd = ::accept4(servitore, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0)
        new Chiamata(fd, this, [this] { Q_EMIT primoPianoRichiesto(); });
}

// Asks the copy that listens on the name to come to the front; true once the request is
// on its way. Tries again until `attesaMs` has passed, since the copy that holds the lock
// may be a moment away from listening.
bool IstanzaUnica::chiamaLaPrima(int attesaMs) const {
    const QDeadlineTimer scadenza(attesaMs);
    const Indirizzo indirizzo(nome);
    // A copy that is stuck and no longer accepts is not waited for past this.
    const timeval limite{attesaRisposta / 1000, (attesaRisposta % 1000) * 1000};
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limite, sizeof limite);
        if (::connect(fd, indirizzo.indirizzo(), indirizzo.lunghezza) == 0) {
            const bool inviata = ::send(fd, richiesta.constData(), richiesta.size(),
                                        MSG_NOSIGNAL) == richiesta.size();
            ::close(fd);
            return inviata;
        }
        ::close(fd);
        if (scadenza.hasExpired())
            return false;
        QThread::msleep(20);
    }
}

/*
 * Carries a signal from its handler to the event loop: gestore writes to one end of a socket pair,
 * and the notifier on the other end empties it and emits uscitaRichiesta.
 */
#include "platform/processo/segnali_uscita.h"

#include <QSocketNotifier>
#include <cerrno>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int segnali[] = {SIGTERM, SIGHUP};
int scrittura = -1;

void gestore(int) {
    // The interrupted code may be about to read errno, which write can change.
    const int errore = errno;
    const char byte = 1;
    // Non-blocking: with the buffer full a byte is already waiting, and that is enough.
    [[maybe_unused]] const ssize_t scritti = ::write(scrittura, &byte, 1);
    errno = errore;
}

} // namespace

SegnaliUscita::SegnaliUscita() {
    int coppia[2];
    // Without the pair the signals keep their default action: the program ends at once.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, coppia) != 0)
        return;
    // Set before sigaction, since the handler may run as soon as it is installed.
    scrittura = coppia[0];
    lettura = coppia[1];
    notifica = new QSocketNotifier(lettura, QSocketNotifier::Read, this);
    connect(notifica, &QSocketNotifier::activated, this, [this] {
        svuota();
        Q_EMIT uscitaRichiesta();
    });
    struct sigaction azione = {};
    azione.sa_handler = gestore;
    sigemptyset(&azione.sa_mask);
    azione.sa_flags = SA_RESTART;
    static_assert(std::size(segnali) == std::size(decltype(prima){}));
    for (std::size_t i = 0; i < std::size(segnali); ++i)
        sigaction(segnali[i], &azione, &prima[i]);
}

SegnaliUscita::~SegnaliUscita() {
    if (lettura < 0)
        return;
    // The earlier handling comes back before the descriptors close, so that no later signal writes
    // to a closed one.
    for (std::size_t i = 0; i < std::size(segnali); ++i)
        sigaction(segnali[i], &prima[i], nullptr);
    delete notifica;
    ::close(lettura);
    ::close(scrittura);
    scrittura = -1;
}

void SegnaliUscita::svuota() {
    char byte[64];
    // Read until empty, so signals that arrived together give one uscitaRichiesta.
    while (::read(lettura, byte, sizeof byte) > 0) {
    }
}

#include "platform/servizio/apertura_desktop.h"

#include <QDesktopServices>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// xdg-open at work: its end is heard through a descriptor of the process, in the event loop,
// and it is reaped then. It may run as long as the program it started, a browser in the
// foreground: nothing waits for it, and it is not ended with the program.
class Apertura : public QObject {
public:
    Apertura(pid_t processo, int descrittore, QObject* contesto, std::function<void()> nonAperto)
        : QObject(contesto), processo(processo), descrittore(descrittore),
          nonAperto(std::move(nonAperto)), fine(descrittore, QSocketNotifier::Read) {
        connect(&fine, &QSocketNotifier::activated, this, &Apertura::finita);
    }
    ~Apertura() override {
        fine.setEnabled(false);
        ::close(descrittore);
    }
    Apertura(const Apertura&) = delete;
    Apertura& operator=(const Apertura&) = delete;

private:
    void finita() {
        fine.setEnabled(false);
        int stato = 0;
        const bool aperto = ::waitpid(processo, &stato, 0) != processo ||
                            (WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
        const std::function<void()> seNonAperto = std::move(nonAperto);
        deleteLater();
        if (!aperto)
            seNonAperto();
    }

    const pid_t processo;
    const int descrittore;
    std::function<void()> nonAperto;
    QSocketNotifier fine;
};

} // namespace

void apriConDesktop(const QUrl& indirizzo, QObject* contesto, std::function<void()> nonAperto) {
    const auto nonSiApre = [&] { QTimer::singleShot(0, contesto, std::move(nonAperto)); };
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        if (!QDesktopServices::openUrl(indirizzo))
            nonSiApre();
        return;
    }
    const QByteArray programma = QFile::encodeName(xdgOpen);
    QByteArray nome("xdg-open");
    QByteArray argomento = indirizzo.toEncoded();
    char* argomenti[] = {nome.data(), argomento.data(), nullptr};
    pid_t processo = 0;
    if (::posix_spawn(&processo, programma.constData(), nullptr, nullptr, argomenti, environ) !=
        0) {
        nonSiApre();
        return;
    }
    // By the system call: Debian 12's C library declares pidfd_open without C linkage.
    const int descrittore = static_cast<int>(::syscall(SYS_pidfd_open, processo, 0));
    // A kernel without process descriptors: the answer cannot be heard, and the process is
    // left to end on its own.
    if (descrittore < 0)
        return;
    new Apertura(processo, descrittore, contesto, std::move(nonAperto));
}

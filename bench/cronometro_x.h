#pragma once

// What the stopwatches of bench/ share: the clock, replies of the X server, and the
// program they start and end.

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace CronometroX {

inline double adesso() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

template <typename T> using Risposta = std::unique_ptr<T, decltype(&std::free)>;

inline xcb_atom_t atomo(xcb_connection_t* x, const char* nome) {
    const Risposta<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::strlen(nome), nome), nullptr),
        &std::free);
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Starts argv[0] with its arguments; the child that cannot start ends with 127.
inline pid_t avvia(char** argv) {
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        std::fprintf(stderr, "Impossibile avviare %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    if (pid < 0)
        std::perror("fork");
    return pid;
}

// True once the child has ended, collected.
inline bool finito(pid_t pid) {
    int stato = 0;
    return waitpid(pid, &stato, WNOHANG) == pid;
}

// SIGTERM, and SIGKILL if the child is still there at `limite`.
inline void termina(pid_t pid, double limite) {
    kill(pid, SIGTERM);
    while (!finito(pid)) {
        if (adesso() > limite) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        const timespec pausa{0, 5'000'000};
        nanosleep(&pausa, nullptr);
    }
}

} // namespace CronometroX

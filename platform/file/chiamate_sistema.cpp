/*
 * Passes each call straight to the system function of the same name. Callers reach the object in
 * use through one shared pointer, which attuali() reads. A Sostituzione points it at another
 * object and puts the earlier one back when destroyed.
 */
#include "platform/file/chiamate_sistema.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

namespace {

ChiamateSistema reali;
std::atomic<ChiamateSistema*> inUso{&reali};

} // namespace

int ChiamateSistema::open(const char* percorso, int flag, mode_t modo) {
    // The leading :: names the system function; without it the member would call itself without
    // end.
    return ::open(percorso, flag, modo);
}

ssize_t ChiamateSistema::write(int fd, const void* dati, size_t quanti) {
    return ::write(fd, dati, quanti);
}

int ChiamateSistema::fdatasync(int fd) {
    return ::fdatasync(fd);
}

int ChiamateSistema::fsync(int fd) {
    return ::fsync(fd);
}

int ChiamateSistema::fchmod(int fd, mode_t modo) {
    return ::fchmod(fd, modo);
}

int ChiamateSistema::ftruncate(int fd, off_t lunghezza) {
    return ::ftruncate(fd, lunghezza);
}

int ChiamateSistema::close(int fd) {
    return ::close(fd);
}

int ChiamateSistema::linkat(int cartellaDa, const char* da, int cartellaA, const char* a,
                            int flag) {
    return ::linkat(cartellaDa, da, cartellaA, a, flag);
}

int ChiamateSistema::rename(const char* da, const char* a) {
    return ::rename(da, a);
}

int ChiamateSistema::unlink(const char* percorso) {
    return ::unlink(percorso);
}

int ChiamateSistema::mkdir(const char* percorso, mode_t modo) {
    return ::mkdir(percorso, modo);
}

int ChiamateSistema::rmdir(const char* percorso) {
    return ::rmdir(percorso);
}

ChiamateSistema& ChiamateSistema::attuali() {
    return *inUso.load();
}

// Replacements must end in reverse order: with A then B, ending B restores A, and ending A
// restores the real calls.
ChiamateSistema::Sostituzione::Sostituzione(ChiamateSistema& altre)
    : prima(inUso.exchange(&altre)) {}

ChiamateSistema::Sostituzione::~Sostituzione() {
    inUso.store(prima);
}

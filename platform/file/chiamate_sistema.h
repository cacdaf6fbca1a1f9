#pragma once

#include <sys/types.h>

// The system calls through which the program changes files: every write of a file, of a
// journal and of the lock goes through here. Each has the system's own meaning and sets
// errno as the system does. The tests put a recorder or a fault in the real calls' place.
class ChiamateSistema {
public:
    virtual ~ChiamateSistema() = default;

    virtual int open(const char* percorso, int flag, mode_t modo);
    virtual ssize_t write(int fd, const void* dati, size_t quanti);
    virtual int fdatasync(int fd);
    virtual int fsync(int fd);
    virtual int fchmod(int fd, mode_t modo);
    virtual int ftruncate(int fd, off_t lunghezza);
    virtual int close(int fd);
    virtual int linkat(int cartellaDa, const char* da, int cartellaA, const char* a, int flag);
    virtual int rename(const char* da, const char* a);
    virtual int unlink(const char* percorso);
    virtual int mkdir(const char* percorso, mode_t modo);
    virtual int rmdir(const char* percorso);

    // The calls in use: the real ones, unless a test put others in their place.
    static ChiamateSistema& attuali();
    // Puts `altre` in place of the calls in use until the object returned is destroyed.
    class Sostituzione {
    public:
        explicit Sostituzione(ChiamateSistema& altre);
        ~Sostituzione();
        Sostituzione(const Sostituzione&) = delete;
        Sostituzione& operator=(const Sostituzione&) = delete;

    private:
        ChiamateSistema* prima;
    };
};

#pragma once

#include "platform/file/chiamate_sistema.h"

#include <QString>

#include <cerrno>

// The program's system calls with one of them failing as a disk or a kernel makes it
// fail: from its `volta`-th use on (counting from 1) the call named fails with `errore`.
// A write that fails first takes half of what it was given, as a disk that fills up in
// the middle of a write does, when `primaMeta` is set. In place from construction to
// destruction.
class ChiamateGuaste : public ChiamateSistema {
public:
    ChiamateGuaste(QString chiamata, int errore, int volta = 1, bool primaMeta = false)
        : chiamata(std::move(chiamata)), errore(errore), volta(volta), primaMeta(primaMeta) {}

    int usi() const { return contati; }
    bool scattato() const { return contati >= volta; }

    int open(const char* percorso, int flag, mode_t modo) override {
        return guasto("open") ? fallisci() : ChiamateSistema::open(percorso, flag, modo);
    }
    ssize_t write(int fd, const void* dati, size_t quanti) override {
        if (!guasto("write"))
            return ChiamateSistema::write(fd, dati, quanti);
        if (primaMeta && quanti > 1) {
            primaMeta = false;
            --contati; // the half written counts as the use that has not failed yet
            return ChiamateSistema::write(fd, dati, quanti / 2);
        }
        return fallisci();
    }
    int fdatasync(int fd) override {
        return guasto("fdatasync") ? fallisci() : ChiamateSistema::fdatasync(fd);
    }
    int fsync(int fd) override { return guasto("fsync") ? fallisci() : ChiamateSistema::fsync(fd); }
    int close(int fd) override {
        // The descriptor goes all the same, as the system's close does even when it fails.
        const int esito = ChiamateSistema::close(fd);
        return guasto("close") ? fallisci() : esito;
    }
    int linkat(int da, const char* nomeDa, int a, const char* nomeA, int flag) override {
        return guasto("linkat") ? fallisci() : ChiamateSistema::linkat(da, nomeDa, a, nomeA, flag);
    }
    int rename(const char* da, const char* a) override {
        return guasto("rename") ? fallisci() : ChiamateSistema::rename(da, a);
    }
    int mkdir(const char* percorso, mode_t modo) override {
        return guasto("mkdir") ? fallisci() : ChiamateSistema::mkdir(percorso, modo);
    }

private:
    bool guasto(const char* nome) {
        if (chiamata != QLatin1String(nome))
            return false;
        return ++contati >= volta;
    }
    int fallisci() const {
        errno = errore;
        return -1;
    }

    const QString chiamata;
    const int errore;
    const int volta;
    bool primaMeta;
    int contati = 0;
    ChiamateSistema::Sostituzione sostituzione{*this};
};

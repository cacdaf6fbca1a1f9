#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

#include <sys/resource.h>

// The process's address space limited to what it uses now and `margine` bytes more, while
// the object lives.
class LimiteDiMemoria {
public:
    explicit LimiteDiMemoria(qint64 margine) {
        ::getrlimit(RLIMIT_AS, &prima);
        QFile stato("/proc/self/status");
        if (!stato.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray& riga : stato.readAll().split('\n'))
            if (riga.startsWith("VmSize:")) {
                const qint64 usata = riga.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
                const rlimit nuovo{rlim_t(usata + margine), prima.rlim_max};
                attivo = ::setrlimit(RLIMIT_AS, &nuovo) == 0;
            }
    }
    ~LimiteDiMemoria() { ::setrlimit(RLIMIT_AS, &prima); }
    LimiteDiMemoria(const LimiteDiMemoria&) = delete;
    LimiteDiMemoria& operator=(const LimiteDiMemoria&) = delete;
    bool attivo = false;

private:
    rlimit prima{};
};

// AddressSanitizer reserves more address space than any useful limit.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool conSanitizer = true;
#elif defined(__has_feature)
inline constexpr bool conSanitizer = __has_feature(address_sanitizer);
#else
inline constexpr bool conSanitizer = false;
#endif

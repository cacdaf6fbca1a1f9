#include "platform/file/pagine_grandi.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The size of a huge page, 2 MiB on x86-64.
std::uintptr_t paginaGrande() {
    static const std::uintptr_t dimensione = [] {
        std::uintptr_t letta = 0;
        if (std::FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size", "r")) {
            unsigned long long n = 0;
            if (std::fscanf(f, "%llu", &n) == 1)
                letta = static_cast<std::uintptr_t>(n);
            std::fclose(f);
        }
        return letta > 0 ? letta : std::uintptr_t(2) << 20;
    }();
    return dimensione;
}

std::uintptr_t giu(std::uintptr_t indirizzo, std::uintptr_t passo) {
    return indirizzo & ~(passo - 1);
}

std::uintptr_t su(std::uintptr_t indirizzo, std::uintptr_t passo) {
    return giu(indirizzo + passo - 1, passo);
}

void popola(std::uintptr_t da, std::uintptr_t a) {
    if (a > da)
        ::madvise(reinterpret_cast<void*>(da), a - da, MADV_POPULATE_WRITE);
}

} // namespace

void chiediPagineGrandi(const void* inizio, std::size_t byte, std::size_t daScrivere) {
    static const auto pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto primo = reinterpret_cast<std::uintptr_t>(inizio);
    const auto da = giu(primo, pagina);
    // The whole pages the buffer touches, its first and last too: a large block of the C
    // library is a mapping of its own, which then keeps one set of flags and can still grow
    // in place (mremap) instead of being copied. A neighbour sharing those pages is only
    // advised too.
    constexpr std::size_t grande = std::size_t(4) << 20;
    const bool grandi = byte >= grande;
    if (grandi)
        ::madvise(reinterpret_cast<void*>(da), su(primo + byte, pagina) - da, MADV_HUGEPAGE);
    // Only the small pages: a huge page is one fault anyway, and made present here it would
    // be cleared by this thread alone, where the threads that write it share the work. A
    // kernel older than 5.14 refuses; below a few pages the call costs more than it saves.
    constexpr std::size_t daPopolare = std::size_t(64) << 10;
    if (daScrivere < daPopolare)
        return;
    const auto fine = su(primo + std::min(daScrivere, byte), pagina);
    const auto primaGrande = su(da, paginaGrande());
    const auto dopoLeGrandi = giu(fine, paginaGrande());
    if (!grandi || primaGrande >= dopoLeGrandi) {
        popola(da, fine);
        return;
    }
    popola(da, primaGrande);
    popola(dopoLeGrandi, fine);
}

#include "platform/file/pagine_grandi.h"

#include <algorithm>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

void chiediPagineGrandi(const void* inizio, std::size_t byte, std::size_t daScrivere) {
    static const auto pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto da = reinterpret_cast<std::uintptr_t>(inizio) & ~(pagina - 1);
    // The whole pages the buffer touches, its first and last too: a large block of the C
    // library is a mapping of its own, which then keeps one set of flags and can still grow
    // in place (mremap) instead of being copied. A neighbour sharing those pages is only
    // advised too.
    constexpr std::size_t grande = std::size_t(4) << 20;
    if (byte >= grande) {
        const auto a =
            (reinterpret_cast<std::uintptr_t>(inizio) + byte + pagina - 1) & ~(pagina - 1);
        ::madvise(reinterpret_cast<void*>(da), a - da, MADV_HUGEPAGE);
    }
    // A kernel older than 5.14 refuses: the pages then come as they are first written.
    // Below a few pages the call costs more than the faults it saves.
    constexpr std::size_t daPopolare = std::size_t(64) << 10;
    if (daScrivere >= daPopolare) {
        const auto fine = reinterpret_cast<std::uintptr_t>(inizio) + std::min(daScrivere, byte);
        ::madvise(reinterpret_cast<void*>(da), ((fine + pagina - 1) & ~(pagina - 1)) - da,
                  MADV_POPULATE_WRITE);
    }
}

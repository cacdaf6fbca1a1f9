#include "platform/file/pagine_grandi.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

void chiediPagineGrandi(const void* inizio, std::size_t byte) {
    constexpr std::size_t grande = std::size_t(4) << 20;
    if (byte < grande)
        return;
    // The whole pages the buffer touches, its first and last too: a large block of the C
    // library is a mapping of its own, which then keeps one set of flags and can still grow
    // in place (mremap) instead of being copied. A neighbour sharing those pages is only
    // advised too.
    static const auto pagina = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto da = reinterpret_cast<std::uintptr_t>(inizio) & ~(pagina - 1);
    const auto a = (reinterpret_cast<std::uintptr_t>(inizio) + byte + pagina - 1) & ~(pagina - 1);
    ::madvise(reinterpret_cast<void*>(da), a - da, MADV_HUGEPAGE);
}

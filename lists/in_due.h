#pragma once

#include <cstddef>
#include <thread>

namespace OrdineContatti {

// Below this much work a second thread costs more than it saves.
inline constexpr std::size_t sogliaInDue = 100000;

// Runs `fai(da, a)` on the two halves of 0..n, at once when there is enough work for it.
template <class Fai> void dividiInDue(std::size_t n, Fai fai) {
    const std::size_t meta = n / 2;
    if (n < sogliaInDue) {
        fai(0, meta);
        fai(meta, n);
        return;
    }
    std::thread altra([&] { fai(0, meta); });
    fai(meta, n);
    altra.join();
}

} // namespace OrdineContatti

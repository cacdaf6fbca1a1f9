#pragma once

#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>

namespace OrdineContatti {

// Below this much work a second thread costs more than it saves.
inline constexpr std::size_t sogliaInDue = 100000;

// Runs `primo` on a thread of its own and `secondo` on this one, and waits for both. What
// either throws (memory running out, most of all) comes back on this thread once both
// have ended, so that no exception ever ends the program from a thread, nor unwinds past a
// thread still running. Without a thread to be had, both run here.
template <class Primo, class Secondo> void insieme(Primo&& primo, Secondo&& secondo) {
    std::exception_ptr suo;
    std::thread altro;
    try {
        altro = std::thread([&] {
            try {
                primo();
            } catch (...) {
                suo = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        primo();
        secondo();
        return;
    }
    std::exception_ptr mio;
    try {
        secondo();
    } catch (...) {
        mio = std::current_exception();
    }
    altro.join();
    if (mio)
        std::rethrow_exception(mio);
    if (suo)
        std::rethrow_exception(suo);
}

// Runs `fai(da, a)` on the two halves of 0..n, at once when there is enough work for it.
template <class Fai> void dividiInDue(std::size_t n, Fai fai) {
    const std::size_t meta = n / 2;
    if (n < sogliaInDue) {
        fai(0, meta);
        fai(meta, n);
        return;
    }
    insieme([&] { fai(0, meta); }, [&] { fai(meta, n); });
}

} // namespace OrdineContatti

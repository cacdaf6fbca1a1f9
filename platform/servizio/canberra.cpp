/*
 * Resolves the libcanberra functions at run time and hands them out as one table. The first call
 * of carica runs apri, and its outcome, success or failure, is kept for later calls.
 */
#include "platform/servizio/canberra.h"

#include <dlfcn.h>
#include <optional>

namespace {

template <typename Funzione> bool simbolo(void* libreria, const char* nome, Funzione& funzione) {
    funzione = reinterpret_cast<Funzione>(dlsym(libreria, nome));
    return funzione != nullptr;
}

std::optional<Canberra> apri() {
    void* libreria = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!libreria)
        return std::nullopt;
    Canberra c{};
    if (simbolo(libreria, "ca_context_create", c.context_create) &&
        simbolo(libreria, "ca_context_destroy", c.context_destroy) &&
        simbolo(libreria, "ca_context_play_full", c.context_play_full) &&
        simbolo(libreria, "ca_context_cancel", c.context_cancel) &&
        simbolo(libreria, "ca_proplist_create", c.proplist_create) &&
        simbolo(libreria, "ca_proplist_sets", c.proplist_sets) &&
        simbolo(libreria, "ca_proplist_destroy", c.proplist_destroy))
        return c;
    // One missing symbol rejects the whole table, so a caller never meets a null member. On
    // success the handle stays open, because the pointers lead into the library.
    dlclose(libreria);
    return std::nullopt;
}

} // namespace

const Canberra* Canberra::carica() {
    static const std::optional<Canberra> funzioni = apri();
    return funzioni ? &*funzioni : nullptr;
}

#include "platform/pagine_grandi.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/auxv.h>
#include <unistd.h>

namespace {

constexpr const char* tunables = "GLIBC_TUNABLES";
// Set only for the second start: "0" when GLIBC_TUNABLES was not set before it, "1" and
// the value it had otherwise.
constexpr const char* primaDelRiavvio = "VELMORA_PRIMA_DEL_RIAVVIO";

bool contiene(const char* testo, std::string_view parte) {
    return testo && std::string_view(testo).find(parte) != std::string_view::npos;
}

} // namespace

void riavviaConPagineGrandi(char** argv, const std::function<bool()>& conviene) {
    constexpr std::string_view impostazione = "glibc.malloc.hugetlb";
    if (const char* prima = std::getenv(primaDelRiavvio)) {
        // Started again: the C library has read its setting, and the programs that Velmora
        // starts (the browser for the guide) get the environment as it was.
        const std::string valore = prima;
        unsetenv(primaDelRiavvio);
        if (valore.starts_with('1'))
            setenv(tunables, valore.c_str() + 1, 1);
        else
            unsetenv(tunables);
        return;
    }
    const char* attuali = std::getenv(tunables);
    if (contiene(attuali, impostazione))
        return;
    // With raised privileges the C library ignores the setting; started through the
    // dynamic loader, the program's own file is the loader's; valgrind, which preloads its
    // own libraries, could not follow into a new start.
    if (getauxval(AT_SECURE) != 0 || getauxval(AT_BASE) == 0 ||
        contiene(std::getenv("LD_PRELOAD"), "vgpreload"))
        return;
    if (conviene && !conviene())
        return;
    const std::string prima = attuali ? std::string("1") + attuali : std::string("0");
    std::string nuove = attuali && *attuali ? std::string(attuali) + ':' : std::string();
    nuove += impostazione;
    nuove += "=1";
    if (setenv(primaDelRiavvio, prima.c_str(), 1) != 0 || setenv(tunables, nuove.c_str(), 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // Not started again: the environment goes back as it was.
    unsetenv(primaDelRiavvio);
    if (attuali)
        setenv(tunables, prima.c_str() + 1, 1);
    else
        unsetenv(tunables);
}

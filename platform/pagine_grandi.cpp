#include "platform/pagine_grandi.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

void riavviaConPagineGrandi(char** argv) {
    constexpr std::string_view impostazione = "glibc.malloc.hugetlb";
    std::optional<std::string> attuali;
    if (const char* valore = std::getenv("GLIBC_TUNABLES"))
        attuali = valore;
    if (attuali && attuali->find(impostazione) != std::string::npos)
        return;
    // Valgrind, which preloads its own libraries, could not follow the program into a new
    // start: under it the program goes on as it is.
    if (const char* precaricate = std::getenv("LD_PRELOAD");
        precaricate && std::string_view(precaricate).find("vgpreload") != std::string_view::npos)
        return;
    std::string nuove = attuali && !attuali->empty() ? *attuali + ':' : std::string();
    nuove += impostazione;
    nuove += "=1";
    if (setenv("GLIBC_TUNABLES", nuove.c_str(), 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // Not started again: the environment goes back as it was.
    if (attuali)
        setenv("GLIBC_TUNABLES", attuali->c_str(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
}

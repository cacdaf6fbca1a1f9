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

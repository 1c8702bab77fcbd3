#include "platform/system/Debogueur.h"

#include "platform/rtl/Conversions.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace plateforme {

uint32_t GetCurrentProcessId() {
    return static_cast<uint32_t>(::getpid());
}

bool DebogueurPresent() {
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne))
        if (ligne.rfind("TracerPid:", 0) == 0) {
            std::string_view reste = std::string_view(ligne).substr(10);
            while (!reste.empty() && (reste.front() == ' ' || reste.front() == '\t'))
                reste.remove_prefix(1);
            uint64_t pid = 0;
            return ConsommerNaturel(reste, {}, pid) && pid != 0;
        }
    return false;
}

void SortieDebogueur(const String& ALigne) {
    std::fprintf(stderr, "%s\n", EnUtf8(ALigne).c_str());
}

void DebugBreak() {
#if defined(__x86_64__) || defined(__i386__)
    __asm__ volatile("int3");
#else
    std::raise(SIGTRAP);
#endif
}

} // namespace plateforme

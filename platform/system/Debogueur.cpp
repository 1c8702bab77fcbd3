#include "platform/system/Debogueur.h"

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
        if (ligne.rfind("TracerPid:", 0) == 0)
            return std::strtol(ligne.c_str() + 10, nullptr, 10) != 0;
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

#pragma once
// The memory a structure holds, read as the process's resident set rather than the heap's
// counters: glibc's mallinfo2 leaves out what is mapped outside its arenas (the block
// allocators' large blocks, mapped pages alone), and counts blocks never touched. A figure is
// the growth of the resident set over the structure's making, each end read once the heap has
// given back its free memory (malloc_trim: the freed temporaries of the making and of earlier
// runs then count on neither side, whatever glibc's moving mapping threshold did with them).

#include <cstddef>
#include <fstream>
#include <string>

#include <malloc.h>
#include <unistd.h>

namespace bancs {

// A field of /proc/self/status in bytes ("VmHWM", "VmRSS").
inline size_t ChampStatut(const std::string& AChamp) {
    std::ifstream statut("/proc/self/status");
    std::string mot;
    while (statut >> mot)
        if (mot == AChamp + ":") {
            size_t ko = 0;
            statut >> ko;
            return ko * 1024;
        }
    return 0;
}

// The peak resident set brought down to the current one (Linux 4.0 and later).
inline void RemettrePicResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The resident set in bytes, to the page (/proc/self/statm's second field).
inline size_t Resident() {
    std::ifstream statm("/proc/self/statm");
    size_t taille = 0;
    size_t pages = 0;
    statm >> taille >> pages;
    return pages * size_t(sysconf(_SC_PAGESIZE));
}

// The resident set once the heap's free memory went back to the system.
inline size_t ResidentSansLibres() {
    malloc_trim(0);
    return Resident();
}

// The resident bytes that a structure made between two readings of ResidentSansLibres
// holds, per element.
inline double OctetsResidentsPar(size_t AAvant, size_t AApres, size_t ANombre) {
    return AApres > AAvant ? double(AApres - AAvant) / double(ANombre) : 0;
}

} // namespace bancs

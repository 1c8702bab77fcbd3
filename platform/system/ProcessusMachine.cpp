/*
 * Reads facts about the machine's processes from /proc and acts on one of them through a pidfd.
 * The free functions take a number, which the system may give to another process between two
 * calls; the start time from DebutProcessus tells the two apart. TProcessusOuvert holds on to one
 * process: after Ouvrir succeeds, its waits and signals go through the descriptor and so cannot
 * reach a later process with the same number.
 */
#include "platform/system/ProcessusMachine.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/ErreursSysteme.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace plateforme {

// A snapshot: a listed process may have ended before the caller looks at it. Entries whose names
// are not numbers are skipped, and the list is empty if /proc cannot be opened.
std::vector<uint32_t> ListerProcessus() {
    std::vector<uint32_t> pids;
    DIR* d = opendir("/proc");
    if (!d) return pids;
    while (const dirent* e = readdir(d)) {
        uint64_t pid = 0;
        if (!LireNaturel(std::string_view(e->d_name), {.Maximum = 0xFFFFFFFF}, pid)) continue;
        pids.push_back(static_cast<uint32_t>(pid));
    }
    closedir(d);
    return pids;
}

bool CheminExecutableProcessus(uint32_t APid, String& AChemin) {
    const std::string lien = "/proc/" + std::to_string(APid) + "/exe";
    std::string tampon(4096, '\0');
    const ssize_t n = readlink(lien.c_str(), tampon.data(), tampon.size());
    // readlink adds no terminator and cuts silently, so a result that fills the 4096 bytes is
    // refused as possibly incomplete.
    if (n <= 0 || static_cast<size_t>(n) >= tampon.size()) {
        MemoriserErrno();
        return false;
    }
    tampon.resize(static_cast<size_t>(n));
    AChemin = DeUtf8(tampon);
    return true;
}

bool ProprietaireProcessus(uint32_t APid, uint32_t& AUid) {
    struct stat infos {};
    if (stat(("/proc/" + std::to_string(APid)).c_str(), &infos) != 0) {
        MemoriserErrno();
        return false;
    }
    AUid = infos.st_uid;
    return true;
}

bool DebutProcessus(uint32_t APid, uint64_t& ADebut) {
    std::ifstream flux("/proc/" + std::to_string(APid) + "/stat");
    std::string texte((std::istreambuf_iterator<char>(flux)), std::istreambuf_iterator<char>());
    // The name, in parentheses, may hold anything: the fields follow the last ")".
    const size_t fin = texte.rfind(')');
    if (fin == std::string::npos) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    // The first value read is field 3, so field n is at index n - 3: the start time, field 22, is
    // valeurs[19] and twenty values are enough.
    std::istringstream champs(texte.substr(fin + 1));
    std::string champ;
    std::vector<std::string> valeurs;
    while (champs >> champ && valeurs.size() < 20)
        valeurs.push_back(champ);
    // Field 3 is the state, field 22 the start time.
    uint64_t debut = 0;
    // A zombie (Z) or dead (X) process still has its entry but is reported as not found.
    if (valeurs.size() < 20 || valeurs[0] == "Z" || valeurs[0] == "X" ||
        !LireNaturel(std::string_view(valeurs[19]), {}, debut)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    ADebut = debut;
    return true;
}

// Replaces the process held before. On failure the descriptor is negative, and the other methods
// then return false.
bool TProcessusOuvert::Ouvrir(uint32_t APid) {
    if (FDescripteur >= 0) close(FDescripteur);
    FDescripteur = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(APid), 0));
    if (FDescripteur < 0) {
        MemoriserErrno();
        return false;
    }
    return true;
}

TProcessusOuvert::~TProcessusOuvert() {
    if (FDescripteur >= 0) close(FDescripteur);
}

bool TProcessusOuvert::AttendreFin(uint32_t ADelai) {
    if (FDescripteur < 0) return false;
    using Horloge = std::chrono::steady_clock;
    const auto limite = Horloge::now() + std::chrono::milliseconds(ADelai);
    for (;;) {
        // Computed again at each turn, so an interrupted poll resumes with the time left. The
        // floor of 0 matters: poll takes a negative delay as no limit.
        const auto reste =
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - Horloge::now());
        pollfd p{FDescripteur, POLLIN, 0};
        // The descriptor becomes readable when the process ends.
        const int n = poll(&p, 1, static_cast<int>(std::max<int64_t>(0, reste.count())));
        if (n > 0) return true;
        if (n == 0) return false;
        if (errno != EINTR) {
            MemoriserErrno();
            return false;
        }
    }
}

// SIGKILL cannot be caught, but the call does not wait: AttendreFin confirms the end.
bool TProcessusOuvert::Terminer() {
    if (FDescripteur < 0) return false;
    if (syscall(SYS_pidfd_send_signal, FDescripteur, SIGKILL, nullptr, 0) != 0) {
        MemoriserErrno();
        return false;
    }
    return true;
}

// SIGTERM may be handled or ignored by the process, so true means that the request was sent, not
// that the process will end.
bool TProcessusOuvert::DemanderFin() {
    if (FDescripteur < 0) return false;
    if (syscall(SYS_pidfd_send_signal, FDescripteur, SIGTERM, nullptr, 0) != 0) {
        MemoriserErrno();
        return false;
    }
    return true;
}

} // namespace plateforme

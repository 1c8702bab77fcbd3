/*
 * Answers Windows-style questions about the machine and its processes from uname, getsid, /proc,
 * /sys and statfs. The version, architecture and drive queries fetch a raw value and hand it to a
 * separate mapping function that makes no system call, so the mapping can be called with chosen
 * input. The Wine, domain and API build answers are fixed. Nothing is cached: each call reads the
 * system again. Functions that return a code report failure through a reserved value, not through
 * the last error.
 */
#include "platform/system/InfosMachine.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/ErreursSysteme.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace plateforme {

namespace {

// The sum, in bytes, of the "<name>: <n> kB" lines of a /proc file whose names are given.
bool SommerChampsKo(const char* AFichier, std::initializer_list<const char*> ANoms,
                    uint64_t& AOctets) {
    std::ifstream flux(AFichier);
    if (!flux) return false;
    uint64_t total = 0;
    bool trouve = false;
    std::string ligne;
    while (std::getline(flux, ligne)) {
        // The whole text before the colon must equal a wanted name, so "SwapPss" is not added to
        // "Swap". A line without a colon is skipped.
        const size_t deuxPoints = ligne.find(':');
        if (deuxPoints == std::string::npos) continue;
        const std::string nom = ligne.substr(0, deuxPoints);
        for (const char* attendu : ANoms) {
            if (nom != attendu) continue;
            std::string_view valeur = std::string_view(ligne).substr(deuxPoints + 1);
            while (!valeur.empty() && (valeur.front() == ' ' || valeur.front() == '\t'))
                valeur.remove_prefix(1);
            uint64_t ko = 0;
            // "Private_Dirty:   12 kB" adds 12 * 1024 = 12288 bytes.
            if (ConsommerNaturel(valeur, {.Signe = true}, ko)) {
                total += ko * 1024;
                trouve = true;
            }
        }
    }
    // The output is written only when at least one wanted line was read, which lets the caller try
    // another file. A sum of 0 from lines that were found is still a success.
    if (trouve) AOctets = total;
    return trouve;
}

// The entry major:minor under /sys/dev/block is a symbolic link into the device tree, so ".." is
// resolved from the link's target: for a partition 8:1 it reaches the folder of its disk. The
// first flag that can be read decides; a device with neither flag counts as not removable.
bool PeripheriqueAmovible(dev_t APeripherique) {
    const std::string base = "/sys/dev/block/" + std::to_string(major(APeripherique)) + ":" +
                             std::to_string(minor(APeripherique));
    // A partition has no flag of its own: its disk, the folder above, has it.
    for (const char* suite : {"/removable", "/../removable"}) {
        std::ifstream flux(base + suite);
        char c = 0;
        if (flux >> c) return c == '1';
    }
    return false;
}

} // namespace

// The fields are zeroed first, so an early stop leaves 0 in those not reached: "5.15" gives 5, 15,
// 0. Only a dot leads on to the next number, so "6.1-rc2" stops at the dash and gives 6, 1, 0.
void AnalyserVersionNoyau(const std::string& ARelease, TInfosVersionSysteme& AInfos) {
    size_t p = 0;
    uint32_t* champs[] = {&AInfos.Majeure, &AInfos.Mineure, &AInfos.Build};
    for (uint32_t* champ : champs)
        *champ = 0;
    for (size_t i = 0; i < 3; ++i) {
        // A number too large for its field reads as the largest one.
        uint64_t valeur = 0;
        if (!LireNaturelEn(ARelease, p, {.Maximum = 0xFFFFFFFFu, .Saturer = true}, valeur)) break;
        *champs[i] = static_cast<uint32_t>(valeur);
        if (p >= ARelease.size() || ARelease[p] != '.') break;
        ++p;
    }
}

bool LireVersionSysteme(TInfosVersionSysteme& AInfos) {
    utsname u{};
    if (::uname(&u) != 0) {
        MemoriserErrno();
        return false;
    }
    AnalyserVersionNoyau(u.release, AInfos);
    AInfos.ServicePack.clear();
    AInfos.TypeProduit = VER_NT_WORKSTATION;
    return true;
}

// Unrelated to the Build field filled by LireVersionSysteme, which holds the third number of the
// kernel's release.
uint32_t BuildApiWindows() {
    return 20348;
}

// Returns false without touching the last error, unlike the domain query below.
bool VersionWine(String&) {
    return false;
}

bool VersionHoteWine(String&, String&) {
    return false;
}

bool ControleurDomaineMachine(uint32_t, TInfosControleurDomaine&) {
    SetLastError(ERROR_NO_SUCH_DOMAIN);
    return false;
}

uint16_t ArchitectureDepuisNomMachine(const std::string& AMachine) {
    if (AMachine == "x86_64" || AMachine == "amd64") return PROCESSOR_ARCHITECTURE_AMD64;
    if (AMachine == "aarch64" || AMachine == "arm64") return PROCESSOR_ARCHITECTURE_ARM64;
    if (AMachine == "ia64") return PROCESSOR_ARCHITECTURE_IA64;
    // Accepts "i386" to "i686": four characters, the second from 3 to 6, ending in "86".
    if (AMachine.size() == 4 && AMachine[0] == 'i' && AMachine.compare(2, 2, "86") == 0 &&
        AMachine[1] >= '3' && AMachine[1] <= '6')
        return PROCESSOR_ARCHITECTURE_INTEL;
    // This prefix test must stay after the exact names, because "arm64" also starts with "arm". It
    // catches names such as "armv7l".
    if (AMachine.compare(0, 3, "arm") == 0) return PROCESSOR_ARCHITECTURE_ARM;
    return PROCESSOR_ARCHITECTURE_UNKNOWN;
}

uint16_t ArchitectureProcesseurNative() {
    utsname u{};
    if (::uname(&u) != 0) return PROCESSOR_ARCHITECTURE_UNKNOWN;
    return ArchitectureDepuisNomMachine(u.machine);
}

bool ProcessIdToSessionId(uint32_t AIdProcessus, uint32_t* AIdSession) {
    // Process 0 is refused because getsid(0) would answer for the calling process instead.
    if (AIdSession == nullptr || AIdProcessus == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const pid_t session = ::getsid(static_cast<pid_t>(AIdProcessus));
    if (session < 0) {
        if (errno == ESRCH)
            SetLastError(ERROR_INVALID_PARAMETER);
        else
            MemoriserErrno();
        return false;
    }
    *AIdSession = static_cast<uint32_t>(session);
    return true;
}

bool LireMemoirePriveeProcessus(uint64_t& AOctets) {
    // The second file is tried both when the first cannot be opened and when it has none of the
    // names. The last error is set only once both have failed.
    if (SommerChampsKo("/proc/self/smaps_rollup", {"Private_Clean", "Private_Dirty", "Swap"},
                       AOctets))
        return true;
    if (SommerChampsKo("/proc/self/status", {"RssAnon", "VmSwap"}, AOctets)) return true;
    SetLastError(ERROR_NOT_SUPPORTED);
    return false;
}

// The removable flag counts only for the disk file systems: FAT gives DRIVE_REMOVABLE or
// DRIVE_FIXED depending on it, while ISO 9660 is DRIVE_CDROM either way.
uint32_t TypeLecteurDepuisSysteme(uint64_t ATypeSysteme, bool APeripheriqueAmovible) {
    switch (ATypeSysteme) {
    // Network file systems.
    case 0x6969:     // NFS
    case 0x517B:     // SMB
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
    case 0x5346414F: // AFS
    case 0x73757245: // Coda
    case 0x00C36400: // Ceph
    case 0x01021997: // 9P
    case 0x564C:     // NCP
    case 0x0BD00BD0: // Lustre
    case 0x47504653: // GPFS
    case 0x01161970: // GFS2
        return DRIVE_REMOTE;
    // Optical media.
    case 0x9660:     // ISO 9660
    case 0x15013346: // UDF
        return DRIVE_CDROM;
    // Memory.
    case 0x01021994: // tmpfs
    case 0x858458F6: // ramfs
        return DRIVE_RAMDISK;
    // Disk file systems: the device tells removable from fixed.
    case 0xEF53:     // ext2/3/4
    case 0x58465342: // XFS
    case 0x9123683E: // Btrfs
    case 0xF2F52010: // F2FS
    case 0x3153464A: // JFS
    case 0x52654973: // ReiserFS
    case 0x7366746E: // NTFS (ntfs3)
    case 0x5346544E: // NTFS
    case 0x2FC12FC1: // ZFS
    case 0xCA451A4E: // bcachefs
    case 0x4D44:     // FAT
    case 0x2011BAB0: // exFAT
    case 0x482B:     // HFS+
    case 0x4244:     // HFS
    case 0x73717368: // SquashFS
    case 0xE0F5E1E2: // EROFS
    case 0x794C7630: // overlayfs (container roots, on a local disk)
        return APeripheriqueAmovible ? DRIVE_REMOVABLE : DRIVE_FIXED;
    default:
        return DRIVE_UNKNOWN;
    }
}

uint32_t GetDriveType(const String& ARacine) {
    const std::string chemin = EnUtf8(ARacine);
    struct statfs fs {};
    struct stat st {};
    // Both calls must succeed: statfs supplies the file-system type and stat the device number. An
    // empty path or a failure of either gives DRIVE_NO_ROOT_DIR.
    if (chemin.empty() || ::statfs(chemin.c_str(), &fs) != 0 || ::stat(chemin.c_str(), &st) != 0)
        return DRIVE_NO_ROOT_DIR;
    // f_type can be a signed type. Narrowing to 32 bits first prevents sign extension, which would
    // turn 0xFF534D42 into 0xFFFFFFFFFF534D42 where the type is 32 bits wide, and no case would
    // match.
    return TypeLecteurDepuisSysteme(static_cast<uint64_t>(static_cast<uint32_t>(fs.f_type)),
                                    PeripheriqueAmovible(st.st_dev));
}

} // namespace plateforme

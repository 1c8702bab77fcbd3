#pragma once
// Facts about the running machine and process, in the shape of the Windows queries that the
// system's logic makes: the version record, the native processor architecture, the session
// of a process, the private memory of the process and the type of the drive holding a path.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <string>

namespace plateforme {

// --- version ----------------------------------------------------------------------------

constexpr uint8_t VER_NT_WORKSTATION = 1;
constexpr uint8_t VER_NT_DOMAIN_CONTROLLER = 2;
constexpr uint8_t VER_NT_SERVER = 3;

// The fields of the extended version record that the logic reads.
struct TInfosVersionSysteme {
    uint32_t Majeure = 0;
    uint32_t Mineure = 0;
    uint32_t Build = 0;
    String ServicePack; // at most 128 characters; none here
    uint8_t TypeProduit = 0;
};

// The kernel's release (uname): "6.1.0-18-amd64" gives 6, 1, 0; a workstation with no
// service pack. False, with the last error set, when the query fails.
bool LireVersionSysteme(TInfosVersionSysteme& AInfos);
// The numbers at the start of a release text ("6.1.0-18" gives 6, 1, 0; missing ones 0).
void AnalyserVersionNoyau(const std::string& ARelease, TInfosVersionSysteme& AInfos);

// The build of the Windows release whose API our layer stands in for: the version tests of
// the restrictions see a supported, current system (Windows Server 2022).
uint32_t BuildApiWindows();

// The Wine exports of ntdll: never present, this layer is no Wine. False, outputs untouched.
bool VersionWine(String& AVersion);
bool VersionHoteWine(String& ASysteme, String& AVersion);

// --- domain -------------------------------------------------------------------------------

constexpr uint32_t ERROR_NO_SUCH_DOMAIN = 1355;
constexpr uint32_t DS_BACKGROUND_ONLY = 0x100; // the cached controller only, no discovery
constexpr uint32_t DS_WRITABLE_FLAG = 0x100;   // in the controller's flags

// The fields of the domain controller record that the logic reads.
struct TInfosControleurDomaine {
    String Nom;
    uint32_t Drapeaux = 0;
};

// The domain controller of the machine (DsGetDcName with no computer, domain, GUID or site):
// this platform joins no domain, so never one; false with ERROR_NO_SUCH_DOMAIN.
bool ControleurDomaineMachine(uint32_t AFlags, TInfosControleurDomaine& AControleur);

// --- processor ----------------------------------------------------------------------------

constexpr uint16_t PROCESSOR_ARCHITECTURE_INTEL = 0;
constexpr uint16_t PROCESSOR_ARCHITECTURE_ARM = 5;
constexpr uint16_t PROCESSOR_ARCHITECTURE_IA64 = 6;
constexpr uint16_t PROCESSOR_ARCHITECTURE_AMD64 = 9;
constexpr uint16_t PROCESSOR_ARCHITECTURE_ARM64 = 12;
constexpr uint16_t PROCESSOR_ARCHITECTURE_UNKNOWN = 0xFFFF;

// The native architecture of the machine, from its hardware name (uname).
uint16_t ArchitectureProcesseurNative();
// The architecture that a hardware name stands for ("x86_64", "i686", "aarch64", ...).
uint16_t ArchitectureDepuisNomMachine(const std::string& AMachine);

// --- session and memory -------------------------------------------------------------------

// The session of a process: its POSIX session id. False, with the last error set
// (ERROR_INVALID_PARAMETER for a process that does not exist), when it cannot be read.
bool ProcessIdToSessionId(uint32_t AIdProcessus, uint32_t* AIdSession);

// The private bytes of the process (private pages, resident or swapped, of
// /proc/self/smaps_rollup; the anonymous ones of /proc/self/status when that is missing).
// False, with the last error set, when neither can be read.
bool LireMemoirePriveeProcessus(uint64_t& AOctets);

// --- drives -------------------------------------------------------------------------------

constexpr uint32_t DRIVE_UNKNOWN = 0;
constexpr uint32_t DRIVE_NO_ROOT_DIR = 1;
constexpr uint32_t DRIVE_REMOVABLE = 2;
constexpr uint32_t DRIVE_FIXED = 3;
constexpr uint32_t DRIVE_REMOTE = 4;
constexpr uint32_t DRIVE_CDROM = 5;
constexpr uint32_t DRIVE_RAMDISK = 6;

// The type of the file system holding the path: network file systems are remote, optical
// ones CD-ROM, memory ones RAM disks, a disk file system on a removable device removable,
// on another device fixed; other file systems (pseudo, FUSE) are unknown. A path that
// cannot be reached gives DRIVE_NO_ROOT_DIR.
uint32_t GetDriveType(const String& ARacine);
// The type that a file-system magic number (statfs f_type) stands for, the device being
// removable or not.
uint32_t TypeLecteurDepuisSysteme(uint64_t ATypeSysteme, bool APeripheriqueAmovible);

} // namespace plateforme

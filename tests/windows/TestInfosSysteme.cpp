/*
 * Checks what the program learns about its machine and process: the system description and its
 * code names, the kernel release parser, the session, the private memory, the kind of disk under a
 * path, and the closing rules of the handle wrapper. Table-driven tests feed fixed values and give
 * the same result on any machine. The others take their reference from the running system through
 * uname, getsid or statfs, and skip a check where the machine does not lend itself to it. The
 * handle tests turn pipe descriptors into handles with H, then ask the kernel through Ouvert which
 * of them are still open.
 */
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Exceptions.h"
#include "platform/system/InfosMachine.h"
#include "tests/support/Essais.h"
#include "windows/I_Handle.h"
#include "windows/InfoUtilisateurWindows.h"
#include "windows/InfosSysteme.h"
#include "windows/KtMemory.h"
#include "windows/KtPartition.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/statfs.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The detour through intptr_t widens the descriptor with its sign, so -1 becomes the handle with
// all bits set, which the wrapper takes as holding nothing.
plateforme::HANDLE H(int ADescripteur) {
    return reinterpret_cast<plateforme::HANDLE>(static_cast<intptr_t>(ADescripteur));
}

// F_GETFD reads the descriptor's flags and changes nothing; it fails once the number is closed.
// The kernel reuses the lowest free number, so the question must be asked before anything else
// opens a descriptor.
bool Ouvert(int ADescripteur) {
    return fcntl(ADescripteur, F_GETFD) != -1;
}

} // namespace

TEST(InfosSysteme, EnChaine) {
    // ServicePack is left empty to show that its key stays in the text ("ServicePack=;"), unlike
    // the Wine keys.
    TypeInfoOS info;
    info.Version = u"6.1.0";
    info.ServicePack = u"";
    info.ProductType = u"VER_NT_WORKSTATION";
    info.ProcesseurArchitecture = u"PROCESSOR_ARCHITECTURE_AMD64";
    EXPECT_EQ(u"Version=6.1.0;ServicePack=;Type=VER_NT_WORKSTATION;"
              u"ArchitectureProcesseur=PROCESSOR_ARCHITECTURE_AMD64",
              info.EnChaine());
    // Each Wine string only when it is set.
    info.SystemeHoteWine = u"Darwin";
    EXPECT_EQ(u"Version=6.1.0;ServicePack=;Type=VER_NT_WORKSTATION;"
              u"ArchitectureProcesseur=PROCESSOR_ARCHITECTURE_AMD64;SystemeHoteWine=Darwin",
              info.EnChaine());
    // Set after SystemeHoteWine yet expected before it: the order of the text is fixed by
    // EnChaine, not by the order of assignment.
    info.VersionWine = u"9.0";
    info.VersionSystemeHoteWine = u"23.1.0";
    EXPECT_EQ(u"Version=6.1.0;ServicePack=;Type=VER_NT_WORKSTATION;"
              u"ArchitectureProcesseur=PROCESSOR_ARCHITECTURE_AMD64;VersionWine=9.0;"
              u"SystemeHoteWine=Darwin;VersionSystemeHoteWine=23.1.0",
              info.EnChaine());
}

TEST(InfosSysteme, TextesDesCodes) {
    EXPECT_EQ(u"VER_NT_WORKSTATION", InfosSysteme::TexteTypeProduit(1));
    EXPECT_EQ(u"VER_NT_DOMAIN_CONTROLLER", InfosSysteme::TexteTypeProduit(2));
    EXPECT_EQ(u"VER_NT_SERVER", InfosSysteme::TexteTypeProduit(3));
    // A code without a name is written as eight hexadecimal digits, so 4 gives 00000004 and,
    // below, 12 gives 0000000C.
    EXPECT_EQ(u"00000004", InfosSysteme::TexteTypeProduit(4));
    EXPECT_EQ(u"PROCESSOR_ARCHITECTURE_INTEL", InfosSysteme::TexteArchitectureProcesseur(0));
    EXPECT_EQ(u"PROCESSOR_ARCHITECTURE_IA64", InfosSysteme::TexteArchitectureProcesseur(6));
    EXPECT_EQ(u"PROCESSOR_ARCHITECTURE_AMD64", InfosSysteme::TexteArchitectureProcesseur(9));
    EXPECT_EQ(u"0000000C", InfosSysteme::TexteArchitectureProcesseur(12));
    // The largest 16-bit code is still padded to eight digits.
    EXPECT_EQ(u"0000FFFF", InfosSysteme::TexteArchitectureProcesseur(0xFFFF));

    struct Cas {
        const char* Machine;
        uint16_t Architecture;
    };
    // "i786x" resembles the accepted "i686" and "i386" but must come out as unknown, as must the
    // empty name.
    const Cas machines[] = {
        {"x86_64", plateforme::PROCESSOR_ARCHITECTURE_AMD64},
        {"i686", plateforme::PROCESSOR_ARCHITECTURE_INTEL},
        {"i386", plateforme::PROCESSOR_ARCHITECTURE_INTEL},
        {"ia64", plateforme::PROCESSOR_ARCHITECTURE_IA64},
        {"aarch64", plateforme::PROCESSOR_ARCHITECTURE_ARM64},
        {"armv7l", plateforme::PROCESSOR_ARCHITECTURE_ARM},
        {"i786x", plateforme::PROCESSOR_ARCHITECTURE_UNKNOWN},
        {"riscv64", plateforme::PROCESSOR_ARCHITECTURE_UNKNOWN},
        {"", plateforme::PROCESSOR_ARCHITECTURE_UNKNOWN},
    };
    for (const Cas& c : machines)
        EXPECT_EQ(c.Architecture, plateforme::ArchitectureDepuisNomMachine(c.Machine)) << c.Machine;
}

TEST(InfosSysteme, VersionDuNoyau) {
    struct Cas {
        const char* Release;
        uint32_t Majeure, Mineure, Build;
    };
    // Reading stops at the first character that does not continue the dotted numbers:
    // "6.1.0-18-amd64" gives 6, 1, 0 and the 18 is dropped. Numbers that are absent count as 0.
    // One too large for 32 bits is held at 0xFFFFFFFF instead of wrapping (99999999999 would wrap
    // to 1215752191), and the 2 and 3 behind it are still read.
    const Cas cas[] = {
        {"6.1.0-18-amd64", 6, 1, 0},
        {"4.19.260", 4, 19, 260},
        {"5.15", 5, 15, 0},
        {"6.8.0+rt.4", 6, 8, 0},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
        {"99999999999.2.3", 0xFFFFFFFFu, 2, 3},
    };
    for (const Cas& c : cas) {
        plateforme::TInfosVersionSysteme v;
        // A non-zero start value proves that the parser writes Build itself: "5.15" and "abc" must
        // bring it to 0, not leave 77.
        v.Build = 77;
        plateforme::AnalyserVersionNoyau(c.Release, v);
        EXPECT_EQ(c.Majeure, v.Majeure) << c.Release;
        EXPECT_EQ(c.Mineure, v.Mineure) << c.Release;
        EXPECT_EQ(c.Build, v.Build) << c.Release;
    }
}

TEST(InfosSysteme, InfoOSDeCetteMachine) {
    utsname u{};
    ASSERT_EQ(0, uname(&u));
    plateforme::TInfosVersionSysteme v;
    plateforme::AnalyserVersionNoyau(u.release, v);
    const TypeInfoOS info = InfosSysteme::InfoOS();
    // The expected text comes from the same parser, so this checks that InfoOS reports the running
    // kernel's three numbers; the parser's own rules are covered by the table above.
    EXPECT_EQ(UIntToStr(v.Majeure) + u"." + UIntToStr(v.Mineure) + u"." + UIntToStr(v.Build),
              info.Version);
    EXPECT_EQ(u"", info.ServicePack);
    EXPECT_EQ(u"VER_NT_WORKSTATION", info.ProductType);
    if (std::strcmp(u.machine, "x86_64") == 0) {
        EXPECT_EQ(u"PROCESSOR_ARCHITECTURE_AMD64", info.ProcesseurArchitecture);
    }
    // The joined text is empty only if all three Wine strings are, so one comparison covers them.
    EXPECT_EQ(u"", info.VersionWine + info.SystemeHoteWine + info.VersionSystemeHoteWine);
    EXPECT_EQ(info.EnChaine(), InfosSysteme::InfoOSEnChaine());
}

TEST(InfoUtilisateurWindows, SessionDuProcessus) {
    EXPECT_EQ(static_cast<uint32_t>(getsid(0)),
              InfoUtilisateurWindows::IdentifiantSessionWindows());

    // A process that no longer exists has no session.
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    // _exit skips the exit handlers and the flushing of output buffers that the child inherited
    // from the test program.
    if (enfant == 0) _exit(0);
    // The child must be reaped before the query: until then it remains a zombie that still
    // occupies its process number.
    ASSERT_EQ(enfant, waitpid(enfant, nullptr, 0));
    uint32_t session = 12345;
    EXPECT_FALSE(plateforme::ProcessIdToSessionId(static_cast<uint32_t>(enfant), &session));
    EXPECT_EQ(plateforme::ERROR_INVALID_PARAMETER, plateforme::GetLastError());
    // The failed call must leave the caller's variable alone, hence the recognisable start value.
    EXPECT_EQ(12345u, session);
}

TEST(TMemory, ProcessMemorySuitLesPagesPrivees) {
    const NativeUInt avant = TMemory::ProcessMemory();
    EXPECT_GT(avant, 0u);
    // 32 MiB, large enough to stand out from the ordinary variations of the process.
    constexpr size_t kTaille = 32u << 20;
    // Measured on both sides of the unmap alone: other threads (the sanitizers' allocator)
    // may give memory back while the zone is being filled, or take some between the two
    // readings on a loaded machine; one of three tries must see the zone go.
    NativeUInt pendant = 0, apres = 0;
    for (int essai = 0; essai < 3; ++essai) {
        void* zone =
            mmap(nullptr, kTaille, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(MAP_FAILED, zone);
        // Anonymous pages take no memory until they are written, so without this fill the unmap
        // would release next to nothing.
        std::memset(zone, 0x5A, kTaille);
        pendant = TMemory::ProcessMemory();
        munmap(zone, kTaille);
        apres = TMemory::ProcessMemory();
        // A drop of 24 of the 32 MiB is enough, which leaves 8 MiB for what other threads do
        // meanwhile. The margin is added to the second reading because subtracting unsigned values
        // would wrap if memory had grown.
        if (pendant >= apres + kTaille * 3 / 4) break;
    }
    // Judges the try that ended the loop: the first good one, or the third.
    EXPECT_GE(pendant, apres + kTaille * 3 / 4);
}

TEST(TKtPartition, EstDisqueDistant) {
    // An empty path is not remote, whereas a non-empty path that cannot be looked up counts as
    // remote.
    EXPECT_FALSE(TKtPartition::EstDisqueDistant(u""));
    // Paths the query rejects and file systems that are no disk.
    EXPECT_TRUE(TKtPartition::EstDisqueDistant(u"/chemin/qui/n/existe/pas"));
    EXPECT_TRUE(TKtPartition::EstDisqueDistant(u"relatif-inexistant"));
    EXPECT_TRUE(TKtPartition::EstDisqueDistant(u"/proc"));
    EXPECT_TRUE(TKtPartition::EstDisqueDistant(u"/proc/"));
    struct statfs fs {};
    if (statfs("/dev/shm", &fs) == 0 && fs.f_type == 0x01021994) { // tmpfs: a RAM disk
        EXPECT_TRUE(TKtPartition::EstDisqueDistant(u"/dev/shm/"));
    }
    // The test folder, when it lies on a local disk file system.
    const String essai = plateforme::DeUtf8(essais::DossierEssai());
    ASSERT_EQ(0, statfs(essais::DossierEssai().c_str(), &fs));
    // Brings the field to an unsigned 32-bit value, so the comparisons do not depend on the width
    // or sign that the platform gives f_type.
    const auto type = static_cast<uint32_t>(fs.f_type);
    if (type == 0xEF53 || type == 0x58465342 || type == 0x9123683E || type == 0x794C7630) {
        // On a file system outside this list nothing is asserted. The answer must be the same with
        // and without the final slash.
        EXPECT_FALSE(TKtPartition::EstDisqueDistant(essai));
        EXPECT_FALSE(TKtPartition::EstDisqueDistant(essai + u"/"));
    }
}

TEST(TKtPartition, TypesDeSystemesDeFichiers) {
    struct Cas {
        uint64_t Type;
        bool Amovible;
        uint32_t Attendu;
    };
    // For 0xEF53 the removable flag alone decides between DRIVE_FIXED and DRIVE_REMOVABLE. Neither
    // proc nor FUSE tells what disk lies beneath, if any, so both give DRIVE_UNKNOWN.
    const Cas cas[] = {
        {0x6969, false, plateforme::DRIVE_REMOTE},      // NFS
        {0xFF534D42, false, plateforme::DRIVE_REMOTE},  // CIFS
        {0xFE534D42, false, plateforme::DRIVE_REMOTE},  // SMB2
        {0x9660, false, plateforme::DRIVE_CDROM},       // ISO 9660
        {0x01021994, false, plateforme::DRIVE_RAMDISK}, // tmpfs
        {0xEF53, false, plateforme::DRIVE_FIXED},       // ext4
        {0xEF53, true, plateforme::DRIVE_REMOVABLE},    // ext4 on a USB stick
        {0x4D44, true, plateforme::DRIVE_REMOVABLE},    // FAT
        {0x9FA0, false, plateforme::DRIVE_UNKNOWN},     // proc
        {0x65735546, false, plateforme::DRIVE_UNKNOWN}, // FUSE
    };
    // A failure prints the type in decimal: 0xEF53 appears as 61267.
    for (const Cas& c : cas)
        EXPECT_EQ(c.Attendu, plateforme::TypeLecteurDepuisSysteme(c.Type, c.Amovible)) << c.Type;
}

TEST(I_Handle, ReglesDeFermeture) {
    int tube[2];
    ASSERT_EQ(0, pipe(tube));
    {
        Ref<IHandle> h = I_Handle::CreerObjHandle(H(tube[0]));
        EXPECT_EQ(H(tube[0]), h->Handle());
        Ref<IHandle> autre;
        // The second reference lives in the same block, so both are gone when the closing brace is
        // passed.
        EXPECT_TRUE(Supports(h.Get(), autre));

        // The held handle again: kept open.
        h->SetHandle(H(tube[0]));
        // Closing the old handle without comparing it to the new one would close the very handle
        // being stored.
        EXPECT_TRUE(Ouvert(tube[0]));
        // Another one: the held one is closed first.
        h->SetHandle(H(tube[1]));
        EXPECT_FALSE(Ouvert(tube[0]));
        EXPECT_TRUE(Ouvert(tube[1]));
        EXPECT_EQ(H(tube[1]), h->Handle());
    }
    // The last release closes it.
    EXPECT_FALSE(Ouvert(tube[1]));
}

TEST(I_Handle, SansHandleRienNEstFerme) {
    int tube[2];
    ASSERT_EQ(0, pipe(tube));
    {
        Ref<IHandle> h = I_Handle::CreerObjHandle(H(tube[0]));
        // Giving the handle up closes it; -1 then holds nothing.
        h->SetHandle(H(-1));
        EXPECT_FALSE(Ouvert(tube[0]));
    }
    // Cleared first, so that an error found afterwards can only come from the wrapper's creation
    // or release.
    plateforme::SetLastError(0);
    { Ref<IHandle> h = I_Handle::CreerObjHandle(H(-1)); }
    // No close was even tried (closing -1 would leave ERROR_INVALID_HANDLE).
    EXPECT_EQ(0u, plateforme::GetLastError());
    // This end was never given to a wrapper; it must still be open, and the test closes it itself.
    EXPECT_TRUE(Ouvert(tube[1]));
    close(tube[1]);
}

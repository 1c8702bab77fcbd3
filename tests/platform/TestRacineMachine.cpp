/*
 * Checks where the machine root lies and which rights its folders get. The first test creates a
 * missing root and then asks for it again; the second makes the event journal, the registry and
 * the certificate stores create their folders, then walks both trees for unexpected modes. Both
 * clear the umask so that the modes seen come from the code and not from the environment, and both
 * change process-wide settings, hence the separate process.
 */
#include "platform/system/RacineMachine.h"

#include "platform/crypto/MagasinsCertificats.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/Registre.h"
#include "platform/system/Sddl.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace plateforme;

namespace {

// When stat fails, the path is reported and the zeroed structure comes back, so a mode read from
// it is 0.
struct stat Etat(const std::string& AChemin) {
    struct stat infos {};
    EXPECT_EQ(0, ::stat(AChemin.c_str(), &infos)) << AChemin;
    return infos;
}

// The folders below ARacine (itself included) whose rights are not those expected.
std::vector<std::string> DossiersAutrement(const std::string& ARacine, uint32_t AAttendus) {
    std::vector<std::string> autrement;
    auto verifier = [&](const std::string& dossier) {
        // The mask keeps the set-group-ID bit along with the nine permission bits, so 0770 and
        // 02770 count as different.
        const uint32_t droits = Etat(dossier).st_mode & 07777;
        if (droits != AAttendus) {
            std::ostringstream texte;
            texte << dossier << " 0" << std::oct << droits;
            autrement.push_back(texte.str());
        }
    };
    verifier(ARacine);
    // is_directory follows links, so without the second test a link would be judged by the rights
    // of its target.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(ARacine))
        if (e.is_directory() && !e.is_symlink()) verifier(e.path());
    return autrement;
}

} // namespace

TEST(RacineMachine, UneRacineAbsenteEstFaitePourLeGroupeDeLaSuiteSeulement) {
    if (essais::DansUnProcessusAPart()) return; // the machine root changes for the process
    const std::string racine = essais::DossierEssai() + "/racine-neuve/machine";
    ::umask(0);
    // The two trailing slashes must be gone from the root returned, which is compared with the
    // bare path.
    setenv("KT_RACINE_MACHINE", (racine + "//").c_str(), 1);
    // Both error slots get a known value first, so any change made while creating the folders
    // would show.
    SetLastError(ERROR_ACCESS_DENIED);
    errno = EINTR;
    EXPECT_EQ(DeUtf8(racine), RacineMachine());
    // Making the root is no failure of the caller's.
    EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
    EXPECT_EQ(EINTR, errno);
    const struct stat infos = Etat(racine);
    // The leading 2 is the set-group-ID bit: entries created inside take the folder's group rather
    // than that of the creating process.
    EXPECT_EQ(02770u, infos.st_mode & 07777);
    EXPECT_EQ(GroupeSuite(), infos.st_gid);

    // A root already there is left as it is.
    ASSERT_EQ(0, ::chmod(racine.c_str(), 0750));
    // 0750 lacks both group write and the set-group-ID bit; a second call must add neither back.
    EXPECT_EQ(DeUtf8(racine), RacineMachine());
    EXPECT_EQ(0750u, Etat(racine).st_mode & 07777);
}

TEST(RacineMachine, LesDossiersDeLaPlateformeNeSontOuvertsANulAutre) {
    if (essais::DansUnProcessusAPart()) return; // the folders change for the process
    // Under no umask at all, a folder made with the system's default would be open to all.
    ::umask(0);
    const std::string racine = essais::DossierEssai() + "/etat-plateforme/machine";
    const std::string utilisateur = essais::DossierEssai() + "/etat-plateforme/config";
    setenv("KT_RACINE_MACHINE", racine.c_str(), 1);
    setenv("XDG_CONFIG_HOME", utilisateur.c_str(), 1);
    setenv("KT_JOURNAL_EVENEMENTS_FICHIER", "1", 1);

    TSourceEvenements* source = EnregistrerSourceEvenements(u"essai-droits");
    ASSERT_NE(nullptr, source);
    EXPECT_TRUE(SignalerEvenement(source, EVENTLOG_INFORMATION_TYPE, 0, 1, u"une entrée"));
    DesenregistrerSourceEvenements(source);
    // The machine hive writes below racine and the user's below utilisateur, so this one loop
    // fills both trees.
    for (HKEY ruche : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        HKEY cle = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(ruche, u"SOFTWARE\\Essai", 0, KEY_WRITE, &cle));
        EXPECT_EQ(ERROR_SUCCESS, EcrireChaineRegistre(cle, u"valeur", u"x"));
        RegCloseKey(cle);
    }
    for (DWORD emplacement : {CERT_SYSTEM_STORE_LOCAL_MACHINE, CERT_SYSTEM_STORE_CURRENT_USER}) {
        HCERTSTORE magasin = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, emplacement, u"MY");
        ASSERT_NE(nullptr, magasin);
        CertCloseStore(magasin, 0);
    }

    // Checking that the folders exist keeps the walk below from passing on a tree where nothing
    // was made.
    for (const char* dossier : {"/journal", "/registre", "/certificats/MY"})
        EXPECT_TRUE(fs::is_directory(racine + dossier)) << dossier;
    // The machine's state is the suite's; the user's is his alone.
    EXPECT_EQ(std::vector<std::string>{}, DossiersAutrement(racine, 02770));
    EXPECT_TRUE(fs::is_directory(utilisateur + "/vellary/certificats/MY"));
    EXPECT_TRUE(fs::is_directory(utilisateur + "/vellary/registre"));
    // Comparing with an empty list, rather than counting, makes a failure print each offending
    // folder with its octal mode.
    EXPECT_EQ(std::vector<std::string>{}, DossiersAutrement(utilisateur, 0700));
}

/*
 * Checks three pieces of access-right handling: security descriptors built from SDDL text, full
 * control of a file or folder given to the suite's group, and the editing of SDDL text through a
 * security editor. Descriptors are compared with what the system conversion functions produce. The
 * file tests create entries with chosen modes, call the function and read mode and group back from
 * the file system. The editor tests install a fake editor that plays the window's part, so the
 * data goes from the SDDL text to a descriptor, to the fake, and back to text.
 */
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/Sddl.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"
#include "windows/DroitsFichiers.h"
#include "windows/EditeurSddl.h"
#include "windows/I_DroitsWindows.h"
#include "windows/KtAclUI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace plateforme;

namespace {

// Converts a descriptor back to SDDL, with an empty string if that fails. The system allocates the
// text, so it is copied before LocalFree releases it.
String TexteDe(PSECURITY_DESCRIPTOR ADescripteur) {
    LPWSTR texte = nullptr;
    if (!ConvertSecurityDescriptorToStringSecurityDescriptorW(
            ADescripteur, SDDL_REVISION_1, kToutesInformationsSecurite, &texte, nullptr))
        return u"";
    String r = texte;
    LocalFree(texte);
    return r;
}

TEST(DroitsWindows, SansControleDAccesLeDescripteurAbsoluDe40Octets) {
    Ref<IDroitsWindows> droits = CreerDroitsWindows(u"D:NO_ACCESS_CONTROL", true);
    ASSERT_TRUE(droits);
    // Size of the absolute structure with 8-byte pointers: 4 bytes of header, 4 of padding and
    // four pointers make 40. The 24 below comes from a 4-byte length, a pointer and a 4-byte flag,
    // each padded to 8.
    EXPECT_EQ(droits->TailleDescripteurSecurite(), 40u);
    SECURITY_ATTRIBUTES* attributs = droits->AttributsSecurite();
    EXPECT_EQ(attributs->nLength, 24u);
    EXPECT_EQ(attributs->lpSecurityDescriptor, droits->DescripteurSecurite());
    EXPECT_EQ(attributs->bInheritHandle, 1);

    const auto* d = static_cast<const SECURITY_DESCRIPTOR*>(droits->DescripteurSecurite());
    EXPECT_EQ(d->Revision, 1);
    EXPECT_EQ(d->Control & SE_SELF_RELATIVE, 0);
    BOOL present = 0;
    // A non-null starting value, so the null found below must have been written by the call.
    PACL dacl = reinterpret_cast<PACL>(1);
    ASSERT_TRUE(GetSecurityDescriptorDacl(droits->DescripteurSecurite(), &present, &dacl, nullptr));
    // Present but null is the point of this descriptor: it means access without restriction,
    // whereas a DACL that is present and empty refuses everyone.
    EXPECT_TRUE(present);
    EXPECT_EQ(dacl, nullptr);
    EXPECT_EQ(TexteDe(droits->DescripteurSecurite()), u"D:NO_ACCESS_CONTROL");
}

TEST(DroitsWindows, UnAutreTexteDonneLeDescripteurAutoRelatif) {
    // Denies generic access to network logons, then grants it to everyone. Entries are evaluated
    // in order, so the denial has to come first.
    const String sddl = u"D:(D;;GA;;;NU)(A;;GA;;;WD)";
    Ref<IDroitsWindows> droits = CreerDroitsWindows(sddl, false);
    PSECURITY_DESCRIPTOR attendu = nullptr;
    ULONG taille = 0;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                                     &attendu, &taille));
    EXPECT_EQ(droits->TailleDescripteurSecurite(), taille);
    // A self-relative descriptor holds offsets rather than pointers, so two built from the same
    // text can be compared byte by byte.
    EXPECT_EQ(0, memcmp(attendu, droits->DescripteurSecurite(), taille));
    LocalFree(attendu);
    EXPECT_EQ(droits->AttributsSecurite()->bInheritHandle, 0);
    EXPECT_EQ(droits->AttributsSecurite()->lpSecurityDescriptor, droits->DescripteurSecurite());
    const auto* d = static_cast<const SECURITY_DESCRIPTOR*>(droits->DescripteurSecurite());
    EXPECT_NE(d->Control & SE_SELF_RELATIVE, 0);
    EXPECT_EQ(TexteDe(droits->DescripteurSecurite()), sddl);
}

TEST(DroitsWindows, UnTexteInvalideLeveLeMessageDuSysteme) {
    // An unknown trustee such as ZZ and text that is not SDDL at all must end in the same system
    // error, 0x57, with its message.
    for (const char16_t* sddl : {u"D:(A;;GA;;;ZZ)", u"n'importe quoi", u""}) {
        EXPECT_EQ(essais::MessageDe<EOSError>([&] { CreerDroitsWindows(sddl, false); }),
                  u"Le descripteur de sécurité n'a pas pu être créé [0x00000057] : "
                  u"Paramètre incorrect.");
    }
}

// --- DonnerControleTotalUtilisateurs --------------------------------------------------------

class ControleTotal : public ::testing::Test {
protected:
    void SetUp() override {
        // The group can be overridden through this variable, so a value inherited from the
        // environment must not decide the results.
        unsetenv("KT_GROUPE_SUITE");
        racine_ = essais::DossierEssai() + "/droits-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_EQ(::mkdir(racine_.c_str(), 0700), 0);
    }
    void TearDown() override { unsetenv("KT_GROUPE_SUITE"); }

    std::string Creer(const std::string& ANom, bool ADossier, mode_t AMode) {
        const std::string chemin = racine_ + "/" + ANom;
        if (ADossier) {
            EXPECT_EQ(::mkdir(chemin.c_str(), 0700), 0);
        } else {
            const int fd = ::open(chemin.c_str(), O_CREAT | O_WRONLY, 0600);
            EXPECT_GE(fd, 0);
            ::close(fd);
        }
        // The modes given to mkdir and open are filtered by the umask, so chmod sets the exact
        // one, including the setgid bit in values such as 02775.
        EXPECT_EQ(::chmod(chemin.c_str(), AMode), 0);
        return chemin;
    }
    static mode_t Mode(const std::string& AChemin) {
        struct stat s {};
        EXPECT_EQ(::stat(AChemin.c_str(), &s), 0);
        // Keeps the permission bits with setuid, setgid and sticky, and drops the file type that
        // st_mode also holds.
        return s.st_mode & 07777;
    }
    static gid_t Groupe(const std::string& AChemin) {
        struct stat s {};
        EXPECT_EQ(::stat(AChemin.c_str(), &s), 0);
        return s.st_gid;
    }
    static uint32_t Donner(const std::string& AChemin, bool AForcer) {
        return DroitsFichiers::DonnerControleTotalUtilisateurs(DeUtf8(AChemin), AForcer);
    }

    std::string racine_;
};

TEST_F(ControleTotal, LeGroupeDeLaSuiteObtientLeControleTotalJamaisLesAutres) {
    // Owner and group end with full control and others with nothing. Folders also get setgid, so
    // 0755 becomes 02770. Files get read and write, 0644 becoming 0660, and one that was
    // executable stays so for both: 0750 becomes 0770.
    struct Cas {
        bool Dossier;
        mode_t Avant;
        mode_t Apres;
    };
    int n = 0;
    for (const Cas& c : {Cas{true, 0755, 02770}, Cas{true, 0700, 02770}, Cas{true, 0777, 02770},
                         Cas{true, 02775, 02770}, Cas{true, 02777, 02770}, Cas{false, 0644, 0660},
                         Cas{false, 0600, 0660}, Cas{false, 0666, 0660}, Cas{false, 0750, 0770}}) {
        const std::string chemin = Creer("e" + std::to_string(n++), c.Dossier, c.Avant);
        EXPECT_EQ(Donner(chemin, false), ERROR_SUCCESS);
        EXPECT_EQ(Mode(chemin), c.Apres) << std::oct << c.Avant;
        EXPECT_EQ(Groupe(chemin), GroupeSuite());
    }
}

TEST_F(ControleTotal, RienNeChangeQuandCEstDejaFaitSaufSiForce) {
    // Users already has its one full-control entry, inherited by sub-folders and files; the
    // owner, who has no entry, shows whether the entries were written again.
    const std::string dossier = Creer("d", true, 02070);
    EXPECT_EQ(Donner(dossier, false), ERROR_SUCCESS);
    EXPECT_EQ(Mode(dossier), 02070u);
    EXPECT_EQ(Donner(dossier, true), ERROR_SUCCESS);
    EXPECT_EQ(Mode(dossier), 02770u);
    EXPECT_EQ(Donner(dossier, false), ERROR_SUCCESS);
    EXPECT_EQ(Mode(dossier), 02770u);

    // Not inherited (no setgid): written again.
    const std::string sansHeritage = Creer("s", true, 0770);
    EXPECT_EQ(Donner(sansHeritage, false), ERROR_SUCCESS);
    EXPECT_EQ(Mode(sansHeritage), 02770u);

    // A file needs no setgid, so 0060 already counts as done and only the forced call adds the
    // owner's bits.
    const std::string fichier = Creer("f", false, 0060);
    EXPECT_EQ(Donner(fichier, false), ERROR_SUCCESS);
    EXPECT_EQ(Mode(fichier), 0060u);
    EXPECT_EQ(Donner(fichier, true), ERROR_SUCCESS);
    EXPECT_EQ(Mode(fichier), 0660u);
}

TEST_F(ControleTotal, LeFichierPrendLeGroupeDeLaSuite) {
    struct group* g = getgrnam("nogroup");
    // Giving a file to a group the process does not belong to requires root.
    if (g == nullptr || geteuid() != 0) GTEST_SKIP() << "no other group to give";
    setenv("KT_GROUPE_SUITE", "nogroup", 1);
    // Right mode, wrong group: Users has no entry yet.
    const std::string dossier = Creer("d", true, 02770);
    // If the folder already had this group, the checks below would pass without anything having
    // been changed.
    ASSERT_NE(Groupe(dossier), g->gr_gid);
    EXPECT_EQ(Donner(dossier, false), ERROR_SUCCESS);
    EXPECT_EQ(Groupe(dossier), g->gr_gid);
    EXPECT_EQ(Mode(dossier), 02770u);

    // New files of the folder keep its group.
    const std::string dedans = dossier + "/f";
    // The setgid bit makes the system give a new file the folder's group, although the open call
    // never mentions it.
    const int fd = ::open(dedans.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(Groupe(dedans), g->gr_gid);
    EXPECT_EQ(Donner(dedans, false), ERROR_SUCCESS);
    EXPECT_EQ(Mode(dedans), 0660u);
}

TEST_F(ControleTotal, UnCheminAbsentDonneSonCode) {
    // A missing entry and a missing parent give the same code, with or without forcing.
    EXPECT_EQ(Donner(racine_ + "/absent", false), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Donner(racine_ + "/absent/sous", true), ERROR_FILE_NOT_FOUND);
}

// --- the editor -------------------------------------------------------------------------------

// Stands for the editor window: reads what the object gives, then applies an edit (or none,
// as a cancel does).
class TEditeurFactice : public IEditeurSecurite {
public:
    bool EditSecurity(HWND AFenetre, ISecurityInformation* AInformation) override {
        Fenetre = AFenetre;
        SI_OBJECT_INFO info;
        // The odd starting values here and below (99, 9, the pointer 1) show that the object
        // really fills in its outputs instead of leaving them alone.
        info.dwFlags = 99;
        EXPECT_EQ(AInformation->GetObjectInformation(&info), S_OK);
        Drapeaux = info.dwFlags;
        NomObjet = info.pszObjectName;
        EXPECT_EQ(info.hInstance, nullptr);

        SI_ACCESS* droits = nullptr;
        ULONG nombre = 0, parDefaut = 9;
        EXPECT_EQ(AInformation->GetAccessRights(nullptr, 0, &droits, &nombre, &parDefaut), S_OK);
        for (ULONG k = 0; k < nombre; ++k)
            Droits.push_back(droits[k].pszName);
        EXPECT_EQ(parDefaut, 0u);
        SI_INHERIT_TYPE* types = reinterpret_cast<SI_INHERIT_TYPE*>(1);
        ULONG nombreTypes = 9;
        EXPECT_EQ(AInformation->GetInheritTypes(&types, &nombreTypes), S_OK);
        EXPECT_EQ(types, nullptr);
        EXPECT_EQ(nombreTypes, 0u);
        EXPECT_EQ(AInformation->PropertySheetPageCallback(AFenetre, 0, SI_PAGE_PERM), S_OK);

        // GetSecurity hands over an allocated descriptor, which the editor must free.
        PSECURITY_DESCRIPTOR d = nullptr;
        const HRESULT lu = AInformation->GetSecurity(kToutesInformationsSecurite, &d, 0);
        // A failed read is recorded and the editor still returns true, so Editer cannot take that
        // result as proof of an edit.
        CodeLecture = lu;
        if (lu != S_OK) return true;
        Montre = TexteDe(d);
        LocalFree(d);

        if (Nouveau.empty()) return true; // cancelled
        PSECURITY_DESCRIPTOR edite = nullptr;
        EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
            Nouveau.c_str(), SDDL_REVISION_1, &edite, nullptr));
        // Only the DACL is passed back, so an owner or group shown at the start is not part of
        // what was set.
        EXPECT_EQ(AInformation->SetSecurity(DACL_SECURITY_INFORMATION, edite), S_OK);
        LocalFree(edite);
        return true;
    }

    HWND Fenetre = nullptr;
    DWORD Drapeaux = 0;
    String NomObjet;
    std::vector<String> Droits;
    // Differs from S_OK and from the tested error code, so a read that never happened is noticed.
    HRESULT CodeLecture = -1;
    String Montre;
    // The SDDL the fake user types in; left empty, it stands for a cancel.
    String Nouveau;
};

class EditeurSddl : public ::testing::Test {
protected:
    // Installs a raw pointer to a member of this fixture. TearDown must clear it, or it would
    // outlive the object it points to.
    void SetUp() override { KtAclUI::InstallerEditeur(&factice_); }
    void TearDown() override { KtAclUI::InstallerEditeur(nullptr); }

    TEditeurFactice factice_;
    Ref<TEditeurSddl> editeur_ = Creer<TEditeurSddl>();
    std::vector<SI_ACCESS> droits_ = {{nullptr, GENERIC_EXECUTE, u"Enregistrer", SI_ACCESS_GENERAL},
                                      {nullptr, GENERIC_ALL, u"Déléguer", SI_ACCESS_GENERAL}};
};

TEST_F(EditeurSddl, LeTexteEditeRevientEtVautVrai) {
    factice_.Nouveau = u"D:(A;;GX;;;WD)(A;;GA;;;BA)";
    String sddl = u"O:BAD:(A;;GX;;;WD)";
    int marque = 0;
    // The address of a local variable serves as a distinctive window handle, used only to check
    // that it reaches the editor unchanged.
    const HWND fenetre = reinterpret_cast<HWND>(&marque);
    EXPECT_TRUE(editeur_->Editer(fenetre, u"http://+:8080/", sddl, droits_));
    EXPECT_EQ(sddl, u"D:(A;;GX;;;WD)(A;;GA;;;BA)"); // only the parts the editor set
    EXPECT_EQ(factice_.Fenetre, fenetre);
    EXPECT_EQ(factice_.Drapeaux, 0u);
    EXPECT_EQ(factice_.NomObjet, u"http://+:8080/");
    EXPECT_EQ(factice_.Droits, (std::vector<String>{u"Enregistrer", u"Déléguer"}));
    EXPECT_EQ(factice_.CodeLecture, S_OK);
    EXPECT_EQ(factice_.Montre, u"O:BAD:(A;;GX;;;WD)");
}

TEST_F(EditeurSddl, AnnulerLaisseLeTexteEtVautFaux) {
    String sddl = u"D:(A;;GX;;;WD)";
    EXPECT_FALSE(editeur_->Editer(nullptr, u"http://+:80/", sddl, {}));
    EXPECT_EQ(sddl, u"D:(A;;GX;;;WD)");
    // The editor did see the text, so the false result comes from the absence of an edit and not
    // from a failed read.
    EXPECT_EQ(factice_.Montre, sddl);
    EXPECT_TRUE(factice_.Droits.empty());

    // The same text edited to itself is no change either.
    factice_.Nouveau = sddl;
    // The fake does call SetSecurity this time, so the result has to depend on whether the text
    // changed, not on whether something was set.
    EXPECT_FALSE(editeur_->Editer(nullptr, u"http://+:80/", sddl, {}));
}

TEST_F(EditeurSddl, UnTexteIlliblePourLEditeurDonneLeCodeDuSysteme) {
    String sddl = u"D:(A;;GX;;;ZZ)";
    EXPECT_FALSE(editeur_->Editer(nullptr, u"x", sddl, {}));
    // The plain system code 0x57 is expected as it stands, not wrapped into an HRESULT such as
    // 0x80070057.
    EXPECT_EQ(factice_.CodeLecture, static_cast<HRESULT>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(sddl, u"D:(A;;GX;;;ZZ)");
}

TEST_F(EditeurSddl, SansEditeurLaFonctionDuSystemeEstNommee) {
    // Removes the editor installed by SetUp. The call must then throw an error naming EditSecurity
    // with code 0x32, not supported, and leave the caller's text untouched.
    KtAclUI::InstallerEditeur(nullptr);
    String sddl = u"D:(A;;GX;;;WD)";
    EXPECT_EQ(essais::MessageDe<Exception>([&] { editeur_->Editer(nullptr, u"x", sddl, {}); }),
              u"Erreur interne (EditSecurity, 0x00000032) : Cette demande n'est pas prise en "
              u"charge.");
    EXPECT_EQ(sddl, u"D:(A;;GX;;;WD)");
}

} // namespace

/*
 * Checks security descriptors in their three forms: SDDL text, the TDescripteurSddl model, and the
 * binary descriptors of the Win32 calls. Conversions are run in both directions, and malformed or
 * truncated input must be refused with a precise error. The SddlFichiers tests then apply
 * descriptors to real files and folders and read the Unix owner, group and mode that result. There
 * the suite's group stands for Users, and KT_GROUPE_SUITE, which chooses it, is cleared around
 * each test. Some cases need root and are skipped or cut short without it.
 */
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/MutexNomme.h"
#include "platform/system/Sddl.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace plateforme;

namespace {

// The text of a descriptor, or "" when it cannot be read back.
String TexteDe(PSECURITY_DESCRIPTOR ADescripteur,
               SECURITY_INFORMATION AParties = kToutesInformationsSecurite) {
    // The conversion allocates the text, which is copied into r before LocalFree releases it.
    LPWSTR texte = nullptr;
    ULONG longueur = 0;
    if (!ConvertSecurityDescriptorToStringSecurityDescriptorW(ADescripteur, SDDL_REVISION_1,
                                                              AParties, &texte, &longueur))
        return u"";
    String r = texte;
    // The length reported includes the final null, hence the + 1.
    EXPECT_EQ(longueur, r.size() + 1);
    LocalFree(texte);
    return r;
}

// Takes the effective user, the one that owns the files the tests create.
String Moi() {
    return EcrireSidSddl(SidUtilisateurUnix(geteuid()));
}

// The texts the system and the platform write, in the form they are written.
constexpr const char16_t* kTextesCanoniques[] = {
    u"D:NO_ACCESS_CONTROL",
    u"D:(D;;GA;;;NU)(A;;GA;;;WD)",
    u"D:(A;;GX;;;WD)",
    u"D:(A;;GX;;;S-1-5-21-1004336348-1177238915-682003330-1001)",
    u"D:P(A;;GA;;;SY)(A;;GA;;;BA)",
    u"O:BAG:SYD:PAI(A;OICI;FA;;;BU)(A;OICIID;FR;;;AU)",
    u"O:S-1-22-1-1000G:S-1-22-2-1000D:",
    u"D:AI(A;OICIIO;0x1200a9;;;WD)(A;;KA;;;SY)(A;;KR;;;BU)",
    u"D:ARNO_ACCESS_CONTROLS:(AU;SAFA;FA;;;WD)",
    u"D:(A;;CCLCSWRPWPDTLOCRSDRCWDWO;;;SY)(A;;RC;;;LS)(A;;GRGW;;;NS)",
    u"D:(OA;CI;RPWP;bf967a7f-0de6-11d0-a285-00aa003049e2;bf967aba-0de6-11d0-a285-00aa003049e2;AU)",
    u"S:(ML;;NW;;;LW)",
};

TEST(Sddl, LesTextesDuSystemeSontRelusEtReecritsALIdentique) {
    for (const char16_t* texte : kTextesCanoniques) {
        SCOPED_TRACE(EnUtf8(texte));
        TDescripteurSddl d;
        // Two routes must give back the exact text: the model alone, then the binary form and back
        // to a model.
        ASSERT_TRUE(LireSddl(texte, d));
        EXPECT_EQ(EcrireSddl(d), texte);

        // Through the binary self-relative form.
        PSECURITY_DESCRIPTOR descripteur = nullptr;
        ULONG taille = 0;
        ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(texte, SDDL_REVISION_1,
                                                                         &descripteur, &taille));
        EXPECT_EQ(taille, DescripteurAutoRelatif(d).size());
        EXPECT_EQ(TexteDe(descripteur), texte);
        TDescripteurSddl relu;
        ASSERT_TRUE(LireDescripteur(descripteur, relu));
        // Comparing the models as well catches a difference that the written text would not show.
        EXPECT_EQ(relu, d);
        LocalFree(descripteur);
    }
}

TEST(Sddl, LesAutresFormesSEcriventSousLaFormeDuSysteme) {
    struct Cas {
        const char16_t* Lu;
        const char16_t* Ecrit;
    };
    // Writing normalizes what was read: spaces go, flags and sections take a fixed order, and a
    // mask or SID with a short name uses it, as 0x1f01ff becomes FA. FRFW is 0x120089 | 0x120116 =
    // 0x12019f, which has no name of its own and so stays a number. KX comes back as KR because
    // both stand for the same mask.
    for (const Cas& c : {
             Cas{u" D: ( A ; ; GA ; ; ; WD ) ", u"D:(A;;GA;;;WD)"},
             Cas{u"D:(A;;0x1f01ff;;;S-1-5-32-545)", u"D:(A;;FA;;;BU)"},
             Cas{u"D:(A;;FRFW;;;WD)", u"D:(A;;0x12019f;;;WD)"},
             Cas{u"D:(A;CIOI;0x10000000;;;S-1-1-0)", u"D:(A;OICI;GA;;;WD)"},
             Cas{u"D:(A;;KX;;;BU)", u"D:(A;;KR;;;BU)"},
             Cas{u"D:(A;;0;;;WD)", u"D:(A;;0x0;;;WD)"},
             Cas{u"S:(AU;FA;GA;;;WD)D:(A;;GA;;;WD)G:BUO:BA",
                 u"O:BAG:BUD:(A;;GA;;;WD)S:(AU;FA;GA;;;WD)"},
             Cas{u"D:(A;;GA;;;S-1-0x1000000000-7)", u"D:(A;;GA;;;S-1-0x1000000000-7)"},
         }) {
        TDescripteurSddl d;
        ASSERT_TRUE(LireSddl(c.Lu, d)) << EnUtf8(c.Lu);
        EXPECT_EQ(EcrireSddl(d), c.Ecrit) << EnUtf8(c.Lu);
    }
}

TEST(Sddl, UnTexteMalFormeEstRefuseParametreIncorrect) {
    // Each text breaks one rule: an unknown section, entry type, flag, right or account, a wrong
    // number of fields, a missing parenthesis, a repeated owner, an identifier on a plain entry,
    // or a number that is too large.
    for (const char16_t* texte : {
             u"",
             u"X:(A;;GA;;;WD)",
             u"D:(A;;GA;;;ZZ)",
             u"D:(A;;GA;;WD)",
             u"D:(A;;GA;;;;WD)",
             u"D:(Q;;GA;;;WD)",
             u"D:(A;XX;GA;;;WD)",
             u"D:(A;;ZZ;;;WD)",
             u"D:(A;;GA;;;WD",
             u"D:(A;;;;;WD)",
             u"O:BAO:SY",
             u"O:",
             u"D:NO_ACCESS_CONTROL(A;;GA;;;WD)",
             u"D:(A;;GA;bf967a7f-0de6-11d0-a285-00aa003049e2;;WD)",
             u"D:(OA;;GA;bf96;;WD)",
             u"D:(A;;0x100000000;;;WD)",
             u"D:(A;;GA;;;S-1-)",
             u"D:(A;;GA;;;S-2-5)",
             u"D:Q",
         }) {
        SCOPED_TRACE(EnUtf8(texte));
        TDescripteurSddl d;
        // Clearing the last error first proves that the code checked below was set by this call
        // and not left by the previous text.
        SetLastError(0);
        EXPECT_FALSE(LireSddl(texte, d));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

        PSECURITY_DESCRIPTOR descripteur = nullptr;
        EXPECT_FALSE(ConvertStringSecurityDescriptorToSecurityDescriptorW(texte, SDDL_REVISION_1,
                                                                          &descripteur, nullptr));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
        // On refusal the output pointer stays null, so there is nothing to free.
        EXPECT_EQ(descripteur, nullptr);
    }
    PSECURITY_DESCRIPTOR descripteur = nullptr;
    // The text is well formed, so only the revision can be the reason for this refusal, and it has
    // its own error code.
    EXPECT_FALSE(ConvertStringSecurityDescriptorToSecurityDescriptorW(u"D:(A;;GA;;;WD)", 2,
                                                                      &descripteur, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_UNKNOWN_REVISION);
}

// The numbers of a SID and of rights: decimal, or hexadecimal after "0x"; nothing else.
TEST(Sddl, NombresDesSidsEtDesDroits) {
    struct Cas {
        const char16_t* Texte;
        const char16_t* Ecrit; // nullptr: refused
    };
    // The identifier authority holds 48 bits: 281474976710655 is 2^48 - 1 and passes, one more is
    // refused. From 2^32 on it is written in hexadecimal. The numbers after it hold 32 bits and
    // are written in decimal. Hexadecimal input is accepted anywhere, so 0x20 and 0X221 are 32 and
    // 545, which is BU. The last case is a full-width digit: only ASCII digits count.
    for (const Cas& c : {
             Cas{u"S-1-5-21-1-2-3-4", u"S-1-5-21-1-2-3-4"},
             Cas{u"S-1-0x5-0x20-0X221", u"BU"},
             Cas{u"S-1-5-21-0007", u"S-1-5-21-7"},
             Cas{u"S-1-5-0x0", u"S-1-5-0"},
             Cas{u"S-1-4294967295-1", u"S-1-4294967295-1"},
             Cas{u"S-1-4294967296-1", u"S-1-0x100000000-1"},
             Cas{u"S-1-281474976710655-1", u"S-1-0xffffffffffff-1"},
             Cas{u"S-1-0xFFFFFFFFFFFF-1", u"S-1-0xffffffffffff-1"},
             Cas{u"S-1-281474976710656-1", nullptr},
             Cas{u"S-1-0x1000000000000-1", nullptr},
             Cas{u"S-1-99999999999999999999999-1", nullptr},
             Cas{u"S-1-5-4294967295", u"S-1-5-4294967295"},
             Cas{u"S-1-5-0xffffffff", u"S-1-5-4294967295"},
             Cas{u"S-1-5-4294967296", nullptr},
             Cas{u"S-1-5-0x100000000", nullptr},
             Cas{u"S-1-5-+7", nullptr},
             Cas{u"S-1-5- 7", nullptr},
             Cas{u"S-1-5-7 ", nullptr},
             Cas{u"S-1-5-0x", nullptr},
             Cas{u"S-1-5-x7", nullptr},
             Cas{u"S-1-5-$7", nullptr},
             Cas{u"S-1-5-7a", nullptr},
             Cas{u"S-1-5-0xg", nullptr},
             Cas{u"S-1-5-", nullptr},
             Cas{u"S-1--5", nullptr},
             Cas{u"S-1-5-\uFF11", nullptr},
         }) {
        SCOPED_TRACE(EnUtf8(c.Texte));
        TSidSddl sid;
        // One check covers both outcomes: reading must succeed exactly when an expected text is
        // given.
        EXPECT_EQ(c.Ecrit != nullptr, LireSidSddl(c.Texte, sid));
        if (c.Ecrit) {
            EXPECT_EQ(c.Ecrit, EcrireSidSddl(sid));
        }
    }
    // Rights hold 32 bits. 2032127 is 0x1F01FF, hence FA. Leading zeros do not count toward the
    // limit, so a long run of them before 100000 is still read.
    for (const Cas& c : {
             Cas{u"0xFFFFFFFF", u"0xffffffff"},
             Cas{u"4294967295", u"0xffffffff"},
             Cas{u"0X1F01FF", u"FA"},
             Cas{u"2032127", u"FA"},
             Cas{u"00", u"0x0"},
             Cas{u"0x00000000000000000000100000", u"0x100000"},
             Cas{u"4294967296", nullptr},
             Cas{u"0x100000000", nullptr},
             Cas{u"0x", nullptr},
             Cas{u"1a", nullptr},
             Cas{u"0x1G", nullptr},
             Cas{u"0x-1", nullptr},
         }) {
        SCOPED_TRACE(EnUtf8(c.Texte));
        TDescripteurSddl d;
        const String texte = u"D:(A;;" + String(c.Texte) + u";;;WD)";
        EXPECT_EQ(c.Ecrit != nullptr, LireSddl(texte, d));
        if (c.Ecrit) {
            EXPECT_EQ(u"D:(A;;" + String(c.Ecrit) + u";;;WD)", EcrireSddl(d));
        }
    }
}

TEST(Sddl, LesPartiesDemandeesSeulesSontEcrites) {
    PSECURITY_DESCRIPTOR d = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
        u"O:BAG:SYD:(A;;GA;;;WD)S:(AU;SA;GA;;;WD)", SDDL_REVISION_1, &d, nullptr));
    // The mask chooses the sections written. Those left out are simply missing from the text,
    // although the descriptor still holds them.
    EXPECT_EQ(TexteDe(d, DACL_SECURITY_INFORMATION), u"D:(A;;GA;;;WD)");
    EXPECT_EQ(TexteDe(d, OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION), u"O:BAG:SY");
    EXPECT_EQ(TexteDe(d, SACL_SECURITY_INFORMATION), u"S:(AU;SA;GA;;;WD)");
    LocalFree(d);
}

TEST(Sddl, LeDescripteurAbsoluSansControleDAcces) {
    PSECURITY_DESCRIPTOR d = LocalAlloc(LPTR, SECURITY_DESCRIPTOR_MIN_LENGTH);
    ASSERT_TRUE(InitializeSecurityDescriptor(d, SECURITY_DESCRIPTOR_REVISION));
    BOOL present = 1;
    PACL dacl = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(d, &present, &dacl, nullptr));
    // A freshly initialized descriptor has no DACL at all, which is not the same as the null DACL
    // set below.
    EXPECT_FALSE(present);
    EXPECT_EQ(TexteDe(d), u"");

    // Present but null means no access control, which grants everyone access. An empty DACL, by
    // contrast, grants nothing.
    ASSERT_TRUE(SetSecurityDescriptorDacl(d, 1, nullptr, 0));
    ASSERT_TRUE(GetSecurityDescriptorDacl(d, &present, &dacl, nullptr));
    EXPECT_TRUE(present);
    EXPECT_EQ(dacl, nullptr);
    EXPECT_EQ(TexteDe(d), u"D:NO_ACCESS_CONTROL");

    // An ACL in the absolute form is read through its pointer.
    PACL acl = nullptr;
    EXPLICIT_ACCESS_W acces{};
    BYTE monde[SECURITY_MAX_SID_SIZE];
    DWORD taille = sizeof(monde);
    // The trustee below is given as a SID, so its name field carries the address of these bytes
    // and not a text; the buffer must last until SetEntriesInAclW has returned.
    ASSERT_TRUE(CreateWellKnownSid(WinWorldSid, nullptr, monde, &taille));
    acces = {GENERIC_EXECUTE,
             SET_ACCESS,
             0,
             {nullptr, NO_MULTIPLE_TRUSTEE, TRUSTEE_IS_SID, TRUSTEE_IS_WELL_KNOWN_GROUP,
              reinterpret_cast<LPWSTR>(monde)}};
    ASSERT_EQ(SetEntriesInAclW(1, &acces, nullptr, &acl), ERROR_SUCCESS);
    ASSERT_TRUE(SetSecurityDescriptorDacl(d, 1, acl, 0));
    EXPECT_EQ(TexteDe(d), u"D:(A;;GX;;;WD)");
    // The absolute descriptor only points at the ACL, so the ACL is freed after the last read of
    // d.
    LocalFree(acl);
    LocalFree(d);
}

TEST(Sddl, LesSidsConnusEtLeurFormeBinaire) {
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD taille = 4;
    // The buffer is declared too small. The call fails but stores the 16 bytes needed in taille,
    // which the second call then uses: 8 bytes of header and two sub-authorities of 4.
    EXPECT_FALSE(CreateWellKnownSid(WinBuiltinUsersSid, nullptr, sid, &taille));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(taille, 16u);
    ASSERT_TRUE(CreateWellKnownSid(WinBuiltinUsersSid, nullptr, sid, &taille));
    // In order: revision 1, two sub-authorities, the authority 5 on six big-endian bytes, then 32
    // and 545 (0x221) as little-endian 32-bit numbers.
    const BYTE attendu[16] = {1, 2, 0, 0, 0, 0, 0, 5, 32, 0, 0, 0, 0x21, 0x02, 0, 0};
    EXPECT_EQ(0, memcmp(sid, attendu, sizeof(attendu)));
    EXPECT_TRUE(IsValidSid(sid));
    EXPECT_EQ(GetLengthSid(sid), 16u);
    const auto bu = SidBinaire(SidDepuisTexte(u"S-1-5-32-545"));
    // EqualSid takes non-const pointers, hence the cast on bytes it only compares.
    EXPECT_TRUE(EqualSid(sid, const_cast<BYTE*>(bu.data())));
    const auto wd = SidBinaire(SidDepuisTexte(u"WD"));
    EXPECT_FALSE(EqualSid(sid, const_cast<BYTE*>(wd.data())));
}

TEST(Sddl, DefinirLAccesRemplaceLesEntreesExplicitesDuGroupe) {
    // Users has a read entry and a full-control entry: one full-control entry remains.
    PSECURITY_DESCRIPTOR d = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
        u"D:(A;;FR;;;BU)(D;;FW;;;WD)(A;;FA;;;BU)(A;;FR;;;AU)(A;OICIID;FR;;;BU)", SDDL_REVISION_1,
        &d, nullptr));
    BOOL present = 0;
    PACL dacl = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(d, &present, &dacl, nullptr));
    ULONG nombre = 0;
    EXPLICIT_ACCESS_W* entrees = nullptr;
    ASSERT_EQ(GetExplicitEntriesFromAclW(dacl, &nombre, &entrees), ERROR_SUCCESS);
    // The ACL has five entries, but the last is inherited (ID) and is not listed among the
    // explicit ones.
    ASSERT_EQ(nombre, 4u);
    EXPECT_EQ(entrees[1].grfAccessMode, DENY_ACCESS);
    EXPECT_EQ(entrees[2].grfAccessPermissions, FILE_ALL_ACCESS);
    EXPECT_EQ(entrees[2].grfAccessMode, GRANT_ACCESS);
    BYTE utilisateurs[SECURITY_MAX_SID_SIZE];
    DWORD taille = sizeof(utilisateurs);
    ASSERT_TRUE(CreateWellKnownSid(WinBuiltinUsersSid, nullptr, utilisateurs, &taille));
    // The SID is read through the entry list, so the comparison comes before that list is freed.
    EXPECT_TRUE(EqualSid(entrees[2].Trustee.ptstrName, utilisateurs));
    LocalFree(entrees);

    EXPLICIT_ACCESS_W acces{FILE_ALL_ACCESS,
                            SET_ACCESS,
                            SUB_CONTAINERS_AND_OBJECTS_INHERIT,
                            {nullptr, NO_MULTIPLE_TRUSTEE, TRUSTEE_IS_SID,
                             TRUSTEE_IS_WELL_KNOWN_GROUP, reinterpret_cast<LPWSTR>(utilisateurs)}};
    PACL nouvelle = nullptr;
    // Setting access replaces the two explicit Users entries with one. The denial stays in front,
    // the entry for AU is kept, and the inherited Users entry remains last, because only explicit
    // entries are replaced.
    ASSERT_EQ(SetEntriesInAclW(1, &acces, dacl, &nouvelle), ERROR_SUCCESS);
    TAclSddl acl;
    ASSERT_TRUE(LireAclBinaire(nouvelle, acl));
    TDescripteurSddl modele;
    // The ACL is put into an otherwise empty descriptor only so that EcrireSddl can turn it into
    // text.
    modele.Dacl = acl;
    EXPECT_EQ(EcrireSddl(modele), u"D:(D;;FW;;;WD)(A;OICI;FA;;;BU)(A;;FR;;;AU)(A;OICIID;FR;;;BU)");
    LocalFree(nouvelle);
    LocalFree(d);

    // The model's own edit, and the revocation.
    TDescripteurSddl m;
    ASSERT_TRUE(LireSddl(u"D:(A;;FR;;;BU)(A;;GA;;;SY)(A;ID;FR;;;WD)", m));
    // WD has only an inherited entry, which is left alone. The new explicit one is placed before
    // it, since inherited entries come last.
    DefinirAcces(m.Dacl, SidDepuisTexte(u"WD"), GENERIC_READ, 0);
    EXPECT_EQ(EcrireSddl(m), u"D:(A;;FR;;;BU)(A;;GA;;;SY)(A;;GR;;;WD)(A;ID;FR;;;WD)");
    // The value returned is the number of entries removed.
    EXPECT_EQ(RetirerAcces(m.Dacl, SidDepuisTexte(u"BU")), 1u);
    EXPECT_EQ(EcrireSddl(m), u"D:(A;;GA;;;SY)(A;;GR;;;WD)(A;ID;FR;;;WD)");
}

// --- files ------------------------------------------------------------------------------------

class SddlFichiers : public ::testing::Test {
protected:
    void SetUp() override {
        // A value inherited from the environment would change which group stands for Users, and so
        // the expected modes.
        unsetenv("KT_GROUPE_SUITE");
        // The test may run again in a child process that shares the test folder.
        dossier_ = essais::DossierEssai() + "/sddl-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                   std::to_string(getpid());
        ASSERT_EQ(::mkdir(dossier_.c_str(), 0700), 0);
    }
    // Some tests set this variable in the middle of their run, and a fatal assertion or a skip
    // leaves them early; clearing it here covers those exits.
    void TearDown() override { unsetenv("KT_GROUPE_SUITE"); }

    // The mode is set by chmod because the one given to open is reduced by the umask.
    std::string Fichier(const std::string& ANom, mode_t AMode) {
        const std::string chemin = dossier_ + "/" + ANom;
        const int fd = ::open(chemin.c_str(), O_CREAT | O_WRONLY, 0600);
        EXPECT_GE(fd, 0);
        ::close(fd);
        EXPECT_EQ(::chmod(chemin.c_str(), AMode), 0);
        return chemin;
    }
    // As with files, chmod sets the exact mode. It also carries the set-group-ID bit, which mkdir
    // may not honour.
    std::string Dossier(const std::string& ANom, mode_t AMode) {
        const std::string chemin = dossier_ + "/" + ANom;
        EXPECT_EQ(::mkdir(chemin.c_str(), 0700), 0);
        EXPECT_EQ(::chmod(chemin.c_str(), AMode), 0);
        return chemin;
    }
    static struct stat Etat(const std::string& AChemin) {
        struct stat s {};
        EXPECT_EQ(::stat(AChemin.c_str(), &s), 0);
        return s;
    }
    // Parses the text and applies only the parts asked for, returning the system error code. A
    // text that cannot be read is reported as a test failure first.
    static uint32_t Appliquer(const std::string& AChemin, const String& ASddl,
                              SECURITY_INFORMATION AParties = kToutesInformationsSecurite) {
        TDescripteurSddl d;
        EXPECT_TRUE(LireSddl(ASddl, d)) << EnUtf8(ASddl);
        return AppliquerDescripteurAuFichier(DeUtf8(AChemin), d, AParties);
    }

    std::string dossier_;
};

TEST_F(SddlFichiers, LaDaclDonneLesDroitsDuFichierEtDuDossier) {
    struct Cas {
        bool Dossier;
        mode_t Avant;
        const char16_t* Sddl;
        mode_t Apres;
    };
    int n = 0;
    // Expected modes follow a few rules. A grant to Users also serves the owner, so FA gives 0660.
    // A denial wins even when it comes after the grant, so FA without FW gives 0440. Entries for
    // SY or a foreign group give no bits, and an empty DACL gives 0000. On a folder, the
    // inheritance flags OICI add the set-group-ID bit: 02770 with them, 0770 without.
    for (const Cas& c : {
             Cas{false, 0644, u"D:(A;;FA;;;BU)", 0660},
             Cas{false, 0606, u"D:(A;;FA;;;OW)(A;;FR;;;BU)", 0640},
             Cas{false, 0600, u"D:NO_ACCESS_CONTROL", 0660},
             // Every account is the suite's group: never the "other" class.
             Cas{false, 0600, u"D:(D;;GA;;;NU)(A;;GA;;;WD)", 0660},
             Cas{false, 0666, u"D:(A;;FA;;;BU)(D;;FW;;;BU)", 0440},
             Cas{false, 0755, u"D:(A;;FR;;;AU)", 0550}, // a file keeps its execute bits
             Cas{false, 0640, u"D:(A;;FA;;;SY)(A;;FA;;;S-1-22-2-4242)", 0000},
             Cas{false, 0600, u"D:", 0000},
             Cas{true, 0755, u"D:(A;OICI;FA;;;BU)", 02770},
             Cas{true, 02770, u"D:(A;;FA;;;BU)", 0770},
             Cas{true, 0700, u"D:(A;;FR;;;WD)(A;;FA;;;OW)", 0740},
             Cas{true, 0700, u"D:NO_ACCESS_CONTROL", 02770},
         }) {
        SCOPED_TRACE(EnUtf8(c.Sddl));
        const std::string nom = "e" + std::to_string(n++);
        const std::string chemin = c.Dossier ? Dossier(nom, c.Avant) : Fichier(nom, c.Avant);
        ASSERT_EQ(Appliquer(chemin, c.Sddl, DACL_SECURITY_INFORMATION), ERROR_SUCCESS);
        const struct stat s = Etat(chemin);
        EXPECT_EQ(s.st_mode & 07777, c.Apres);
        // Only the DACL part was asked for, so the owner and group must be unchanged.
        EXPECT_EQ(s.st_uid, geteuid());
        EXPECT_EQ(s.st_gid, getgid());
    }
}

TEST_F(SddlFichiers, LeGroupeBuEstLeGroupeDeLaSuite) {
    // Unset, the setting names the suite's group by its default name.
    EXPECT_EQ(u"vellary", NomGroupeSuite());
    // Where the default group does exist on the machine, its number is not known here, so only the
    // fallback to the process's group is checked.
    if (!GroupeSuiteExiste()) {
        EXPECT_EQ(GroupeSuite(), getgid());
    }
    setenv("KT_GROUPE_SUITE", "groupe-qui-n-existe-pas", 1);
    EXPECT_EQ(u"groupe-qui-n-existe-pas", NomGroupeSuite());
    EXPECT_FALSE(GroupeSuiteExiste());
    EXPECT_EQ(GroupeSuite(), getgid());

    struct group* g = getgrnam("nogroup");
    // Giving a file to a group the process does not belong to needs root, so the rest of the test
    // is skipped otherwise.
    if (g == nullptr || geteuid() != 0) GTEST_SKIP() << "no other group to give";
    setenv("KT_GROUPE_SUITE", "nogroup", 1);
    EXPECT_TRUE(GroupeSuiteExiste());
    ASSERT_EQ(GroupeSuite(), g->gr_gid);

    const std::string dossier = Dossier("partage", 0755);
    // G:BU moves the folder to the suite's group, and the OICI grant to Users then gives that
    // group its rights and sets the set-group-ID bit.
    ASSERT_EQ(Appliquer(dossier, u"G:BUD:(A;;FA;;;OW)(A;OICI;FA;;;BU)"), ERROR_SUCCESS);
    struct stat s = Etat(dossier);
    EXPECT_EQ(s.st_gid, g->gr_gid);
    EXPECT_EQ(s.st_mode & 07777, 02770u);

    // The file's group is not the suite's: a grant to Users gives it nothing.
    const std::string fichier = Fichier("autre", 0600);
    ASSERT_EQ(Appliquer(fichier, u"D:(A;;FA;;;OW)(A;;FA;;;BU)"), ERROR_SUCCESS);
    EXPECT_EQ(Etat(fichier).st_mode & 07777, 0600u);
    // With G:BU in the text the group changes too, so the same grant to Users now applies: 0600
    // becomes 0660.
    ASSERT_EQ(Appliquer(fichier, u"G:BUD:(A;;FA;;;OW)(A;;FA;;;BU)"), ERROR_SUCCESS);
    s = Etat(fichier);
    EXPECT_EQ(s.st_gid, g->gr_gid);
    EXPECT_EQ(s.st_mode & 07777, 0660u);
}

TEST_F(SddlFichiers, LeProprietaireNeChangeQueSIlLeFaut) {
    const std::string fichier = Fichier("f", 0600);
    ASSERT_EQ(Appliquer(fichier, u"O:" + Moi() + u"G:BU"), ERROR_SUCCESS);
    EXPECT_EQ(Etat(fichier).st_uid, geteuid());
    EXPECT_EQ(Etat(fichier).st_mode & 07777, 0600u); // no DACL: the mode stays
    // WD stands for everyone, not for one Unix account or group, so it can be neither owner nor
    // group; each role has its own error.
    EXPECT_EQ(Appliquer(fichier, u"O:WD"), ERROR_INVALID_OWNER);
    EXPECT_EQ(Appliquer(fichier, u"G:WD"), ERROR_INVALID_PRIMARY_GROUP);

    if (geteuid() == 0) {
        ASSERT_EQ(Appliquer(fichier, u"O:S-1-22-1-65534"), ERROR_SUCCESS);
        EXPECT_EQ(Etat(fichier).st_uid, 65534u);
        // Dropping root cannot be undone, so the rest runs only in a process of its own.
        if (essais::DansUnProcessusAPart()) return;
        // As an ordinary account, giving the file away is refused.
        ASSERT_EQ(::chmod(dossier_.c_str(), 0755), 0);
        // Both folders are opened to 0755 so that the ordinary account can still reach the file
        // through them.
        ASSERT_EQ(::chmod(essais::DossierEssai().c_str(), 0755), 0);
        // The group is changed first: once setuid has dropped root, the process could no longer do
        // it.
        ASSERT_EQ(::setgid(65534), 0);
        ASSERT_EQ(::setuid(65534), 0);
    }
    // The next user number is a different account, whichever one the test runs under.
    EXPECT_EQ(Appliquer(fichier, u"O:S-1-22-1-" + DeUtf8(std::to_string(geteuid() + 1))),
              ERROR_ACCESS_DENIED);
    // Naming the current owner again asks for no change, so it needs no privilege.
    EXPECT_EQ(Appliquer(fichier, u"O:" + Moi()), ERROR_SUCCESS);
}

TEST_F(SddlFichiers, LeDescripteurDUnFichierSeLitEtSEcrit) {
    const std::string fichier = Fichier("lu", 0640);
    PSECURITY_DESCRIPTOR d = nullptr;
    PACL dacl = nullptr;
    PSID groupe = nullptr;
    // groupe and dacl point into the descriptor d, so freeing d releases them too.
    ASSERT_EQ(GetNamedSecurityInfoW(DeUtf8(fichier).c_str(), SE_FILE_OBJECT,
                                    DACL_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION, nullptr,
                                    &groupe, &dacl, nullptr, &d),
              ERROR_SUCCESS);
    ASSERT_NE(dacl, nullptr);
    ASSERT_NE(groupe, nullptr);
    // In 0640 the owner's bits become FA and the group's become FR; the empty "other" class gives
    // no entry.
    EXPECT_EQ(TexteDe(d), u"G:BUD:(A;;FA;;;" + Moi() + u")(A;;FR;;;BU)");
    LocalFree(d);

    const std::string dossier = Dossier("d", 02751);
    ASSERT_EQ(GetNamedSecurityInfoW(DeUtf8(dossier).c_str(), SE_FILE_OBJECT,
                                    DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                                    &d),
              ERROR_SUCCESS);
    // Mode 02751 gives three entries: the owner's rwx as FA, the group's r-x as 0x1200a9 (FR | FX)
    // with OICI for the set-group-ID bit, and the lone x of the others as FX for WD.
    EXPECT_EQ(TexteDe(d), u"D:(A;;FA;;;" + Moi() + u")(A;OICI;0x1200a9;;;BU)(A;;FX;;;WD)");

    // Written back, the "other" bits go (everyone is the suite's group).
    String chemin = DeUtf8(dossier);
    // The call takes a non-const name, which is why it gets the data of a modifiable string.
    ASSERT_EQ(SetNamedSecurityInfoW(chemin.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                    nullptr, nullptr, dacl, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(Etat(dossier).st_mode & 07777, 02750u);
    // A null DACL is no access control.
    ASSERT_EQ(SetNamedSecurityInfoW(chemin.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                    nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(Etat(dossier).st_mode & 07777, 02770u);
    // Only now may d be freed: dacl pointed into it and was passed to the first
    // SetNamedSecurityInfoW above.
    LocalFree(d);

    String absent = DeUtf8(dossier_ + "/absent");
    EXPECT_EQ(GetNamedSecurityInfoW(absent.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                    nullptr, nullptr, &dacl, nullptr, &d),
              ERROR_FILE_NOT_FOUND);
    // The path does not exist either, yet the object type is the error reported.
    EXPECT_EQ(GetNamedSecurityInfoW(absent.c_str(), SE_UNKNOWN_OBJECT_TYPE,
                                    DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                                    &d),
              ERROR_INVALID_PARAMETER);
}

TEST(Sddl, LeModeDUnFichierCreeSousUnDescripteur) {
    struct Cas {
        const char16_t* Sddl;
        uint32_t Mode;
    };
    // A file starts from 0600 and is opened to the group only by a grant that reaches it: GR to
    // Users gives 0640, while SY alone adds nothing. Texts without a DACL, empty texts and
    // unreadable ones also give 0600. Case and spaces around NO_ACCESS_CONTROL do not matter.
    for (const Cas& c : {
             Cas{u"D:NO_ACCESS_CONTROL", 0660},
             Cas{u"d:no_access_control", 0660},
             Cas{u" D: NO_ACCESS_CONTROL ", 0660},
             Cas{u"D:(D;;GA;;;NU)(A;;GA;;;WD)", 0660},
             Cas{u"D:(A;;GA;;;SY)", 0600},
             Cas{u"D:P(A;;GA;;;SY)(A;;GR;;;BU)", 0640},
             Cas{u"O:BA", 0600},
             Cas{u"", 0600},
             Cas{u"n'importe quoi", 0600},
         }) {
        EXPECT_EQ(ModeFichierDepuisSddl(c.Sddl), c.Mode) << EnUtf8(c.Sddl);
        EXPECT_EQ(ModeDepuisSddl(c.Sddl), c.Mode) << EnUtf8(c.Sddl);
        // The same mode from the descriptor the text converts to.
        PSECURITY_DESCRIPTOR binaire = nullptr;
        ULONG taille = 0;
        // The empty and the unreadable text have no binary form, so only the two text functions
        // are checked for them.
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(c.Sddl, SDDL_REVISION_1, &binaire,
                                                                  &taille))
            continue;
        TDescripteurSddl modele;
        EXPECT_TRUE(LireDescripteur(binaire, taille, modele)) << EnUtf8(c.Sddl);
        EXPECT_EQ(ModeDepuisDescripteur(modele), c.Mode) << EnUtf8(c.Sddl);
        LocalFree(binaire);
    }
    // And from the absolute descriptor of a null DACL.
    SECURITY_DESCRIPTOR absolu;
    ASSERT_TRUE(InitializeSecurityDescriptor(&absolu, SECURITY_DESCRIPTOR_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&absolu, 1, nullptr, 0));
    TDescripteurSddl modele;
    // The size passed is that of the structure alone, which is enough here because a null DACL has
    // no data elsewhere.
    ASSERT_TRUE(LireDescripteur(&absolu, sizeof absolu, modele));
    EXPECT_EQ(ModeDepuisDescripteur(modele), 0660u);
}

// A descriptor whose size is known is read only inside it.
TEST(Sddl, UnDescripteurTronqueEstRefuse) {
    const String texte = u"O:BAG:BUD:P(A;;GA;;;SY)(A;;GR;;;BU)S:(AU;FA;GA;;;WD)";
    TDescripteurSddl modele;
    ASSERT_TRUE(LireSddl(texte, modele));
    const std::vector<uint8_t> complet = DescripteurAutoRelatif(modele);
    // The exact size is accepted and the model read back writes the original text, so the refusals
    // below come from the missing bytes alone.
    ASSERT_TRUE(LireDescripteur(complet.data(), complet.size(), modele));
    EXPECT_EQ(EcrireSddl(modele), texte);
    // Tries each shorter length from 0 up, so a cut inside the header, a SID or either ACL is
    // covered.
    for (size_t taille = 0; taille < complet.size(); ++taille) {
        SetLastError(0);
        EXPECT_FALSE(LireDescripteur(complet.data(), taille, modele)) << taille;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_SECURITY_DESCR) << taille;
    }
    SECURITY_DESCRIPTOR absolu;
    ASSERT_TRUE(InitializeSecurityDescriptor(&absolu, SECURITY_DESCRIPTOR_REVISION));
    // The absolute form has the same bound: one byte less than the structure is refused.
    EXPECT_FALSE(LireDescripteur(&absolu, sizeof absolu - 1, modele));
}

} // namespace

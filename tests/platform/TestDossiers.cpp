/*
 * Creates, checks and opens folder paths under the test folder, then reads back what happened:
 * rights through stat, presence through std::filesystem, and the reason for a refusal through the
 * thread's last error. The cases cover rights under a umask, things that block a path,
 * simultaneous creation, descent that stops at links, and paths whose ancestors another account
 * could have prepared. Two more pin the file names derived from arbitrary text. Each test takes
 * names of its own under Racine(). Two depend on the account: one is skipped as root, the other
 * runs only as root.
 */
#include "platform/rtl/Dossiers.h"

#include "platform/rtl/ErreursSysteme.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace plateforme;

namespace {

std::string Racine() {
    return essais::DossierEssai() + "/dossiers";
}

// Keeps the setuid, setgid and sticky bits along with the nine rights, so 02770 does not pass for
// 0770. stat follows links: the path of a link gives its target's rights.
uint32_t Droits(const std::string& AChemin) {
    struct stat infos {};
    EXPECT_EQ(0, ::stat(AChemin.c_str(), &infos)) << AChemin;
    return infos.st_mode & 07777;
}

// Sets the umask for the test's duration.
class Masque {
public:
    // umask returns the mask it replaces, the only way to read it, and that value is what the
    // destructor puts back.
    explicit Masque(mode_t AMasque) : ancien_(::umask(AMasque)) {}
    // Runs even when an ASSERT leaves the test midway. The umask belongs to the whole process, so
    // a mask left behind would change the rights of whatever later tests create.
    ~Masque() { ::umask(ancien_); }

private:
    mode_t ancien_;
};

} // namespace

TEST(Dossiers, LesDroitsDemandesResistentAuMasque) {
    // droits is asked for the last folder of the path, droitsParents for the missing ones above
    // it. With a/b/c, c gets the first, a and b the second.
    struct Cas {
        mode_t masque;
        uint32_t droits, droitsParents;
        uint32_t attendus, attendusParents;
    };
    // Explicit rights must come out exactly: mkdir alone with 0770 under 077 would leave 0700.
    // kDroitsDossierSelonMasque gives way to the umask instead, 0777 less 027 being 0750 and 0777
    // less 077 being 0700.
    const Cas cas[] = {
        {077, 0770, 0755, 0770, 0755}, // a shared folder keeps its group's rights
        {022, 0700, 0700, 0700, 0700},
        {027, kDroitsDossierSelonMasque, kDroitsDossierSelonMasque, 0750, 0750},
        {077, 0770, kDroitsDossierSelonMasque, 0770, 0700},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(n);
        // A new base for each case, since rights are given only to folders the call makes; one
        // left by an earlier case would keep its old rights.
        const std::string base = Racine() + "/" + std::to_string(n++);
        Masque masque(c.masque);
        ASSERT_TRUE(CreerDossiers(DeUtf8(base + "/a/b/c"), c.droits, c.droitsParents));
        EXPECT_EQ(c.attendus, Droits(base + "/a/b/c"));
        EXPECT_EQ(c.attendusParents, Droits(base + "/a/b"));
        EXPECT_EQ(c.attendusParents, Droits(base + "/a"));
    }
}

TEST(Dossiers, UnDossierPresentResteTelQuel) {
    const std::string dossier = Racine() + "/present";
    ASSERT_TRUE(CreerDossiers(DeUtf8(dossier), 0700));
    // Success here means "the folder is there", not "it has these rights": the 0770 is ignored and
    // the folder stays at 0700.
    EXPECT_TRUE(CreerDossiers(DeUtf8(dossier), 0770));
    EXPECT_EQ(0700u, Droits(dossier));
    // A final delimiter and a link to a folder name the folder too.
    EXPECT_TRUE(CreerDossiers(DeUtf8(dossier + "//")));
    // A link in the middle of the path is followed by CreerDossiers, so "sous" appears in the real
    // folder. OuvrirDossierSansLien and CreerDossiersVerifies refuse the same thing below.
    ASSERT_EQ(0, ::symlink(dossier.c_str(), (Racine() + "/lien-dossier").c_str()));
    EXPECT_TRUE(CreerDossiers(DeUtf8(Racine() + "/lien-dossier/sous"), 0750));
    EXPECT_EQ(0750u, Droits(dossier + "/sous"));
}

TEST(Dossiers, CeQuiNEstPasUnDossierBarreLeChemin) {
    ASSERT_TRUE(CreerDossiers(DeUtf8(Racine())));
    const std::string fichier = Racine() + "/fichier";
    std::ofstream(fichier) << "contenu";
    ASSERT_EQ(0, ::symlink(fichier.c_str(), (Racine() + "/lien").c_str()));
    // The file stands in turn as the last part and as a parent, first directly and then through a
    // link. All four give the same code.
    for (const std::string& chemin :
         {fichier, fichier + "/sous", Racine() + "/lien", Racine() + "/lien/sous"}) {
        SCOPED_TRACE(chemin);
        // Clears the code left by the previous path, which would otherwise satisfy the check even
        // if this call set nothing.
        SetLastError(0);
        EXPECT_FALSE(CreerDossiers(DeUtf8(chemin), 0700));
        EXPECT_EQ(ERROR_PATH_NOT_FOUND, GetLastError());
    }
    EXPECT_FALSE(CreerDossiers(u""));
    EXPECT_EQ(ERROR_PATH_NOT_FOUND, GetLastError());
    // The file that blocked the path must survive: "contenu" is 7 bytes.
    EXPECT_TRUE(fs::is_regular_file(fichier));
    EXPECT_EQ(7u, fs::file_size(fichier));
}

TEST(Dossiers, UnRefusDuSystemeDonneSaRaison) {
    // Root is not held back by permission bits, so the closed folder would refuse nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root écrit partout";
    const std::string ferme = Racine() + "/ferme";
    // 0500 lets the owner list and enter the folder but not add to it. Creation therefore fails at
    // "a", the first missing part, and leaves nothing behind.
    ASSERT_TRUE(CreerDossiers(DeUtf8(ferme), 0500));
    EXPECT_FALSE(CreerDossiers(DeUtf8(ferme + "/a/b")));
    EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
    EXPECT_FALSE(fs::exists(ferme + "/a"));
}

TEST(Dossiers, DesCreationsSimultaneesReussissentToutes) {
    const std::string dossier = Racine() + "/concurrents/a/b/c/d";
    std::atomic<bool> depart{false};
    std::atomic<int> reussies{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            // The threads wait here so that they start together and compete for the same missing
            // parts. One that finds a part just made by another must carry on and succeed.
            while (!depart.load())
                std::this_thread::yield();
            if (CreerDossiers(DeUtf8(dossier), 0700, 0700)) ++reussies;
        });
    depart = true;
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(8, reussies.load());
    EXPECT_TRUE(fs::is_directory(dossier));
}

TEST(Dossiers, DescenteSansSuivreDeLien) {
    // dehors lies outside base and is reachable from it only through the link. It must still be
    // empty at the end, which shows that no refused descent created anything there.
    const std::string base = Racine() + "/descente", dehors = Racine() + "/dehors-descente";
    fs::create_directories(dehors);
    ASSERT_TRUE(CreerDossiers(DeUtf8(base)));
    ASSERT_EQ(0, ::symlink(dehors.c_str(), (base + "/lien").c_str()));
    std::ofstream(base + "/fichier") << "x";
    // Creation is on and new parts get 0750. The descriptor is the caller's to close, which is
    // done at once because only success, the link flag and the last error are examined.
    const auto descendre = [&](std::vector<String> AParties, bool& ALien) {
        SetLastError(0);
        const int fd = OuvrirDossierSansLien(DeUtf8(base), AParties, true, ALien, 0750);
        if (fd >= 0) ::close(fd);
        return fd >= 0;
    };
    // Starts at true so that the false expected after a successful descent can only have been
    // written by the call.
    bool lien = true;
    ASSERT_TRUE(descendre({u"a", u"b"}, lien));
    EXPECT_FALSE(lien);
    EXPECT_EQ(0750u, Droits(base + "/a/b")) << "the parts made get the rights asked";
    // A link is reported through the flag, so Code is compared only in the rows where Lien is
    // false. Each part must be one plain name: "..", "a/b" and "" are refused as names, and the
    // ".." row never gets as far as reporting its link.
    struct {
        std::vector<String> Parties;
        bool Lien;
        uint32_t Code;
    } const kRefus[] = {
        {{u"lien"}, true, 0},
        {{u"a", u"..", u"lien"}, false, ERROR_INVALID_NAME},
        {{u"a/b"}, false, ERROR_INVALID_NAME},
        {{u""}, false, ERROR_INVALID_NAME},
        {{u"fichier", u"sous"}, false, ERROR_PATH_NOT_FOUND},
    };
    for (const auto& r : kRefus) {
        SCOPED_TRACE(EnUtf8(r.Parties.back()));
        EXPECT_FALSE(descendre(r.Parties, lien));
        EXPECT_EQ(r.Lien, lien);
        if (!r.Lien) {
            EXPECT_EQ(r.Code, GetLastError());
        }
    }
    EXPECT_TRUE(fs::is_empty(dehors));
    // The base itself is the caller's: a link there is followed.
    ASSERT_EQ(0, ::symlink(base.c_str(), (Racine() + "/base-lien").c_str()));
    // Creation is off here; "a" exists since the first descent.
    const int fd = OuvrirDossierSansLien(DeUtf8(Racine() + "/base-lien"), {u"a"}, false, lien);
    EXPECT_GE(fd, 0);
    if (fd >= 0) ::close(fd);
}

TEST(Dossiers, NomsSurs) {
    // gardes lists characters left as they are besides letters, digits, "_" and "-".
    struct Cas {
        std::string texte;
        size_t longueurMax;
        std::string gardes;
        std::string attendu;
    };
    // An escaped byte becomes "%" and two upper-case hex digits, so "é", two bytes in UTF-8, gives
    // two escapes. A leading dot is escaped even when kept, so no result is "." or "..". A cut
    // name ends in "~" and 32 hex digits, 33 characters: limit 40 leaves 40 - 33 = 7 for the
    // prefix, while limit 10 leaves none and the result is still 33 long.
    const Cas cas[] = {
        {"Abc_-09", 120, "", "Abc_-09"},
        {"a b/c\\d.e~f%g", 120, "", "a%20b%2Fc%5Cd%2Ee%7Ef%25g"},
        {"a.b", 120, ".", "a.b"},
        // The separator, the escape and the cut mark are never kept.
        {"a/b~c%d", 120, "/~%", "a%2Fb%7Ec%25d"},
        {".", 120, ".", "%2E"},
        {"..", 120, ".", "%2E."},
        {"\xC3\xA9", 120, "", "%C3%A9"},
        // The form of the named mutexes' lock files: other processes of the same version
        // find them by this name.
        {std::string(300, 'a'), 120, "",
         std::string(60, 'a') + "~9835FA6BF4E20A9B9EA812506302E989"},
        {std::string(300, 'a'), 40, "", std::string(7, 'a') + "~9835FA6BF4E20A9B9EA812506302E989"},
        {std::string(300, 'a'), 10, "", "~9835FA6BF4E20A9B9EA812506302E989"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte.substr(0, 20));
        EXPECT_EQ(c.attendu, NomFichierSur(c.texte, c.longueurMax, c.gardes));
    }
}

// The first two texts differ only in their last character, beyond the kept prefix, so only the
// digest can separate them. The limits start at 33, the length of the mark and digest alone. A cut
// name passed in again has its "~" escaped to "%7E", hence the inequality at 1000. In the last
// check 100 and 101 spaces escape to 300 and 303 characters, both well over 80.
TEST(Dossiers, UnNomLongEstCoupeDansSaLimiteEtResteDistinct) {
    const std::string long1(200, 'x');
    const std::string long2 = std::string(199, 'x') + "y";
    for (size_t limite : {33u, 50u, 66u, 74u, 120u}) {
        SCOPED_TRACE(limite);
        const std::string a = NomFichierSur(long1, limite);
        EXPECT_LE(a.size(), limite);
        EXPECT_EQ(a, NomFichierSur(long1, limite));
        EXPECT_NE(a, NomFichierSur(long2, limite));
        // The cut form of one text is never the uncut form of another.
        EXPECT_NE(a, NomFichierSur(a, 1000));
    }
    // Texts whose escaped forms share the kept prefix differ by their digest.
    EXPECT_NE(NomFichierSur(std::string(100, ' '), 80), NomFichierSur(std::string(101, ' '), 80));
}

namespace {

// The accounts a test admits as owners besides this one and root.
uid_t gAdmis = 0;
// Reads gAdmis at each call, so a test sets that first; at its initial 0 it admits only root.
bool Admis(uint32_t AUid) {
    return AUid == gAdmis;
}

} // namespace

TEST(Dossiers, UnCheminVerifieRefuseCeQuUnAutreCompteAPuPreparer) {
    const std::string base = Racine() + "/verifies";
    ASSERT_TRUE(CreerDossiers(DeUtf8(base), 0700));
    // chmod sets the exact rights whatever the umask, but on the last folder of the path only;
    // parents made on the way keep default rights until a call names them.
    const auto dossier = [&](const std::string& ARelatif, mode_t ADroits) {
        const std::string chemin = base + "/" + ARelatif;
        fs::create_directories(chemin);
        EXPECT_EQ(0, ::chmod(chemin.c_str(), ADroits)) << chemin;
        return chemin;
    };
    const std::string vrai = dossier("vrai", 0700);
    ASSERT_EQ(0, ::symlink(vrai.c_str(), (base + "/lien").c_str()));
    // The child is made first, then a second call widens the parent, which create_directories
    // leaves in place.
    dossier("ouvert/sous", 0700);
    dossier("ouvert", 0777);
    dossier("collant/present", 0700);
    dossier("collant", 01777);
    // On Linux a folder made inside a setgid folder inherits that bit. The exact 0700 and 0750
    // expected further down therefore require the inherited bit to be gone.
    dossier("groupe", 02770);
    // creer chooses between creating and only checking. An empty refuse means the message is not
    // compared.
    struct Cas {
        std::string chemin;
        bool creer;
        uint32_t code;      // 0: accepted
        std::string refuse; // the folder the text names
        const char* raison;
    };
    const Cas cas[] = {
        {base + "/lien/a", true, ERROR_ACCESS_DENIED, base + "/lien", "est un lien symbolique."},
        {base + "/lien", false, ERROR_ACCESS_DENIED, base + "/lien", "est un lien symbolique."},
        {base + "/ouvert/sous", false, ERROR_ACCESS_DENIED, base + "/ouvert",
         "est modifiable par tous les comptes."},
        // A sticky folder everyone writes into passes as an ancestor, never to create into.
        {base + "/collant/present/a", true, 0, "", ""},
        {base + "/collant/nouveau", true, ERROR_ACCESS_DENIED, base + "/collant",
         "est modifiable par tous les comptes : rien n'y est créé."},
        {base + "/collant", false, ERROR_ACCESS_DENIED, base + "/collant",
         "est modifiable par tous les comptes."},
        {base + "/groupe/a/b", true, 0, "", ""},
        {base + "/absent/a", false, ERROR_PATH_NOT_FOUND, "", ""},
        {"relatif/a", true, ERROR_BAD_PATHNAME, "", ""},
        {base + "/vrai/../lien/a", true, ERROR_BAD_PATHNAME, "", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chemin);
        const String chemin = DeUtf8(c.chemin);
        const bool ok =
            c.creer ? CreerDossiersVerifies(chemin, 0700, 0750) : VerifierDossiers(chemin);
        EXPECT_EQ(c.code == 0, ok);
        if (c.code != 0) {
            EXPECT_EQ(c.code, GetLastError());
        }
        if (!c.refuse.empty()) {
            // The text names the folder at fault, not the path asked for: for ouvert/sous it is
            // ouvert.
            EXPECT_EQ(u"Accès refusé : le dossier « " + DeUtf8(c.refuse) + u" » " +
                          DeUtf8(c.raison),
                      MessageDerniereErreur());
        }
    }
    // Nothing was made through the link nor in the folder open to all.
    EXPECT_FALSE(fs::exists(vrai + "/a"));
    EXPECT_FALSE(fs::exists(base + "/collant/nouveau"));
    // The folders made have exactly their rights, the parents theirs.
    EXPECT_EQ(0700u, Droits(base + "/groupe/a/b"));
    EXPECT_EQ(0750u, Droits(base + "/groupe/a"));
}

TEST(Dossiers, UnCheminVerifieAdmetLesComptesDemandesJusquASaLimite) {
    if (::geteuid() != 0) GTEST_SKIP() << "donner un dossier à un autre compte demande root";
    const std::string base = Racine() + "/admis";
    ASSERT_TRUE(CreerDossiers(DeUtf8(base + "/partage/prive"), 0700));
    // Only the parent changes hands; prive still belongs to root, so the refusal that follows
    // comes from partage alone.
    ASSERT_EQ(0, ::chown((base + "/partage").c_str(), 65534, 65534));
    const String partage = DeUtf8(base + "/partage");
    const String prive = DeUtf8(base + "/partage/prive");
    gAdmis = 65534;
    EXPECT_FALSE(VerifierDossiers(prive));
    EXPECT_EQ(u"Accès refusé : le dossier « " + partage +
                  u" » appartient à un autre compte (uid 65534).",
              MessageDerniereErreur());
    EXPECT_TRUE(VerifierDossiers(prive, Admis));
    // The limit is itself included: partage belongs to the admitted account and still passes when
    // it is the limit.
    EXPECT_TRUE(VerifierDossiers(prive, Admis, partage));
    // Below the limit only this account and root own a folder.
    ASSERT_EQ(0, ::chown(EnUtf8(prive).c_str(), 65534, 65534));
    EXPECT_TRUE(VerifierDossiers(prive, Admis));
    EXPECT_FALSE(VerifierDossiers(prive, Admis, partage));
    // The check comes before any creation, so "a" must not appear.
    EXPECT_FALSE(CreerDossiersVerifies(prive + u"/a", 0700, 0700, Admis, partage));
    EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
    EXPECT_FALSE(fs::exists(EnUtf8(prive) + "/a"));
}

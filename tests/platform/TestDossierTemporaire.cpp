// The user's private temporary folder: made 0700 below $TMPDIR, narrowed when found wider,
// refused when a link stands at its name; the files written into it for another program.

#include "platform/system/DossierTemporaire.h"

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/InfosFichier.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace plateforme;

namespace {

// TMPDIR for one test, given back afterwards.
class DossierTemporaire : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* v = std::getenv("TMPDIR")) FAncien = v;
        FBase = essais::DossierEssai() + "/temporaire-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(FBase);
        ::chmod(FBase.c_str(), 0755);
        setenv("TMPDIR", (FBase + "/").c_str(), 1);
        FAttendu = FBase + "/vellary-" + std::to_string(UtilisateurCourant());
    }
    void TearDown() override {
        if (FAncien)
            setenv("TMPDIR", FAncien->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    static uint32_t Droits(const std::string& AChemin) {
        struct stat e {};
        EXPECT_EQ(0, ::lstat(AChemin.c_str(), &e));
        return e.st_mode & 07777;
    }
    std::optional<std::string> FAncien;
    std::string FBase;
    std::string FAttendu;
};

TEST_F(DossierTemporaire, FaitPourLeCompteSeul) {
    ::umask(022);
    EXPECT_EQ(DeUtf8(FAttendu + "/"), DossierTemporairePrive());
    EXPECT_EQ(0700u, Droits(FAttendu));
    // Found again as it is.
    EXPECT_EQ(DeUtf8(FAttendu + "/"), DossierTemporairePrive());
}

TEST_F(DossierTemporaire, UnDossierTropOuvertEstRestreint) {
    fs::create_directory(FAttendu);
    ::chmod(FAttendu.c_str(), 0755);
    EXPECT_EQ(DeUtf8(FAttendu + "/"), DossierTemporairePrive());
    EXPECT_EQ(0700u, Droits(FAttendu));
}

TEST_F(DossierTemporaire, UnLienASaPlaceEstRefuse) {
    const std::string ailleurs = FBase + "/ailleurs";
    fs::create_directory(ailleurs);
    fs::create_directory_symlink(ailleurs, FAttendu);
    EXPECT_EQ(u"", DossierTemporairePrive());
    EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
}

// The system's temporary folder as /tmp is (sticky, everyone writes into it) takes the
// account's folder; one that everyone writes into without being sticky does not.
TEST_F(DossierTemporaire, SelonLesDroitsDuDossierDuSysteme) {
    struct TCas {
        const char* Nom;
        mode_t Droits;
        bool Admis;
    };
    for (const TCas& c : {TCas{"collant comme /tmp", 01777, true}, TCas{"du compte", 0755, true},
                          TCas{"ouvert à tous sans être collant", 0777, false}}) {
        SCOPED_TRACE(c.Nom);
        fs::remove_all(FAttendu);
        ::chmod(FBase.c_str(), c.Droits);
        const String dossier = DossierTemporairePrive();
        if (c.Admis) {
            EXPECT_EQ(DeUtf8(FAttendu + "/"), dossier);
            EXPECT_EQ(0700u, Droits(FAttendu));
        } else {
            EXPECT_EQ(u"", dossier);
            EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
            EXPECT_FALSE(fs::exists(FAttendu));
        }
    }
    ::chmod(FBase.c_str(), 0755);
}

// A fresh file of the folder for each call, 0600 whatever the umask, holding the bytes; the
// name keeps only safe characters of the prefix and suffix, so it never leads elsewhere.
TEST_F(DossierTemporaire, FichierPriveNeufDansLeDossier) {
    ::umask(0);
    struct TCas {
        const char* Nom;
        String Prefixe, Suffixe;
        std::string Debut, Fin;
    };
    const TCas cas[] = {
        {"simple", u"Liste_1-", u".html", "Liste_1-", ".html"},
        {"chemin", u"../../etc/passwd", u".html", "______etc_passwd", ".html"},
        {"absolu", u"/tmp/x", u"/../y", "_tmp_x", "_.._y"},
        {"accents et blancs", u"Liste élèves\n", u".txt", "Liste__l_ves_", ".txt"},
        {"vides", String(), String(), "", ""},
    };
    const std::string contenu = std::string("<div>é</div>\r\n") + std::string(1, '\0') + "fin";
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const String chemin = EcrireFichierTemporairePrive(c.Prefixe, c.Suffixe, contenu);
        ASSERT_FALSE(chemin.empty());
        const fs::path p(EnUtf8(chemin));
        EXPECT_EQ(p.parent_path().string(), FAttendu);
        const std::string nom = p.filename().string();
        ASSERT_EQ(nom.size(), c.Debut.size() + 6 + c.Fin.size());
        EXPECT_EQ(nom.substr(0, c.Debut.size()), c.Debut);
        EXPECT_EQ(nom.substr(nom.size() - c.Fin.size()), c.Fin);
        EXPECT_EQ(0600u, Droits(p.string()));
        std::ifstream f(p, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), contenu);
        EXPECT_NE(EcrireFichierTemporairePrive(c.Prefixe, c.Suffixe, contenu), chemin);
    }
    ::umask(022);
}

// Without its folder no file is written anywhere else.
TEST_F(DossierTemporaire, FichierPriveSansDossierRefuse) {
    const std::string ailleurs = FBase + "/ailleurs";
    fs::create_directory(ailleurs);
    fs::create_directory_symlink(ailleurs, FAttendu);
    EXPECT_EQ(u"", EcrireFichierTemporairePrive(u"rapport", u".html", "x"));
    EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
    EXPECT_TRUE(fs::is_empty(ailleurs));
}

} // namespace

#include "foundation/text/KtFile.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;
using plateforme::DeUtf8;

namespace {

class KtFile_ : public ::testing::Test {
protected:
    void SetUp() override {
        dossier_ = fs::path(essais::DossierEssai()) / "ktfile" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dossier_);
        fs::create_directories(dossier_);
    }
    void TearDown() override {
        // Read-only folders left by a failure must not stop the cleaning of the test folder.
        std::error_code e;
        for (auto it = fs::recursive_directory_iterator(dossier_, e);
             it != fs::recursive_directory_iterator(); ++it)
            if (!it->is_symlink())
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, e);
    }

    static void Fichier(const fs::path& p, const std::string& contenu = "x") {
        std::ofstream(p) << contenu;
    }
    static String U(const fs::path& p) { return DeUtf8(p.string()); }

    fs::path dossier_;
};

} // namespace

TEST_F(KtFile_, CreerRepertoire) {
    EXPECT_FALSE(KtFile::CreerRepertoire(u""));
    EXPECT_TRUE(KtFile::CreerRepertoire(U(dossier_ / "a" / "b" / "c")));
    EXPECT_TRUE(fs::is_directory(dossier_ / "a" / "b" / "c"));
    EXPECT_TRUE(KtFile::CreerRepertoire(U(dossier_ / "a"))); // exists already
    Fichier(dossier_ / "fichier");
    EXPECT_FALSE(KtFile::CreerRepertoire(U(dossier_ / "fichier")));
    EXPECT_FALSE(KtFile::CreerRepertoire(U(dossier_ / "fichier" / "sous")));
}

TEST_F(KtFile_, SupprimerAvecContenu) {
    const fs::path racine = dossier_ / "racine";
    fs::create_directories(racine / ".cache" / "profond");
    Fichier(racine / "lecture-seule.txt");
    ::chmod((racine / "lecture-seule.txt").c_str(), 0444);
    Fichier(racine / ".cache" / "profond" / "f");
    Fichier(racine / "sans-extension");
    fs::create_directories(racine / "verrouille");
    Fichier(racine / "verrouille" / "f");
    ::chmod((racine / "verrouille").c_str(), 0555);
    // Links are removed as links: what they point at, outside, stays.
    const fs::path dehors = dossier_ / "dehors";
    fs::create_directories(dehors);
    Fichier(dehors / "garde.txt");
    fs::create_directory_symlink(dehors, racine / "lien-dossier");
    fs::create_symlink(dehors / "garde.txt", racine / "lien-fichier");
    fs::create_symlink(dossier_ / "inexistant", racine / "lien-casse");

    EXPECT_FALSE(KtFile::SupprimerRepertoire(U(racine), false)); // not empty
    EXPECT_TRUE(fs::exists(racine / "lecture-seule.txt"));

    EXPECT_TRUE(KtFile::SupprimerRepertoire(U(racine), true));
    EXPECT_FALSE(fs::exists(racine));
    EXPECT_TRUE(fs::exists(dehors / "garde.txt"));

    EXPECT_FALSE(KtFile::SupprimerRepertoire(U(racine), true)); // already gone
}

TEST_F(KtFile_, SupprimerSelonLeMasque) {
    Fichier(dossier_ / "a.tmp");
    Fichier(dossier_ / ".b.tmp");
    Fichier(dossier_ / "c.txt");
    fs::create_directories(dossier_ / "d.tmp" / "e");
    Fichier(dossier_ / "d.tmp" / "e" / "f.txt");
    EXPECT_TRUE(KtFile::SupprimerContenuRepertoire(U(dossier_), u"*.tmp"));
    EXPECT_FALSE(fs::exists(dossier_ / "a.tmp"));
    EXPECT_FALSE(fs::exists(dossier_ / ".b.tmp"));
    EXPECT_FALSE(fs::exists(dossier_ / "d.tmp"));
    EXPECT_TRUE(fs::exists(dossier_ / "c.txt"));
    EXPECT_TRUE(KtFile::SupprimerContenuRepertoire(U(dossier_ / "absent"), u"*.*"));
}

TEST_F(KtFile_, RepertoireAccessibleEnEcriture) {
    EXPECT_TRUE(KtFile::RepertoireAccessibleEnEcriture(U(dossier_)));
    EXPECT_TRUE(fs::is_empty(dossier_)); // the probe file is gone
    EXPECT_FALSE(KtFile::RepertoireAccessibleEnEcriture(U(dossier_ / "absent")));
    Fichier(dossier_ / "fichier");
    EXPECT_FALSE(KtFile::RepertoireAccessibleEnEcriture(U(dossier_ / "fichier")));
}

TEST_F(KtFile_, ExecuterShell) {
    const fs::path script = dossier_ / "programme.sh";
    {
        std::ofstream f(script);
        f << "#!/bin/sh\nprintf '%s|%s|%s' \"$1\" \"$2\" \"$(pwd)\" > sortie.tmp && mv sortie.tmp "
             "sortie.txt\n";
    }
    ::chmod(script.c_str(), 0755);
    const fs::path travail = dossier_ / "travail";
    fs::create_directories(travail);

    EXPECT_TRUE(ExecuterShell(U(script), u"", u"\"un deux\" trois", U(travail), true));
    const fs::path sortie = travail / "sortie.txt";
    ASSERT_TRUE(essais::AttendreQue([&] { return fs::exists(sortie); }));
    EXPECT_EQ(essais::LireFichier(sortie), "un deux|trois|" + fs::canonical(travail).string());

    EXPECT_FALSE(ExecuterShell(U(dossier_ / "absent"), u"open", u"", u"", true));
    EXPECT_FALSE(ExecuterShell(U(script), u"print", u"", u"", true));
    EXPECT_FALSE(ExecuterShell(U(script), u"explore", u"", u"", true)); // not a folder
}

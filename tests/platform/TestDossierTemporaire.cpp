// The user's private temporary folder: made 0700 below $TMPDIR, narrowed when found wider,
// refused when a link stands at its name.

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

} // namespace

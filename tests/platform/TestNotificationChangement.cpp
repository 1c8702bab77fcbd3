/*
 * Opens a change notice on a temporary folder, alters files with ordinary system and stream calls,
 * and checks whether the notice becomes signalled. Silence is checked with a zero delay and an
 * expected signal with a long one, so a passing run hardly waits. The tests cover what counts as a
 * last write or a name change, how a notice is cleared, which openings are refused with which
 * error, and what happens when the folder itself disappears.
 */
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/NotificationChangement.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace plateforme;

namespace {

// A watched folder holding the file, and a folder beside it.
class NotificationChangement : public ::testing::Test {
protected:
    // The file exists before any notice is opened, so its creation is never among the changes
    // seen. The test's name in the path keeps the tests' folders apart.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        racine_ = essais::DossierEssai() + "/notif-" + info->name();
        surveille_ = racine_ + "/surveille";
        autre_ = racine_ + "/autre";
        fichier_ = surveille_ + "/parametres.ini";
        std::filesystem::create_directories(surveille_);
        std::filesystem::create_directories(autre_);
        std::ofstream(fichier_) << "[general]\n";
    }
    // Also fine after a test that removed the watched folder itself.
    void TearDown() override { std::filesystem::remove_all(racine_); }

    std::unique_ptr<TNotificationChangement>
    Ouvrir(uint32_t filtre = FILE_NOTIFY_CHANGE_LAST_WRITE) {
        return TNotificationChangement::Ouvrir(DeUtf8(surveille_), false, filtre);
    }
    // WAIT_OBJECT_0 means signalled, the notice being the only object, at index 0; WAIT_TIMEOUT
    // means nothing came within the delay. A delay of 0 just reads the state.
    static uint32_t Etat(TNotificationChangement& n, uint32_t delai) {
        TObjetAttente* const objets[] = {&n};
        return AttendrePlusieurs(objets, delai);
    }

    std::string racine_, surveille_, autre_, fichier_;
};

// Generous: only a fault makes a wait last that long.
constexpr uint32_t kDelaiFaute = 10000;

} // namespace

TEST_F(NotificationChangement, DerniereEcritureSignaleeParChaqueFacon) {
    const struct {
        const char* Nom;
        std::function<void()> Action;
    } cas[] = {
        {"écriture", [&] { std::ofstream(fichier_, std::ios::app) << "cle=1\n"; }},
        {"troncature", [&] { ASSERT_EQ(0, truncate(fichier_.c_str(), 0)); }},
        {"touch", [&] { ASSERT_EQ(0, utimensat(AT_FDCWD, fichier_.c_str(), nullptr, 0)); }},
        {"remplacement par renommage",
         [&] {
             // The new content is written outside the watched folder, so only the rename can raise
             // the notice. Programs that save through a temporary file replace it this way.
             const std::string temporaire = autre_ + "/parametres.tmp";
             std::ofstream(temporaire) << "[general]\ncle=2\n";
             ASSERT_EQ(0, std::rename(temporaire.c_str(), fichier_.c_str()));
         }},
    };
    for (const auto& c : cas) {
        // A new notice for each case, or the signal of the case before would make this one pass.
        auto n = Ouvrir();
        ASSERT_NE(nullptr, n) << c.Nom;
        // Quiet before the action: the signal that follows is due to it.
        EXPECT_EQ(WAIT_TIMEOUT, Etat(*n, 0)) << c.Nom;
        c.Action();
        EXPECT_EQ(WAIT_OBJECT_0, Etat(*n, kDelaiFaute)) << c.Nom;
    }
}

TEST_F(NotificationChangement, RearmerEfface) {
    auto n = Ouvrir();
    ASSERT_NE(nullptr, n);
    // The temporary stream is closed at the end of the statement, so its events are all queued
    // before the notice is rearmed and none can arrive late.
    std::ofstream(fichier_, std::ios::app) << "a\n";
    ASSERT_EQ(WAIT_OBJECT_0, Etat(*n, kDelaiFaute));
    // Manual: waiting does not consume the notice.
    EXPECT_EQ(WAIT_OBJECT_0, Etat(*n, 0));
    // Rearming drops the pending notice but keeps the watch: the next write signals again.
    ASSERT_TRUE(n->Rearmer());
    EXPECT_EQ(WAIT_TIMEOUT, Etat(*n, 0));
    std::ofstream(fichier_, std::ios::app) << "b\n";
    EXPECT_EQ(WAIT_OBJECT_0, Etat(*n, kDelaiFaute));
}

TEST_F(NotificationChangement, AutreDossierIgnore) {
    // Both filters, so that the creation, the writes and the rename below would all count if they
    // happened in the watched folder.
    auto n = Ouvrir(FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_FILE_NAME);
    ASSERT_NE(nullptr, n);
    // inotify queues an event before the call that causes it returns.
    std::ofstream(autre_ + "/voisin.ini") << "x\n";
    std::ofstream(autre_ + "/voisin.ini", std::ios::app) << "y\n";
    ASSERT_EQ(0, rename((autre_ + "/voisin.ini").c_str(), (autre_ + "/voisin2.ini").c_str()));
    EXPECT_EQ(WAIT_TIMEOUT, Etat(*n, 0));
    // Reading the file changes nothing that the filter asks for.
    std::string contenu;
    std::ifstream(fichier_) >> contenu;
    EXPECT_EQ(WAIT_TIMEOUT, Etat(*n, 0));
}

TEST_F(NotificationChangement, FiltreDesNoms) {
    auto n = Ouvrir(FILE_NOTIFY_CHANGE_FILE_NAME);
    ASSERT_NE(nullptr, n);
    std::ofstream(fichier_, std::ios::app) << "contenu\n"; // not a name change
    EXPECT_EQ(WAIT_TIMEOUT, Etat(*n, 0));
    // Removing a file takes away a name, which this filter does report.
    ASSERT_EQ(0, unlink(fichier_.c_str()));
    EXPECT_EQ(WAIT_OBJECT_0, Etat(*n, kDelaiFaute));
}

TEST_F(NotificationChangement, OuvertureRefusee) {
    // A missing folder gives ERROR_FILE_NOT_FOUND, while a path that is a file or passes through
    // one gives ERROR_PATH_NOT_FOUND. An empty filter, an unaccepted filter bit and a request for
    // subfolders are refused even though the folder exists.
    const struct {
        std::string Dossier;
        bool SousDossiers;
        uint32_t Filtre;
        uint32_t Erreur;
    } cas[] = {
        {racine_ + "/absent", false, FILE_NOTIFY_CHANGE_LAST_WRITE, ERROR_FILE_NOT_FOUND},
        {fichier_ + "/dessous", false, FILE_NOTIFY_CHANGE_LAST_WRITE, ERROR_PATH_NOT_FOUND},
        {fichier_, false, FILE_NOTIFY_CHANGE_LAST_WRITE, ERROR_PATH_NOT_FOUND},
        {surveille_, false, 0, ERROR_INVALID_PARAMETER},
        {surveille_, false, 0x80, ERROR_INVALID_PARAMETER},
        {surveille_, true, FILE_NOTIFY_CHANGE_LAST_WRITE, ERROR_NOT_SUPPORTED},
    };
    for (const auto& c : cas) {
        // Neighbouring cases expect the same code, so one left over from the case before could
        // hide a missing SetLastError.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(nullptr,
                  TNotificationChangement::Ouvrir(DeUtf8(c.Dossier), c.SousDossiers, c.Filtre))
            << c.Dossier;
        EXPECT_EQ(c.Erreur, GetLastError()) << c.Dossier;
    }
}

TEST_F(NotificationChangement, DossierSupprime) {
    auto n = Ouvrir();
    ASSERT_NE(nullptr, n);
    std::filesystem::remove_all(surveille_);
    // The removal wakes the waiter even though the filter asks only for last writes; otherwise it
    // would wait on a folder that is gone.
    ASSERT_EQ(WAIT_OBJECT_0, Etat(*n, kDelaiFaute));
    // Nothing is left to watch: a failed rearm tells the caller to stop using this notice.
    EXPECT_FALSE(n->Rearmer());
    EXPECT_EQ(ERROR_PATH_NOT_FOUND, GetLastError());
}

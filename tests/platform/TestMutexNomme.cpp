/*
 * Exercises the named mutex between threads, between processes and on disk. Each mutex name maps
 * to a lock file, in a machine-wide folder for "Global\" names and in a per-session folder for
 * "Local\" ones. The first two tests follow ownership, within one process and then against a child
 * that gets killed. The last two look at the files themselves: how a name is encoded, which
 * permissions the file gets, and which folders are refused. The folders come from environment
 * variables, which the last test redirects for each case.
 */
#include "platform/system/MutexNomme.h"

#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Synchro.h"
#include "platform/system/Sddl.h"
#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace fs = std::filesystem;
using namespace plateforme;

namespace {

// The running test's name keeps its mutexes apart from those of other tests, and a child running
// the same test arrives at the same name without being told it.
String NomDuTest(const char* ASuffixe) {
    return u"Global\\" + DeUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
           DeUtf8(ASuffixe);
}

// A file with which the child signals its parent; both compute the same path from the test's name.
fs::path Repere(const char* ANom) {
    return fs::path(essais::DossierEssai()) /
           (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ANom);
}

} // namespace

TEST(MutexNomme, ReentrantPourSonThreadExclusifPourLesAutres) {
    // With false as the last argument the mutex is opened but not taken, so the release below is
    // refused.
    auto m = TMutexNomme::Ouvrir(NomDuTest(""), kSddlAccesTous, false);
    ASSERT_TRUE(m);
    auto autre = TMutexNomme::Ouvrir(NomDuTest(""), kSddlAccesTous, false);
    EXPECT_EQ(ERROR_ALREADY_EXISTS, GetLastError());
    EXPECT_FALSE(m->Liberer());
    EXPECT_EQ(ERROR_NOT_OWNER, GetLastError());

    ASSERT_EQ(WAIT_OBJECT_0, m->Attendre(0));
    // The count belongs to the mutex, not to the object: it is now 2, once through each.
    ASSERT_EQ(WAIT_OBJECT_0, autre->Attendre(0)); // same thread, through another object
    std::atomic<uint32_t> resultat{WAIT_FAILED};
    // A thread of its own is needed here, since this one already owns the mutex and would enter
    // again at once.
    std::thread([&] { resultat = m->Attendre(20); }).join();
    EXPECT_EQ(WAIT_TIMEOUT, resultat.load());

    // Released through the second object, the count goes from 2 to 1, which still shuts other
    // threads out.
    EXPECT_TRUE(autre->Liberer());
    std::thread([&] { resultat = m->Attendre(20); }).join();
    EXPECT_EQ(WAIT_TIMEOUT, resultat.load()); // still held once
    EXPECT_TRUE(m->Liberer());

    // pris tells that the thread holds the mutex; relacher lets it go, so the checks in between
    // run while it is surely held.
    std::atomic<bool> pris{false}, relacher{false};
    std::thread t([&] {
        pris = m->Attendre(INFINITE) == WAIT_OBJECT_0;
        while (!relacher)
            std::this_thread::yield();
        m->Liberer();
    });
    ASSERT_TRUE(essais::AttendreQue([&] { return pris.load(); }));
    EXPECT_FALSE(m->Liberer()); // owned by the other thread
    EXPECT_EQ(WAIT_TIMEOUT, m->Attendre(10));
    relacher = true;
    // Ends only when the other thread releases, so relacher has to be set first.
    EXPECT_EQ(WAIT_OBJECT_0, m->Attendre(INFINITE));
    t.join();
    EXPECT_TRUE(m->Liberer());
}

// The test body runs in both processes: the child takes the mutex and never releases it, the
// parent waits for it.
TEST(MutexNomme, AutreProcessusAttendPuisReprendApresSaMort) {
    const fs::path tenu = Repere("-tenu");
    if (essais::RoleEnfant() == "detenteur") {
        // true takes the mutex at the opening, without a separate wait.
        auto m = TMutexNomme::Ouvrir(NomDuTest(""), kSddlAccesTous, true);
        ASSERT_TRUE(m);
        // Created only once the mutex is held, so a parent that sees the file cannot win the mutex
        // by being early.
        std::ofstream(tenu) << "";
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1)); // killed by the test
    }
    essais::TProcessusEnfant enfant("detenteur");
    ASSERT_TRUE(essais::AttendreQue([&] { return fs::exists(tenu); }));
    auto m = TMutexNomme::Ouvrir(NomDuTest(""), kSddlAccesTous, false);
    ASSERT_TRUE(m);
    EXPECT_EQ(WAIT_TIMEOUT, m->Attendre(30));
    kill(enfant.Pid(), SIGKILL);
    enfant.Attendre();
    // SIGKILL runs no destructor in the child, so only the end of the process can free the mutex.
    // The next owner gets the ordinary WAIT_OBJECT_0.
    EXPECT_EQ(WAIT_OBJECT_0, m->Attendre(INFINITE));
    EXPECT_TRUE(m->Liberer());
}

TEST(MutexNomme, FichiersDeVerrou) {
    const String racine = DeUtf8(essais::DossierEssai()) + u"/machine/verrous/";
    // The prefix picks the folder and is dropped. In the rest, the backslash, the space and the
    // dot become %5C, %20 and %2E, the hyphen and the underscore stay, and é becomes its two UTF-8
    // bytes, %C3%A9.
    EXPECT_EQ(racine + u"A%5Cb%20c%2E-_%C3%A9.verrou", CheminFichierVerrou(u"Global\\A\\b c.-_é"));
    // Two names must not share a file, or unrelated mutexes would block each other.
    EXPECT_NE(CheminFichierVerrou(u"Global\\a_b"), CheminFichierVerrou(u"Global\\a b"));
    EXPECT_EQ(String(), CheminFichierVerrou(u"Global\\"));
    EXPECT_EQ(ERROR_INVALID_NAME, GetLastError());
    EXPECT_EQ(DeUtf8(essais::DossierEssai()) + u"/run/vellary/verrous/x.verrou",
              CheminFichierVerrou(u"Local\\x"));

    // Equal in length and different only in the last character: cutting the name short would not
    // be enough to tell them apart.
    const String long1 = u"Global\\" + String(300, u'a');
    const String long2 = u"Global\\" + String(299, u'a') + u"b";
    const String f1 = CheminFichierVerrou(long1);
    // Other processes of the same version open this very file.
    EXPECT_EQ(racine + u"Global%5C" + String(51, u'a') +
                  u"~8E645093621C0EE35D15B3AC4BD4191E.verrou",
              CheminFichierVerrou(u"Global\\Global\\" + String(300, u'a')));
    // The file name above keeps 60 characters of the encoded name, 9 for "Global%5C" and 51
    // letters, then a tilde and 32 hexadecimal digits. Only the first prefix was dropped. Linux
    // file systems commonly limit a file name to 255 bytes.
    EXPECT_LT(f1.size() - racine.size(), 200u);
    EXPECT_NE(f1, CheminFichierVerrou(long2));

    struct Cas {
        std::u16string_view sddl;
        fs::perms droits;
    };
    // Only the descriptor without access control opens the file to the group; an empty one or one
    // with an entry leaves it to the owner.
    for (const Cas& c : {Cas{u"D:NO_ACCESS_CONTROL", fs::perms(0660)}, Cas{u"", fs::perms(0600)},
                         Cas{u"D:(A;;GA;;;SY)", fs::perms(0600)}}) {
        // The descriptors' lengths, 19, 0 and 14, give each case a name of its own, hence a new
        // file whose permissions come from that case.
        const String nom = NomDuTest("-") + IntToStr(static_cast<int64_t>(c.sddl.size()));
        auto m = TMutexNomme::Ouvrir(nom, c.sddl, false);
        ASSERT_TRUE(m);
        EXPECT_EQ(ERROR_SUCCESS, GetLastError());
        EXPECT_EQ(c.droits,
                  fs::status(EnUtf8(CheminFichierVerrou(nom))).permissions() & fs::perms::all);
    }
    EXPECT_TRUE(TMutexNomme::Ouvrir(long1, kSddlAccesTous, true));
}

TEST(MutexNomme, LesDossiersDesVerrousSontVerifies) {
    const std::string essai = essais::DossierEssai();
    // The shared folder is the suite's group's; without a runtime folder a session's locks
    // lie in its account's home, never in a folder another account could make first.
    ASSERT_TRUE(TMutexNomme::Ouvrir(NomDuTest(""), kSddlAccesTous, false));
    struct stat infos {};
    ASSERT_EQ(0, lstat((essai + "/machine/verrous").c_str(), &infos));
    // The set-group-ID bit makes files created in the folder take its group, whichever account
    // creates them.
    EXPECT_EQ(02770u, infos.st_mode & 07777);
    EXPECT_EQ(GroupeSuite(), infos.st_gid);
    unsetenv("XDG_RUNTIME_DIR");
    const std::string session = essai + "/home/.cache/vellary/verrous";
    EXPECT_EQ(DeUtf8(session + "/x.verrou"), CheminFichierVerrou(u"Local\\x"));
    ASSERT_TRUE(TMutexNomme::Ouvrir(u"Local\\x", u"", true));
    EXPECT_TRUE(fs::is_regular_file(session + "/x.verrou"));

    // The link's target exists, so following it would work and leave a lock file in a folder that
    // the scan at the end visits.
    const auto lien = [](const std::string& ADossier) {
        fs::create_directories(ADossier + "-ailleurs");
        return symlink((ADossier + "-ailleurs").c_str(), ADossier.c_str());
    };
    // chmod is not subject to the umask, which would narrow the mode of a folder being created.
    const auto ouvert = [](const std::string& ADossier) {
        fs::create_directories(ADossier);
        return chmod(ADossier.c_str(), 0777);
    };
    const auto aAutrui = [](const std::string& ADossier) {
        fs::create_directories(ADossier);
        return chown(ADossier.c_str(), 65534, 65534);
    };
    struct Cas {
        String mutex;
        const char* refuse; // below the case's folder, which is machine root and holds "run"
        std::function<int(const std::string&)> preparer;
        bool racineSeulement;
    };
    const Cas cas[] = {
        {u"Global\\lien", "/verrous", lien, false},
        {u"Local\\ouvert", "/run/vellary", ouvert, false},
        {u"Global\\autre", "/verrous", aAutrui, true},
        {u"Local\\autre", "/run/vellary", aAutrui, true},
    };
    int numero = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(EnUtf8(c.mutex));
        if (c.racineSeulement && geteuid() != 0) continue; // giving a folder away needs root
        // A new root for each case: the bad folder must be in place before Ouvrir and must not
        // affect the next case.
        const std::string base = essai + "/imposteur-" + std::to_string(numero++);
        fs::create_directories(base + "/run");
        setenv("KT_RACINE_MACHINE", base.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (base + "/run").c_str(), 1);
        ASSERT_EQ(0, c.preparer(base + c.refuse));
        EXPECT_FALSE(TMutexNomme::Ouvrir(c.mutex, kSddlAccesTous, false));
        EXPECT_EQ(ERROR_ACCESS_DENIED, GetLastError());
        // Position 0: the message has to begin with this text, which names the very folder
        // refused.
        EXPECT_EQ(0u, MessageDerniereErreur().find(u"Accès refusé : le dossier « " +
                                                   DeUtf8(base + c.refuse) + u" » "))
            << EnUtf8(MessageDerniereErreur());
        // No lock file was made anywhere, not even through the link.
        for (const auto& entree : fs::recursive_directory_iterator(base))
            EXPECT_FALSE(entree.is_regular_file()) << entree.path();
    }
}

/*
 * Prepares a test process, runs its tests and cleans up afterwards. main sets the folders and the
 * environment first, then the screens, and only then starts GoogleTest and the modules, so that
 * these begin in the redirected environment. A second process is the same binary started with a
 * role and a filter on the current test: it takes the folder from the inherited environment
 * instead of making one, and leaves its removal to the process without a role.
 */
#include "tests/support/Essais.h"

#include "platform/system/ObjetsNommes.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace essais {

namespace {
std::string gDossier;
std::string gDossierMemoire;

void Definir(const char* nom, const std::string& valeur) {
    setenv(nom, valeur.c_str(), 1);
}

void PreparerEnvironnement() {
    if (const char* role = std::getenv("KT_ESSAI_ROLE"); role && *role) {
        // A child shares its parent's folders.
        gDossier = std::getenv("KT_ESSAI_DOSSIER") ? std::getenv("KT_ESSAI_DOSSIER") : "";
        plateforme::RemplacerDossierPersonnel(plateforme::DeUtf8(gDossier + "/home"));
        return;
    }
    std::string modele = std::filesystem::temp_directory_path() / "vellary-essai-XXXXXX";
    // mkdtemp writes the chosen name over the six X in place, so it needs a writable copy that
    // ends with a NUL.
    std::vector<char> tampon(modele.begin(), modele.end());
    tampon.push_back('\0');
    if (!mkdtemp(tampon.data())) {
        perror("mkdtemp");
        std::exit(2);
    }
    gDossier = tampon.data();
    // Mode 0700 keeps the folders to their owner, as the XDG rules ask of a runtime folder.
    for (const char* sous : {"machine", "run", "config", "state", "data", "cache", "home"})
        mkdir((gDossier + "/" + sous).c_str(), 0700);
    Definir("KT_ESSAI_DOSSIER", gDossier);
    Definir("KT_RACINE_MACHINE", gDossier + "/machine");
    Definir("XDG_RUNTIME_DIR", gDossier + "/run");
    Definir("XDG_CONFIG_HOME", gDossier + "/config");
    Definir("XDG_STATE_HOME", gDossier + "/state");
    Definir("XDG_DATA_HOME", gDossier + "/data");
    Definir("XDG_CACHE_HOME", gDossier + "/cache");
    Definir("HOME", gDossier + "/home");
    // The home the accounts database gives is the real one: the per-user objects that lie
    // below it without a runtime folder stay in the test's folder.
    plateforme::RemplacerDossierPersonnel(plateforme::DeUtf8(gDossier + "/home"));
    // Windows and loops of the class-library layer run without a display.
    Definir("QT_QPA_PLATFORM", "offscreen");
    // The suite's group is the test's own, whatever groups the machine has.
    if (const group* g = getgrgid(getgid()); g != nullptr) Definir("KT_GROUPE_SUITE", g->gr_name);
}

// Each test gets back the environment the one before it started with: tests that set or
// remove a variable leave nothing behind for the next one of the same process.
class TRestaurationEnvironnement : public ::testing::EmptyTestEventListener {
    std::vector<std::string> sauve_;
    void OnTestStart(const ::testing::TestInfo&) override {
        sauve_.clear();
        // Whole copies, not the pointers: setenv and clearenv in a test can replace or drop what
        // environ points to.
        for (char** e = environ; *e; ++e)
            sauve_.emplace_back(*e);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // Emptied first, so that a variable the test added goes away too; putting the saved ones
        // back would only undo changes and removals.
        clearenv();
        for (const std::string& v : sauve_) {
            // Only the first equals sign separates: "A=b=c" gives the name A and the value "b=c".
            const size_t egal = v.find('=');
            if (egal != std::string::npos)
                setenv(v.substr(0, egal).c_str(), v.c_str() + egal + 1, 1);
        }
    }
};
} // namespace

const std::string& DossierEssai() {
    return gDossier;
}

// The folder is chosen at the first call and kept for the later ones. An inherited path counts
// only in a process with a role; a main process makes its own folder even when the variable is
// already set.
const std::string& DossierEssaiEnMemoire() {
    if (!gDossierMemoire.empty()) return gDossierMemoire;
    if (const char* herite = std::getenv("KT_ESSAI_DOSSIER_MEMOIRE");
        herite && *herite && !RoleEnfant().empty()) {
        gDossierMemoire = herite;
        return gDossierMemoire;
    }
    char modele[] = "/dev/shm/vellary-essai-XXXXXX";
    gDossierMemoire = mkdtemp(modele) ? modele : gDossier;
    Definir("KT_ESSAI_DOSSIER_MEMOIRE", gDossierMemoire);
    return gDossierMemoire;
}

std::string RoleEnfant() {
    const char* role = std::getenv("KT_ESSAI_ROLE");
    return role ? role : "";
}

bool AttendreQue(const std::function<bool()>& condition, std::chrono::milliseconds delai) {
    const auto limite = std::chrono::steady_clock::now() + delai;
    for (;;) {
        if (condition()) return true;
        // One last look after the deadline, since the condition may have come true between the
        // check above and the reading of the clock. Even a delay of zero therefore tests it at
        // least once.
        if (std::chrono::steady_clock::now() >= limite) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Any role counts as being in the child, not just the one given here, so a test already running in
// a second process does not start a third.
bool DansUnProcessusAPart() {
    if (!RoleEnfant().empty()) return false;
    TProcessusEnfant enfant("a-part");
    EXPECT_EQ(0, enfant.Attendre()) << "le test a échoué dans son processus";
    return true;
}

TProcessusEnfant::TProcessusEnfant(const std::string& role) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filtre =
        std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    char exe[PATH_MAX];
    // readlink adds no final NUL: one byte of the buffer is kept for it, and it is written at the
    // length returned.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) throw std::runtime_error("readlink /proc/self/exe");
    exe[n] = '\0';

    std::vector<std::string> env;
    // The parent's own role is dropped, so the environment holds one KT_ESSAI_ROLE entry, the new
    // one.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("KT_ESSAI_ROLE=", 0) != 0) env.emplace_back(*e);
    env.push_back("KT_ESSAI_ROLE=" + role);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = exe;
    std::string brief = "--gtest_brief=1";
    char* argv[] = {arg0.data(), filtre.data(), brief.data(), nullptr};
    if (posix_spawn(&pid_, exe, nullptr, nullptr, argv, envp.data()) != 0)
        throw std::runtime_error("posix_spawn");
}

TProcessusEnfant::~TProcessusEnfant() {
    // A negative code means that nobody has waited for the child yet. It is then killed and waited
    // for, so that a test which leaves early leaves no process running and no zombie.
    if (pid_ > 0 && code_ < 0) {
        kill(pid_, SIGKILL);
        Attendre();
    }
}

int TProcessusEnfant::Attendre() {
    // A child can be reaped only once, so the code is kept and later calls give it again without
    // another waitpid.
    if (code_ >= 0) return code_;
    int statut = 0;
    while (waitpid(pid_, &statut, 0) < 0 && errno == EINTR) {
    }
    code_ = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
    return code_;
}

} // namespace essais

int main(int argc, char** argv) {
    essais::PreparerEnvironnement();
    essais::PreparerEcrans();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new essais::TRestaurationEnvironnement);
    plateforme::InitialiserModules(essais::ModulesDuBinaire());
    const int resultat = RUN_ALL_TESTS();
    // Done before the folders are removed, so the modules end while their files are still in
    // place.
    plateforme::FinaliserModules();
    if (essais::RoleEnfant().empty() && !std::getenv("KT_GARDER_DOSSIER_ESSAI")) {
        std::error_code ec;
        std::filesystem::remove_all(essais::DossierEssai(), ec);
        // When the memory folder is the test folder itself, it is already gone here, and
        // remove_all simply finds nothing to remove.
        if (!essais::gDossierMemoire.empty())
            std::filesystem::remove_all(essais::gDossierMemoire, ec);
    }
    return resultat;
}

/*
 * Runs the current test again in a child process attached to a private Xvfb server, and runs
 * outside programs while this process keeps answering Qt events. SousServeurX builds the server
 * object, publishes its display and authority file through environment variables, then starts the
 * child, where the same call gives false and lets the test body run. The server object holds a
 * process only once Xvfb has announced itself, and its destructor ends and reaps that process, so
 * it must outlive the child. Spawned programs take their argument arrays from Argv, and
 * AttendreFin turns their wait status into one number.
 */
#include "tests/support/ServeurXEssai.h"

#include "tests/support/Essais.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace essais {

namespace {

const char* const kRoleX = "serveur-x";

std::string Variable(const char* ANom) {
    const char* valeur = std::getenv(ANom);
    return valeur ? valeur : "";
}

// Reaps the process, retrying when a signal interrupts the wait. An exit with 3 gives 3, a death
// by SIGKILL (9) gives 128 + 9 = 137, and -1 means the wait itself failed.
int AttendreFin(pid_t APid) {
    int statut = 0;
    while (waitpid(APid, &statut, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
}

// The pointers lead into the caller's strings, so the vector must stay alive and unchanged until
// the spawn has returned. The closing null pointer is how the spawn finds the end of the list.
std::vector<char*> Argv(std::vector<std::string>& AArguments) {
    std::vector<char*> argv;
    for (std::string& a : AArguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

// A fresh cookie: only this test's processes may connect to its server.
std::string Cookie() {
    unsigned char octets[16] = {};
    std::ifstream alea("/dev/urandom", std::ios::binary);
    alea.read(reinterpret_cast<char*>(octets), sizeof octets);
    if (!alea) throw std::runtime_error("/dev/urandom");
    std::string hex;
    // Two hex digits and the terminating NUL: byte 10 becomes "0a", so the 16 bytes give 32
    // characters.
    char c[3];
    for (unsigned char o : octets) {
        std::snprintf(c, sizeof c, "%02x", o);
        hex += c;
    }
    return hex;
}

// The in-memory X server of one test, on a display number free when it starts.
class TServeurX {
public:
    TServeurX() {
        const std::string dossier = DossierEssai() + "/x";
        std::filesystem::create_directories(dossier);
        FAutorite = dossier + "/autorite";
        // xauth makes it, but says so when it is missing.
        std::ofstream(FAutorite, std::ios::app).close();
        const std::string cookie = Cookie();
        // Taking the start from the process id spreads out test programs that run at the same
        // time. Process 20005 starts at 305, then tries 312, 319 and so on.
        const int depart = 300 + static_cast<int>(getpid() % 20000);
        for (int essai = 0; essai < 50 && FPid <= 0; ++essai) {
            const int numero = depart + essai * 7;
            // A lock file rules a number out without the cost of a start, but uses up one of the
            // 50 tries. Its absence proves nothing for long: another server may take the number
            // first, which Demarrer handles by returning with FPid still -1.
            if (std::filesystem::exists("/tmp/.X" + std::to_string(numero) + "-lock")) continue;
            Demarrer(numero, cookie, dossier);
        }
        if (FPid <= 0) throw std::runtime_error("Xvfb ne démarre pas (voir " + dossier + ")");
    }
    ~TServeurX() {
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            AttendreFin(FPid);
        }
    }
    TServeurX(const TServeurX&) = delete;
    TServeurX& operator=(const TServeurX&) = delete;

    const std::string& Affichage() const { return FAffichage; }
    const std::string& Autorite() const { return FAutorite; }

private:
    // Stays -1 until a server is ready; the search loop and the destructor both rely on this.
    pid_t FPid = -1;
    std::string FAffichage;
    std::string FAutorite;

    // A server that does not announce itself is a plain return, and the caller tries the next
    // number. A tool that cannot be run throws instead, since no other number would help.
    void Demarrer(int ANumero, const std::string& ACookie, const std::string& ADossier) {
        const std::string affichage = ":" + std::to_string(ANumero);
        std::vector<std::string> xauth = {
            "xauth", "-q", "-f", FAutorite, "add", affichage, "MIT-MAGIC-COOKIE-1", ACookie};
        auto argvAuth = Argv(xauth);
        pid_t pid = -1;
        if (posix_spawnp(&pid, "xauth", nullptr, nullptr, argvAuth.data(), environ) != 0 ||
            AttendreFin(pid) != 0)
            throw std::runtime_error("xauth");

        // Xvfb writes its display number on fd 3 once it accepts clients.
        int tube[2];
        // Close-on-exec keeps the pipe's own descriptors out of spawned programs; the copy made on
        // descriptor 3 does not carry the flag, so Xvfb keeps that one.
        if (pipe2(tube, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, tube[1], 3);
        const std::string journal = ADossier + "/xvfb-" + std::to_string(ANumero) + ".log";
        posix_spawn_file_actions_addopen(&actions, 2, journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // One 1920x1080 screen at 96 DPI, as the tests' offscreen default; no TCP.
        std::vector<std::string> args = {
            "Xvfb",    affichage, "-displayfd",   "3",    "-auth", FAutorite, "-nolisten", "tcp",
            "-screen", "0",       "1920x1080x24", "-dpi", "96",    "-noreset"};
        auto argv = Argv(args);
        const int r = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's writing end closed, an Xvfb that dies early shows as end of file at
        // once; otherwise the loop below would sit out its 20 s wait.
        close(tube[1]);
        if (r != 0) {
            close(tube[0]);
            throw std::runtime_error("Xvfb introuvable (scripts/installer-paquets.sh)");
        }
        std::string lu;
        pollfd pf{tube[0], POLLIN, 0};
        char tampon[32];
        // The number may arrive in pieces, so only the newline counts as the announcement.
        while (lu.find('\n') == std::string::npos && poll(&pf, 1, 20000) > 0) {
            const ssize_t n = read(tube[0], tampon, sizeof tampon);
            if (n <= 0) break;
            lu.append(tampon, static_cast<size_t>(n));
        }
        close(tube[0]);
        if (lu.find('\n') == std::string::npos) {
            // Taken by another server meanwhile, or failed: the next number.
            kill(pid, SIGTERM);
            AttendreFin(pid);
            return;
        }
        FPid = pid;
        FAffichage = affichage;
    }
};

} // namespace

bool SurServeurX() {
    return Variable("KT_ESSAI_AFFICHAGE") == "xcb" && !Variable("DISPLAY").empty();
}

bool SousServeurX() {
    if (RoleEnfant() == kRoleX || SurServeurX()) return false;
    // A child started for another role must not start a server of its own: the failure is
    // recorded, and true makes the caller return before the test body.
    if (!RoleEnfant().empty()) {
        ADD_FAILURE() << "SousServeurX dans un processus enfant d'un autre rôle";
        return true;
    }
    TServeurX serveur;
    // The environment goes back to what it was when the test ends.
    setenv("DISPLAY", serveur.Affichage().c_str(), 1);
    setenv("XAUTHORITY", serveur.Autorite().c_str(), 1);
    setenv("KT_ESSAI_AFFICHAGE", "xcb", 1);
    // The X platform's D-Bus client keeps a buffer to the end: leaks are the offscreen runs'
    // concern. The keyboard library strndup()s buffers that are not NUL-terminated, which the
    // strict string checks take for overflows.
    const std::string asan = Variable("ASAN_OPTIONS");
    // Added after the existing options because the later setting wins: "verbosity=1" becomes
    // "verbosity=1:detect_leaks=0:strict_string_checks=0". The sanitizer reads them at start-up,
    // so they act on the child, not on this process.
    setenv("ASAN_OPTIONS",
           (asan + (asan.empty() ? "" : ":") + "detect_leaks=0:strict_string_checks=0").c_str(), 1);
    // Created after the variables are set, so that it can inherit them, and declared after the
    // server, so that it is destroyed first.
    TProcessusEnfant enfant(kRoleX);
    EXPECT_EQ(0, enfant.Attendre()) << "le test a échoué sur le serveur X " << serveur.Affichage();
    return true;
}

TSortieCommande ExecuterCommande(const std::vector<std::string>& AArguments) {
    TSortieCommande resultat;
    if (AArguments.empty()) return resultat;
    int tube[2];
    if (pipe2(tube, O_CLOEXEC) != 0) return resultat;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Argv needs strings it can point into as writable, hence a copy of the constant arguments.
    std::vector<std::string> args = AArguments;
    auto argv = Argv(args);
    pid_t pid = -1;
    const int r = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(tube[1]);
    if (r != 0) {
        close(tube[0]);
        return resultat;
    }
    // One deadline for the whole exchange, not for each read.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pollfd pf{tube[0], POLLIN, 0};
    char tampon[65536];
    for (;;) {
        // Without this turn of the event loop, a program asking for a clipboard this process owns
        // would wait for an answer until the deadline.
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
        if (std::chrono::steady_clock::now() > limite) {
            // What was read so far is kept, and the reaping below then gives 137 as the code.
            kill(pid, SIGKILL);
            break;
        }
        // A wait of 5 ms at most, so that events and the deadline get their turn even when the
        // program prints nothing.
        const int p = poll(&pf, 1, 5);
        if (p < 0 && errno == EINTR) continue;
        if (p < 0) break;
        if (p == 0) continue;
        const ssize_t n = read(tube[0], tampon, sizeof tampon);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        resultat.Sortie.append(tampon, static_cast<size_t>(n));
    }
    close(tube[0]);
    resultat.Code = AttendreFin(pid);
    return resultat;
}

} // namespace essais

#include "tests/support/ProcessusPair.h"

#include <cerrno>
#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace essais {

namespace {

constexpr auto KDelai = std::chrono::seconds(20);

} // namespace

TProcessusPair::TProcessusPair(const std::string& AProgramme,
                               const std::vector<std::string>& AArguments, bool AAvecErreurs) {
    int entree[2], sortie[2];
    if (pipe2(entree, O_CLOEXEC) != 0 || pipe2(sortie, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe2");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, entree[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sortie[1], STDOUT_FILENO);
    if (AAvecErreurs) posix_spawn_file_actions_adddup2(&actions, sortie[1], STDERR_FILENO);
    std::vector<std::string> args{AProgramme};
    args.insert(args.end(), AArguments.begin(), AArguments.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int r = posix_spawn(&FPid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(entree[0]);
    close(sortie[1]);
    FEntree = entree[1];
    FSortie = sortie[0];
    if (r != 0) {
        FPid = -1;
        throw std::runtime_error("posix_spawn");
    }
}

TProcessusPair::~TProcessusPair() {
    Arreter();
}

std::string TProcessusPair::LireLigne() {
    const auto echeance = std::chrono::steady_clock::now() + KDelai;
    for (;;) {
        if (const size_t fin = FLu.find('\n'); fin != std::string::npos) {
            std::string ligne = FLu.substr(0, fin);
            FLu.erase(0, fin + 1);
            return ligne;
        }
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
            echeance - std::chrono::steady_clock::now());
        if (reste.count() <= 0 || FSortie < 0) return {};
        pollfd p{FSortie, POLLIN, 0};
        const int n = poll(&p, 1, static_cast<int>(reste.count()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        char tampon[256];
        const ssize_t lu = read(FSortie, tampon, sizeof tampon);
        if (lu <= 0) return {};
        FLu.append(tampon, static_cast<size_t>(lu));
    }
}

bool TProcessusPair::Envoyer(const std::string& ALigne) {
    if (FEntree < 0) return false;
    const std::string l = ALigne + "\n";
    return write(FEntree, l.data(), l.size()) == static_cast<ssize_t>(l.size());
}

std::string TProcessusPair::Commander(const std::string& ALigne) {
    if (!Envoyer(ALigne)) return {};
    return LireLigne();
}

int TProcessusPair::AttendreFin(std::chrono::milliseconds ADelai) {
    if (FPid <= 0) return FCode;
    const auto echeance = std::chrono::steady_clock::now() + ADelai;
    int statut = 0;
    pid_t fini = 0;
    while ((fini = waitpid(FPid, &statut, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < echeance) {
        pollfd p{FSortie, POLLIN, 0};
        // Wakes when the peer writes or ends (its output closes), at worst every 10 ms.
        if (FSortie >= 0 && poll(&p, 1, 10) > 0) {
            char tampon[256];
            const ssize_t lu = read(FSortie, tampon, sizeof tampon);
            if (lu > 0) {
                FLu.append(tampon, static_cast<size_t>(lu));
            } else {
                close(FSortie);
                FSortie = -1;
                fini = waitpid(FPid, &statut, 0);
                break;
            }
        } else if (FSortie < 0) {
            poll(nullptr, 0, 10);
        }
    }
    if (fini <= 0) return -1;
    FCode = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
    FPid = -1;
    return FCode;
}

int TProcessusPair::Arreter() {
    if (FEntree >= 0) close(FEntree);
    FEntree = -1;
    if (FPid > 0 && AttendreFin(KDelai) < 0) {
        int statut = 0;
        kill(FPid, SIGKILL);
        waitpid(FPid, &statut, 0);
        FCode = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
        FPid = -1;
    }
    if (FSortie >= 0) close(FSortie);
    FSortie = -1;
    return FCode;
}

} // namespace essais

#pragma once
// The simulated server's process as the communication tests drive it (tests/peers/): started
// with its arguments, steered through its standard input, read line by line on its output.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace essais {

// What the peer is given to answer a line, stop or be reaped.
inline constexpr auto KDelaiPair = std::chrono::seconds(20);

// The peer's process, its input and output held by the test; the destructor closes its input
// (which stops it), and kills it when it has not ended by the deadline: it is always reaped.
class TProcessusPair {
public:
    explicit TProcessusPair(const std::vector<std::string>& AArguments) {
        int entree[2], sortie[2];
        if (pipe2(entree, O_CLOEXEC) != 0 || pipe2(sortie, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe2");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, entree[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, sortie[1], STDOUT_FILENO);
        std::vector<std::string> args{KT_CHEMIN_PAIR_SERVEUR};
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
    ~TProcessusPair() { Arreter(); }
    TProcessusPair(const TProcessusPair&) = delete;
    TProcessusPair& operator=(const TProcessusPair&) = delete;

    // The next line of the peer's output, "" when none comes by the deadline or it has ended.
    std::string LireLigne() {
        const auto echeance = std::chrono::steady_clock::now() + KDelaiPair;
        for (;;) {
            if (const size_t fin = FLu.find('\n'); fin != std::string::npos) {
                std::string ligne = FLu.substr(0, fin);
                FLu.erase(0, fin + 1);
                return ligne;
            }
            const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(
                echeance - std::chrono::steady_clock::now());
            if (reste.count() <= 0) return {};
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

    // Sends a command line and gives the peer's answer.
    std::string Commander(const std::string& ALigne) {
        const std::string l = ALigne + "\n";
        if (write(FEntree, l.data(), l.size()) != static_cast<ssize_t>(l.size())) return {};
        return LireLigne();
    }

    // Closes the peer's input and reaps it; its exit code (128 + signal when killed).
    int Arreter() {
        if (FEntree >= 0) close(FEntree);
        FEntree = -1;
        if (FPid > 0) {
            int statut = 0;
            const auto echeance = std::chrono::steady_clock::now() + KDelaiPair;
            pid_t fini = 0;
            while ((fini = waitpid(FPid, &statut, WNOHANG)) == 0 &&
                   std::chrono::steady_clock::now() < echeance) {
                pollfd p{FSortie, POLLIN, 0};
                // Wakes when the peer writes or ends (its output closes), at worst every 10 ms.
                if (poll(&p, 1, 10) > 0) {
                    char tampon[256];
                    if (read(FSortie, tampon, sizeof tampon) <= 0) {
                        fini = waitpid(FPid, &statut, 0);
                        break;
                    }
                }
            }
            if (fini == 0) {
                kill(FPid, SIGKILL);
                waitpid(FPid, &statut, 0);
            }
            FCode = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
            FPid = -1;
        }
        if (FSortie >= 0) close(FSortie);
        FSortie = -1;
        return FCode;
    }

private:
    pid_t FPid = -1;
    int FEntree = -1, FSortie = -1;
    int FCode = -1;
    std::string FLu;
};

} // namespace essais

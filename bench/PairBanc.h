#pragma once
// The second process of the benchmarks that measure two processes: this program started
// again as the peer, and its end awaited.

#include <benchmark/benchmark.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <climits>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bancs {

// The directory of this program, where the bench's other programs are built too.
inline std::string DossierDuProgramme() {
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return {};
    const std::string chemin(exe, static_cast<size_t>(n));
    return chemin.substr(0, chemin.rfind('/'));
}

// The program AChemin with AArguments; ADescripteurs[i] becomes its descriptor 3 + i. 0 when
// it could not be started.
inline pid_t LancerProgramme(const std::string& AChemin, const std::vector<std::string>& AArguments,
                             std::initializer_list<int> ADescripteurs) {
    std::vector<std::string> textes{AChemin};
    textes.insert(textes.end(), AArguments.begin(), AArguments.end());
    std::vector<char*> argv;
    for (std::string& t : textes)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Copied out of the way first: a dup2 onto its own number would keep close-on-exec.
    std::vector<int> copies;
    int cible = 3;
    for (int d : ADescripteurs) {
        copies.push_back(::fcntl(d, F_DUPFD_CLOEXEC, 100));
        posix_spawn_file_actions_adddup2(&actions, copies.back(), cible++);
    }
    pid_t pid = 0;
    if (posix_spawn(&pid, AChemin.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    for (int c : copies)
        ::close(c);
    return pid;
}

// This program again, as the peer: the arguments after --pair.
inline pid_t LancerPair(const std::vector<std::string>& AArguments,
                        std::initializer_list<int> ADescripteurs) {
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return 0;
    std::vector<std::string> arguments{"--pair"};
    arguments.insert(arguments.end(), AArguments.begin(), AArguments.end());
    return LancerProgramme(std::string(exe, static_cast<size_t>(n)), arguments, ADescripteurs);
}

// Waits for the peer's end, killing it when it outlives the deadline.
inline void AttendrePair(pid_t APid, int ADelaiMs = 20000) {
    if (APid <= 0) return;
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, APid, 0));
    if (pidfd >= 0) {
        pollfd attente{pidfd, POLLIN, 0};
        if (::poll(&attente, 1, ADelaiMs) <= 0) ::kill(APid, SIGKILL);
        ::close(pidfd);
    }
    while (::waitpid(APid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// --- raw ping-pong ----------------------------------------------------------------------------

inline bool EcrireTout(int ADescripteur, const uint8_t* AOctets, size_t ATaille) {
    while (ATaille > 0) {
        const ssize_t n = ::send(ADescripteur, AOctets, ATaille, MSG_NOSIGNAL);
        if (n <= 0) return false;
        AOctets += n;
        ATaille -= static_cast<size_t>(n);
    }
    return true;
}

inline bool LireTout(int ADescripteur, uint8_t* AOctets, size_t ATaille) {
    while (ATaille > 0) {
        const ssize_t n = ::recv(ADescripteur, AOctets, ATaille, 0);
        if (n <= 0) return false;
        AOctets += n;
        ATaille -= static_cast<size_t>(n);
    }
    return true;
}

// Both ends of a loopback TCP connection, with the options the channel's sockets have.
inline bool PaireTcp(int ADescripteurs[2]) {
    const int ecoute = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t longueur = sizeof adresse;
    bool ok = ecoute >= 0 &&
              ::bind(ecoute, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0 &&
              ::listen(ecoute, 1) == 0 &&
              ::getsockname(ecoute, reinterpret_cast<sockaddr*>(&adresse), &longueur) == 0;
    if (ok) {
        ADescripteurs[0] = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ok =
            ::connect(ADescripteurs[0], reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
        ADescripteurs[1] = ok ? ::accept4(ecoute, nullptr, nullptr, SOCK_CLOEXEC) : -1;
        ok = ok && ADescripteurs[1] >= 0;
    }
    if (ecoute >= 0) ::close(ecoute);
    return ok;
}

// The two kinds of channel the benchmarks measure: a named pipe (a local stream socket) and
// loopback TCP.
enum class TTransport { Tube, Tcp };

// A connected pair of the transport's kind of socket; false when it could not be made.
inline bool PaireBrute(TTransport ATransport, int ADescripteurs[2]) {
    return ATransport == TTransport::Tube
               ? ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ADescripteurs) == 0
               : PaireTcp(ADescripteurs);
}

// The raw peer: sends back every block of ATaille bytes until the other side closes.
inline int RenvoyerBrut(int ADescripteur, size_t ATaille) {
    std::vector<uint8_t> bloc(ATaille);
    while (LireTout(ADescripteur, bloc.data(), ATaille) &&
           EcrireTout(ADescripteur, bloc.data(), ATaille)) {
    }
    return 0;
}

// The raw ping-pong over a connected pair of descriptors: the "brut" peer started on APaire[1]
// sends back each block of ATaille bytes of ABloc; closes both and awaits the peer. One round
// trip before the timing takes the peer's start out of it, as on the other sides.
inline void PingPongBrut(benchmark::State& AEtat, int APaire[2], const uint8_t* ABloc,
                         size_t ATaille) {
    const pid_t pair = LancerPair({"brut", std::to_string(ATaille)}, {APaire[1]});
    ::close(APaire[1]);
    std::vector<uint8_t> retour(ATaille);
    const auto AllerRetour = [&] {
        return EcrireTout(APaire[0], ABloc, ATaille) && LireTout(APaire[0], retour.data(), ATaille);
    };
    if (pair == 0)
        AEtat.SkipWithError("second processus impossible");
    else if (!AllerRetour())
        AEtat.SkipWithError("second processus muet");
    for (auto _ : AEtat) {
        if (!AllerRetour()) {
            AEtat.SkipWithError("échange interrompu");
            break;
        }
    }
    ::close(APaire[0]);
    AttendrePair(pair);
    AEtat.SetBytesProcessed(AEtat.iterations() * static_cast<int64_t>(2 * ATaille));
}

} // namespace bancs

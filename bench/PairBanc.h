#pragma once
// What the benchmarks that measure two processes share: this program started again as the
// peer and its end awaited, the word that it listens, the raw ping-pong (the floor) and the
// main that runs either side.

#include "bench/RapportRatios.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

#include <arpa/inet.h>
#include <climits>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bancs {

// How long a peer may take to answer or to end.
constexpr int KDelaiPairMs = 20000;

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
inline void AttendrePair(pid_t APid, int ADelaiMs = KDelaiPairMs) {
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

// Reads exactly ATaille bytes from a descriptor, each part before the deadline.
inline bool LireToutAvant(int ADescripteur, uint8_t* AOctets, size_t ATaille,
                          int ADelaiMs = KDelaiPairMs) {
    while (ATaille > 0) {
        pollfd attente{ADescripteur, POLLIN, 0};
        if (::poll(&attente, 1, ADelaiMs) != 1) return false;
        const ssize_t n = ::read(ADescripteur, AOctets, ATaille);
        if (n <= 0) return false;
        AOctets += n;
        ATaille -= static_cast<size_t>(n);
    }
    return true;
}

// The peer's word on its descriptor 4 that it listens: 'P' and its port (two bytes, host
// order; 0 for a pipe).
inline void SignalerEcoute(uint16_t APort) {
    uint8_t pret[3] = {'P'};
    std::memcpy(pret + 1, &APort, sizeof APort);
    [[maybe_unused]] const ssize_t n = ::write(4, pret, sizeof pret);
}

inline bool LireEcoute(int ADescripteur, uint16_t& APort) {
    uint8_t pret[3] = {};
    if (!LireToutAvant(ADescripteur, pret, sizeof pret) || pret[0] != 'P') return false;
    std::memcpy(&APort, pret + 1, sizeof APort);
    return true;
}

// A pipe name of the run's own: APrefixe, this process and a number.
inline std::string NomTube(const char* APrefixe) {
    static int numero = 0;
    return std::string("\\\\.\\pipe\\") + APrefixe + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(++numero);
}

// 127.0.0.1:APort.
inline sockaddr_storage Bouclage(uint16_t APort) {
    sockaddr_storage adresse{};
    auto* ipv4 = reinterpret_cast<sockaddr_in*>(&adresse);
    ipv4->sin_family = AF_INET;
    ipv4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ipv4->sin_port = htons(APort);
    return adresse;
}

// A TCP socket listening on a free port of 127.0.0.1 for one connection, its port in APort;
// -1 when it could not be made.
inline int EcouteTcp(uint16_t& APort) {
    const int ecoute = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t longueur = sizeof adresse;
    if (ecoute < 0 || ::bind(ecoute, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 ||
        ::listen(ecoute, 1) != 0 ||
        ::getsockname(ecoute, reinterpret_cast<sockaddr*>(&adresse), &longueur) != 0) {
        if (ecoute >= 0) ::close(ecoute);
        return -1;
    }
    APort = ntohs(adresse.sin_port);
    return ecoute;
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
    uint16_t port = 0;
    const int ecoute = EcouteTcp(port);
    bool ok = ecoute >= 0;
    if (ok) {
        const sockaddr_storage adresse = Bouclage(port);
        ADescripteurs[0] = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ok = ::connect(ADescripteurs[0], reinterpret_cast<const sockaddr*>(&adresse),
                       sizeof(sockaddr_in)) == 0;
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

// As a waiting owner reads: each read after a poll of the socket beside an event of the
// reader's own (its thread's wake-up, which nothing signals here).
inline bool LireToutEnVeille(int ADescripteur, int AReveil, uint8_t* AOctets, size_t ATaille) {
    while (ATaille > 0) {
        pollfd attente[2] = {{AReveil, POLLIN, 0}, {ADescripteur, POLLIN, 0}};
        if (::poll(attente, 2, -1) < 1 || (attente[1].revents & (POLLIN | POLLHUP)) == 0)
            return false;
        const ssize_t n = ::read(ADescripteur, AOctets, ATaille);
        if (n <= 0) return false;
        AOctets += n;
        ATaille -= static_cast<size_t>(n);
    }
    return true;
}

// The raw peer: sends back every block of ATaille bytes until the other side closes; with
// AVeille, each block read as a waiting owner reads it.
inline int RenvoyerBrut(int ADescripteur, size_t ATaille, bool AVeille = false) {
    std::vector<uint8_t> bloc(ATaille);
    const int reveil = AVeille ? ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK) : -1;
    const auto lire = [&] {
        return AVeille ? LireToutEnVeille(ADescripteur, reveil, bloc.data(), ATaille)
                       : LireTout(ADescripteur, bloc.data(), ATaille);
    };
    while (lire() && EcrireTout(ADescripteur, bloc.data(), ATaille)) {
    }
    if (reveil >= 0) ::close(reveil);
    return 0;
}

// The raw ping-pong over a connected pair of the transport's sockets: the "brut" peer started
// on one end sends back each block of ATaille bytes of ABloc; both closed and the peer awaited
// at the end. One round trip before the timing takes the peer's start out of it, as on the
// other sides. AVeille: both sides read as a waiting owner does ("brutveille"), two more
// system calls a round trip.
inline void PingPongBrut(benchmark::State& AEtat, TTransport ATransport, const uint8_t* ABloc,
                         size_t ATaille, bool AVeille = false) {
    int paire[2];
    if (!PaireBrute(ATransport, paire)) {
        AEtat.SkipWithError("paire de sockets impossible");
        return;
    }
    const pid_t pair =
        LancerPair({AVeille ? "brutveille" : "brut", std::to_string(ATaille)}, {paire[1]});
    ::close(paire[1]);
    std::vector<uint8_t> retour(ATaille);
    const int reveil = AVeille ? ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK) : -1;
    const auto AllerRetour = [&] {
        return EcrireTout(paire[0], ABloc, ATaille) &&
               (AVeille ? LireToutEnVeille(paire[0], reveil, retour.data(), ATaille)
                        : LireTout(paire[0], retour.data(), ATaille));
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
    ::close(paire[0]);
    if (reveil >= 0) ::close(reveil);
    AttendrePair(pair);
    AEtat.SetBytesProcessed(AEtat.iterations() * static_cast<int64_t>(2 * ATaille));
}

// The main of a benchmark of two processes. With --pair first, the peer: APair's role.
// Otherwise the benchmarks and AComparaisons' ratios, 10 repetitions taking turns by default
// (before the command line's flags, so that the user's win), in a folder of the run's own for
// the pipes and the machine settings, shared with the peers and removed at the end.
// AInitialiser and AFinaliser bracket both (the modules).
inline int PrincipalAvecPair(int argc, char** argv, const std::function<void()>& AInitialiser,
                             const std::function<void()>& AFinaliser,
                             const std::function<int(int, char**)>& APair,
                             const std::vector<Comparaison>& AComparaisons) {
    const bool pair = argc > 1 && std::strcmp(argv[1], "--pair") == 0;
    std::string dossier;
    if (!pair) {
        char modele[] = "/tmp/vellary-banc-XXXXXX";
        if (::mkdtemp(modele) == nullptr) return 2;
        dossier = modele;
        for (const char* sous : {"machine", "run"})
            ::mkdir((dossier + "/" + sous).c_str(), 0700);
        ::setenv("KT_RACINE_MACHINE", (dossier + "/machine").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (dossier + "/run").c_str(), 1);
    }
    AInitialiser();
    int code;
    if (pair) {
        code = APair(argc, argv);
    } else {
        std::vector<std::string> arguments{argv[0], "--benchmark_repetitions=10",
                                           "--benchmark_enable_random_interleaving=true",
                                           "--benchmark_min_time=0.2"};
        arguments.insert(arguments.end(), argv + 1, argv + argc);
        std::vector<char*> args;
        for (std::string& a : arguments)
            args.push_back(a.data());
        args.push_back(nullptr);
        code = Principal(static_cast<int>(arguments.size()), args.data(), AComparaisons);
    }
    AFinaliser();
    if (!dossier.empty()) {
        std::error_code ignoree;
        std::filesystem::remove_all(dossier, ignoree);
    }
    return code;
}

} // namespace bancs

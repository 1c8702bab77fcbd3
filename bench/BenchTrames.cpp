// Round trips of a 100-byte and a 64 KiB block between two processes, over a Unix
// socketpair and over loopback TCP: the raw ping-pong of the same bytes is the floor that
// the framed exchanges (frame writer on send, frame reader on receive, at both ends) are
// measured against.

#include "communication/TrameCommunication.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool EcrireTout(int ADescripteur, const uint8_t* AOctets, size_t ATaille) {
    while (ATaille > 0) {
        const ssize_t n = ::send(ADescripteur, AOctets, ATaille, MSG_NOSIGNAL);
        if (n <= 0) return false;
        AOctets += n;
        ATaille -= static_cast<size_t>(n);
    }
    return true;
}

bool LireTout(int ADescripteur, uint8_t* AOctets, size_t ATaille) {
    while (ATaille > 0) {
        const ssize_t n = ::recv(ADescripteur, AOctets, ATaille, 0);
        if (n <= 0) return false;
        AOctets += n;
        ATaille -= static_cast<size_t>(n);
    }
    return true;
}

// The second process: sends back every block of ATaille bytes until the peer closes.
[[noreturn]] void Renvoyer(int ADescripteur, size_t ATaille) {
    std::vector<uint8_t> bloc(ATaille);
    while (LireTout(ADescripteur, bloc.data(), ATaille) &&
           EcrireTout(ADescripteur, bloc.data(), ATaille)) {
    }
    ::_exit(0);
}

// Reads as the sequencer does: by the sizes the frame reader asks for, until it gives a
// whole frame.
class TLecteurTrames {
public:
    bool Lire(int ADescripteur, TBytes& ATrame) {
        for (;;) {
            TRefusTrame refus;
            switch (FFormat.Extraire(FRecus, FTailleLecture, ATrame, refus)) {
            case ietTrame:
                return true;
            case ietRefus:
                return false;
            case ietIncomplete:
                break;
            }
            const size_t avant = FRecus.size();
            FRecus.resize(avant + FTailleLecture);
            const ssize_t n = ::recv(ADescripteur, FRecus.data() + avant, FTailleLecture, 0);
            if (n <= 0) return false;
            FRecus.resize(avant + static_cast<size_t>(n));
        }
    }

private:
    TFormatTrame FFormat;
    TBytes FRecus;
    uint32_t FTailleLecture = KTailleLectureTrame;
};

bool EcrireTrame(int ADescripteur, const TFormatTrame& AFormat, TBytes ADonnees) {
    AFormat.Encapsuler(ADonnees);
    return EcrireTout(ADescripteur, ADonnees.data(), ADonnees.size());
}

// The second process of the framed exchanges: sends back the payload of every frame, framed
// again, until the peer closes.
[[noreturn]] void RenvoyerTrames(int ADescripteur) {
    const TFormatTrame format;
    TLecteurTrames lecteur;
    TBytes trame;
    while (lecteur.Lire(ADescripteur, trame) && EcrireTrame(ADescripteur, format, trame)) {
    }
    ::_exit(0);
}

// A connected pair: [0] for this process, [1] for the echo process.
bool PaireUnix(int ADescripteurs[2]) {
    return ::socketpair(AF_UNIX, SOCK_STREAM, 0, ADescripteurs) == 0;
}

bool PaireTcp(int ADescripteurs[2]) {
    const int ecoute = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    adresse.sin_port = 0; // any free port
    socklen_t longueur = sizeof adresse;
    bool ok = ecoute >= 0 &&
              ::bind(ecoute, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0 &&
              ::listen(ecoute, 1) == 0 &&
              ::getsockname(ecoute, reinterpret_cast<sockaddr*>(&adresse), &longueur) == 0;
    if (ok) {
        ADescripteurs[0] = ::socket(AF_INET, SOCK_STREAM, 0);
        ok =
            ::connect(ADescripteurs[0], reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
        ADescripteurs[1] = ok ? ::accept(ecoute, nullptr, nullptr) : -1;
        ok = ok && ADescripteurs[1] >= 0;
        const int un = 1;
        for (int i = 0; ok && i < 2; ++i)
            ::setsockopt(ADescripteurs[i], IPPROTO_TCP, TCP_NODELAY, &un, sizeof un);
    }
    if (ecoute >= 0) ::close(ecoute);
    return ok;
}

template <bool (*Paire)(int[2])>
void BM_AllerRetourBrut(benchmark::State& AEtat) {
    const size_t taille = static_cast<size_t>(AEtat.range(0));
    int d[2];
    if (!Paire(d)) {
        AEtat.SkipWithError("paire de sockets impossible");
        return;
    }
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        ::close(d[0]);
        Renvoyer(d[1], taille);
    }
    ::close(d[1]);
    std::vector<uint8_t> bloc(taille, 0x5A), retour(taille);
    for (auto _ : AEtat) {
        if (!EcrireTout(d[0], bloc.data(), taille) || !LireTout(d[0], retour.data(), taille)) {
            AEtat.SkipWithError("échange interrompu");
            break;
        }
    }
    ::close(d[0]);
    ::waitpid(enfant, nullptr, 0);
    AEtat.SetBytesProcessed(AEtat.iterations() * static_cast<int64_t>(2 * taille));
}

template <bool (*Paire)(int[2])>
void BM_AllerRetourTrame(benchmark::State& AEtat) {
    const size_t taille = static_cast<size_t>(AEtat.range(0));
    int d[2];
    if (!Paire(d)) {
        AEtat.SkipWithError("paire de sockets impossible");
        return;
    }
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        ::close(d[0]);
        RenvoyerTrames(d[1]);
    }
    ::close(d[1]);
    const TFormatTrame format;
    TLecteurTrames lecteur;
    const TBytes bloc(taille, 0x5A);
    TBytes retour;
    for (auto _ : AEtat) {
        if (!EcrireTrame(d[0], format, bloc) || !lecteur.Lire(d[0], retour) ||
            retour.size() != taille) {
            AEtat.SkipWithError("échange interrompu");
            break;
        }
    }
    ::close(d[0]);
    ::waitpid(enfant, nullptr, 0);
    AEtat.SetBytesProcessed(AEtat.iterations() * static_cast<int64_t>(2 * taille));
}

} // namespace

BENCHMARK_TEMPLATE(BM_AllerRetourBrut, PaireUnix)
    ->Name("AllerRetourBrut/Unix")
    ->Arg(100)
    ->Arg(65536);
BENCHMARK_TEMPLATE(BM_AllerRetourBrut, PaireTcp)->Name("AllerRetourBrut/Tcp")->Arg(100)->Arg(65536);

BENCHMARK_TEMPLATE(BM_AllerRetourTrame, PaireUnix)
    ->Name("AllerRetourTrame/Unix")
    ->Arg(100)
    ->Arg(65536);
BENCHMARK_TEMPLATE(BM_AllerRetourTrame, PaireTcp)
    ->Name("AllerRetourTrame/Tcp")
    ->Arg(100)
    ->Arg(65536);

BENCHMARK_MAIN();

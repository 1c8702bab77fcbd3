// Round trips of a 100-byte and a 64 KiB block between two processes, over a named pipe and
// over loopback TCP, three ways that take turns in one run (bench/README.md says how):
// - Brut: the raw ping-pong of the same bytes over the same kind of socket (a local stream
//   socket pair, a loopback TCP connection), a blocking send and recv at each end: the floor;
// - Sequenceur: the real channel: the end points, the communication sequencer at both ends
//   over the completion port, framed; each side's subscriber runs on its sequencer's thread;
// - Remise: the same, the measuring side's requests and events handed between its owner
//   thread and its communication thread through the action stacks.
// The second process is this program run again with --pair. Times are wall times, so that
// the throughput counts what the peer does too.

#include "bench/PairBanc.h"
#include "bench/RapportRatios.h"
#include "communication/I_AbonneCommunication.h"
#include "communication/Modules.h"
#include "communication/PileActionsAbonneCommunication.h"
#include "communication/PileActionsSequenceurCommunication.h"
#include "communication/PilesActionsCommunication.h"
#include "communication/PointsDAttacheCanaux.h"
#include "communication/SequenceurCommunication.h"
#include "foundation/Modules.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InterfacedObject.h"
#include "platform/rtl/Modules.h"
#include "serialization/Modules.h"
#include "tests/support/PointDAttacheSocketAcceptee.h"
#include "windows/Modules.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace plateforme;

namespace {

constexpr auto KDelai = std::chrono::seconds(20);
constexpr int KDelaiMs = bancs::KDelaiPairMs;

// --- the second process ---------------------------------------------------------------------

using bancs::AttendrePair;
using bancs::LancerPair;
using bancs::RenvoyerBrut;

// --- raw ping-pong (its helpers in bench/PairBanc.h) --------------------------------------------

using bancs::TTransport;

void BM_Brut(benchmark::State& AEtat, TTransport ATransport) {
    const size_t taille = static_cast<size_t>(AEtat.range(0));
    const std::vector<uint8_t> bloc(taille, 0x5A);
    bancs::PingPongBrut(AEtat, ATransport, bloc.data(), taille);
}

// --- the real channel --------------------------------------------------------------------------

// Called when the loop idles or when signalled.
class TCommandesBanc : public TParamOperationOverlapped {
public:
    std::function<void()> Action;
    void TraiterFinOperation(int32_t, uint32_t) override { Action(); }
};

class TSequenceurBanc : public TSequenceurCommunication {
public:
    using TSequenceurCommunication::TSequenceurCommunication;
    void InstallerCommandes(std::function<void()> AAction) {
        auto* commandes = Creer<TCommandesBanc>();
        commandes->Action = std::move(AAction);
        FParamCommandes = commandes;
    }
};

// Runs a sequencer as its communication thread does; AApresInitialisation between the start
// of the end point and the loop.
void Executer(TSequenceurBanc* ASequenceur,
              const std::function<void()>& AApresInitialisation = {}) {
    try {
        ASequenceur->Initialiser();
        if (AApresInitialisation) AApresInitialisation();
        ASequenceur->Boucler();
    } catch (...) {
        ASequenceur->Finaliser();
        throw;
    }
    ASequenceur->Finaliser();
}

// The peer's subscriber: sends back every payload; stops the loop once its channel is closed.
class TAbonneEcho : public TInterfacedObject, public virtual IAbonneCommunication {
    KT_CLASSE(TAbonneEcho, TInterfacedObject)
public:
    void TraiterActivation() override {}
    void TraiterDesactivation() override {}
    void TraiterOuvertureCanal(uint64_t ACanal, const String&) override { FCanal = ACanal; }
    void TraiterFermetureCanal(uint64_t ACanal) override {
        // The spare openings of a server end point would keep the loop alive.
        if (ACanal == FCanal) Sequenceur->SignalerCommandes();
    }
    void TraiterEnvoiDonnees(uint64_t, int32_t) override {}
    void TraiterReceptionDonnees(uint64_t ACanal, TBytes& ADonnees) override {
        Sequenceur->DemanderEnvoiDonnees(ACanal, ADonnees, 0);
        ADonnees.clear();
    }
    void TraiterErreur(uint64_t, const String& AMessage, TypeGraviteErreurCommunication) override {
        std::fprintf(stderr, "pair : %s\n", EnUtf8(AMessage).c_str());
    }
    void TraiterTrace(const String&) override {}

    TSequenceurBanc* Sequenceur = nullptr;

private:
    uint64_t FCanal = CANAL_INVALIDE;
};

// The framed peer over the end point; AApresInitialisation tells the other process it may come.
int RenvoyerTrames(IPointDAttacheCanauxCommunication* APointDAttache,
                   const std::function<void()>& AApresInitialisation) {
    TAbonneEcho* abonne = Creer<TAbonneEcho>();
    Ref<IAbonneCommunication> refAbonne = abonne;
    auto* sequenceur = Creer<TSequenceurBanc>(APointDAttache, abonne, true);
    abonne->Sequenceur = sequenceur;
    sequenceur->InstallerCommandes([sequenceur] { sequenceur->DemanderArret(true); });
    int code = 0;
    try {
        Executer(sequenceur, AApresInitialisation);
    } catch (const Exception& e) {
        std::fprintf(stderr, "pair : %s\n", EnUtf8(e.Message).c_str());
        code = 1;
    }
    sequenceur->Free();
    return code;
}

// The second process of the framed exchanges, started and reachable: the end point that
// reaches it, or null after marking the run skipped.
struct TPairTrames {
    pid_t Pid = 0;
    Ref<IPointDAttacheCanauxCommunication> Client;
};

TPairTrames LancerPairTrames(benchmark::State& AEtat, TTransport ATransport) {
    TPairTrames pair;
    int signal[2];
    if (::pipe2(signal, O_CLOEXEC) != 0) {
        AEtat.SkipWithError("tube de signal impossible");
        return pair;
    }
    const String nom = DeUtf8(bancs::NomTube("BancTrames"));
    pair.Pid = ATransport == TTransport::Tube ? LancerPair({"tube", EnUtf8(nom)}, {signal[1]})
                                              : LancerPair({"tcp"}, {signal[1]});
    ::close(signal[1]);
    uint16_t port = 0;
    // The peer's word that it is ready (and, for TCP, its port).
    const bool pret =
        pair.Pid != 0 &&
        bancs::LireToutAvant(signal[0], reinterpret_cast<uint8_t*>(&port), sizeof port);
    ::close(signal[0]);
    if (!pret) {
        AEtat.SkipWithError("second processus muet");
        return pair;
    }
    if (ATransport == TTransport::Tube) {
        pair.Client = Creer<TPointDAttacheClientTubeNomme>(nom, 0xC0000000, 0);
    } else {
        pair.Client = Creer<TPointDAttacheClientSocket>(bancs::Bouclage(port));
    }
    return pair;
}

// The measuring side's subscriber on its sequencer's thread: a block out, its echo back, as
// long as the benchmark runs, after one round trip outside the timing (the peer's first
// answer holds the rest of its start).
class TAbonneMesure : public TInterfacedObject, public virtual IAbonneCommunication {
    KT_CLASSE(TAbonneMesure, TInterfacedObject)
public:
    TAbonneMesure(benchmark::State& AEtat, size_t ATaille) : FEtat(AEtat), FBloc(ATaille, 0x5A) {}

    void TraiterActivation() override {}
    void TraiterDesactivation() override {}
    void TraiterOuvertureCanal(uint64_t ACanal, const String&) override {
        FCanal = ACanal;
        Sequenceur->DemanderEnvoiDonnees(FCanal, FBloc, 0);
    }
    void TraiterFermetureCanal(uint64_t) override {}
    void TraiterEnvoiDonnees(uint64_t, int32_t) override {}
    void TraiterReceptionDonnees(uint64_t, TBytes& ADonnees) override {
        const bool juste = ADonnees == FBloc;
        ADonnees.clear();
        if (!juste) {
            Abandonner("écho faux");
            return;
        }
        Suivant();
    }
    void TraiterErreur(uint64_t, const String& AMessage, TypeGraviteErreurCommunication) override {
        Abandonner(EnUtf8(AMessage));
    }
    void TraiterTrace(const String&) override {}

    TSequenceurBanc* Sequenceur = nullptr;
    bool Fini = false;

private:
    void Suivant() {
        if (FEtat.KeepRunning())
            Sequenceur->DemanderEnvoiDonnees(FCanal, FBloc, 0);
        else
            Fermer();
    }
    void Abandonner(const std::string& ARaison) {
        if (Fini) return;
        FRaison = ARaison;
        FEtat.SkipWithError(FRaison.c_str());
        Fermer();
    }
    void Fermer() {
        if (Fini) return;
        Fini = true;
        if (Sequenceur->EstCanalOuvert(FCanal))
            Sequenceur->DemanderFermetureCanal(FCanal, String(), gecPonctuelle);
    }

    benchmark::State& FEtat;
    TBytes FBloc;
    std::string FRaison;
    uint64_t FCanal = CANAL_INVALIDE;
};

void BM_Sequenceur(benchmark::State& AEtat, TTransport ATransport) {
    const size_t taille = static_cast<size_t>(AEtat.range(0));
    TPairTrames pair = LancerPairTrames(AEtat, ATransport);
    if (pair.Client) {
        TAbonneMesure* abonne = Creer<TAbonneMesure>(AEtat, taille);
        Ref<IAbonneCommunication> refAbonne = abonne;
        auto* sequenceur = Creer<TSequenceurBanc>(pair.Client.Get(), abonne, true);
        abonne->Sequenceur = sequenceur;
        try {
            Executer(sequenceur);
        } catch (const Exception& e) {
            if (!abonne->Fini) AEtat.SkipWithError(EnUtf8(e.Message).c_str());
        }
        sequenceur->Free();
        if (!abonne->Fini) AEtat.SkipWithError("canal jamais ouvert");
        pair.Client = nullptr;
    }
    AttendrePair(pair.Pid);
    AEtat.SetBytesProcessed(AEtat.iterations() * static_cast<int64_t>(2 * taille));
}

// The communication thread's queue of requests: a request wakes the sequencer's loop, whose
// command operation runs them.
class TPileSequenceur : public TInterfacedObject,
                        public virtual IAvecPileActionsSequenceurCommunication {
    KT_CLASSE(TPileSequenceur, TInterfacedObject)
public:
    explicit TPileSequenceur(TSequenceurBanc* ASequenceur)
        : Piles([ASequenceur] { ASequenceur->SignalerCommandes(); }) {}
    void Empiler(TObjetEmpilable* AAction) override { Piles.Empiler(AAction); }
    TPilesActionsCommunication Piles;
};

// The owner thread's queue of events: it sleeps until one comes.
class TPileProprietaire : public TInterfacedObject,
                          public virtual IAvecPileActionsAbonneCommunication {
    KT_CLASSE(TPileProprietaire, TInterfacedObject)
public:
    TPileProprietaire()
        : FPiles([this] {
              std::lock_guard<std::mutex> verrou(FMutex);
              FReveil = true;
              FCondition.notify_one();
          }) {}
    void Empiler(TObjetEmpilable* AAction) override { FPiles.Empiler(AAction); }

    // Runs the events that came on AAbonne, once woken; false when nothing came in time.
    bool Servir(IAbonneCommunication* AAbonne) {
        {
            std::unique_lock<std::mutex> verrou(FMutex);
            if (!FCondition.wait_for(verrou, KDelai, [this] { return FReveil; })) return false;
            FReveil = false;
        }
        ExecuterActionsAbonne(FPiles, AAbonne);
        return true;
    }

private:
    TPilesActionsCommunication FPiles;
    std::mutex FMutex;
    std::condition_variable FCondition;
    bool FReveil = false;
};

// What the owner thread learns.
class TAbonneProprietaire : public TInterfacedObject, public virtual IAbonneCommunication {
    KT_CLASSE(TAbonneProprietaire, TInterfacedObject)
public:
    void TraiterActivation() override {}
    void TraiterDesactivation() override { Desactive = true; }
    void TraiterOuvertureCanal(uint64_t ACanal, const String&) override { Canal = ACanal; }
    void TraiterFermetureCanal(uint64_t) override { Ferme = true; }
    void TraiterEnvoiDonnees(uint64_t, int32_t) override {}
    void TraiterReceptionDonnees(uint64_t, TBytes& ADonnees) override {
        ++Recus;
        Juste = Juste && ADonnees == *Attendu;
        ADonnees.clear();
    }
    void TraiterErreur(uint64_t, const String& AMessage, TypeGraviteErreurCommunication) override {
        if (Erreur.empty()) Erreur = EnUtf8(AMessage);
    }
    void TraiterTrace(const String&) override {}

    const TBytes* Attendu = nullptr;
    uint64_t Canal = CANAL_INVALIDE;
    int64_t Recus = 0;
    bool Juste = true, Ferme = false, Desactive = false;
    std::string Erreur;
};

void BM_Remise(benchmark::State& AEtat, TTransport ATransport) {
    const size_t taille = static_cast<size_t>(AEtat.range(0));
    TPairTrames pair = LancerPairTrames(AEtat, ATransport);
    if (!pair.Client) {
        AttendrePair(pair.Pid);
        return;
    }
    const TBytes bloc(taille, 0x5A);
    Ref<TPileProprietaire> pileProprietaire = Creer<TPileProprietaire>();
    Ref<TAbonneProprietaire> abonne = Creer<TAbonneProprietaire>();
    abonne->Attendu = &bloc;
    auto* sequenceur = Creer<TSequenceurBanc>(
        pair.Client.Get(), TProxyAbonneCommunication::CreerAbonne(pileProprietaire.Get()).Get(),
        true);
    Ref<TPileSequenceur> pileSequenceur = Creer<TPileSequenceur>(sequenceur);
    sequenceur->InstallerCommandes(
        [&] { ExecuterActionsSequenceur(pileSequenceur->Piles, sequenceur); });
    auto* proxy = Creer<TProxySequenceurCommunication>(pileSequenceur.Get());
    std::string erreurThread;
    std::thread communication([&] {
        try {
            Executer(sequenceur);
        } catch (const Exception& e) {
            erreurThread = EnUtf8(e.Message);
        }
    });
    // Each wait runs what came; false past the deadline or once the channel went.
    const auto Attendre = [&](const std::function<bool()>& ACondition) {
        while (!ACondition()) {
            if (abonne->Ferme || !abonne->Erreur.empty() || !pileProprietaire->Servir(abonne.Get()))
                return false;
        }
        return true;
    };
    // One round trip before the timing, as on the other sides.
    const auto AllerRetour = [&] {
        const int64_t attendus = abonne->Recus + 1;
        proxy->DemanderEnvoiDonnees(abonne->Canal, bloc, 0);
        return Attendre([&] { return abonne->Recus == attendus; }) && abonne->Juste;
    };
    if (!Attendre([&] { return abonne->Canal != CANAL_INVALIDE; })) {
        AEtat.SkipWithError("canal jamais ouvert");
    } else if (!AllerRetour()) {
        AEtat.SkipWithError(abonne->Erreur.empty() ? "écho faux ou absent"
                                                   : abonne->Erreur.c_str());
    } else {
        for (auto _ : AEtat) {
            if (!AllerRetour()) {
                AEtat.SkipWithError(abonne->Erreur.empty() ? "écho faux ou absent"
                                                           : abonne->Erreur.c_str());
                break;
            }
        }
    }
    proxy->DemanderArret(true);
    communication.join();
    proxy->Free();
    sequenceur->Free();
    if (!erreurThread.empty() && !AEtat.error_occurred()) AEtat.SkipWithError(erreurThread.c_str());
    pair.Client = nullptr;
    AttendrePair(pair.Pid);
    AEtat.SetBytesProcessed(AEtat.iterations() * static_cast<int64_t>(2 * taille));
}

// --- the peer's roles -------------------------------------------------------------------------

// Descriptor 3: the socket (brut) or the signal to give once ready (tube, tcp).
int Pair(int argc, char** argv) {
    const std::string role = argc > 2 ? argv[2] : "";
    if (role == "brut" && argc > 3)
        return RenvoyerBrut(3, static_cast<size_t>(std::strtoul(argv[3], nullptr, 10)));
    const auto signaler = [](uint16_t APort) {
        [[maybe_unused]] const ssize_t n = ::write(3, &APort, sizeof APort);
        ::close(3);
    };
    if (role == "tube" && argc > 3) {
        Ref<IPointDAttacheCanauxCommunication> serveur = Creer<TPointDAttacheServeurTubesNommes>(
            DeUtf8(argv[3]), 0x40080003, 0, 255, 65536, 65536, 50, String());
        // The instances exist once the sequencer has started.
        return RenvoyerTrames(serveur.Get(), [&] { signaler(0); });
    }
    if (role == "tcp") {
        int d[2] = {-1, -1};
        uint16_t port = 0;
        const int ecoute = bancs::EcouteTcp(port);
        if (ecoute < 0) return 1;
        signaler(port);
        pollfd attente{ecoute, POLLIN, 0};
        if (::poll(&attente, 1, KDelaiMs) == 1)
            d[0] = ::accept4(ecoute, nullptr, nullptr, SOCK_CLOEXEC);
        ::close(ecoute);
        if (d[0] < 0) return 1;
        Ref<IPointDAttacheCanauxCommunication> serveur = Creer<TPointDAttacheSocketAcceptee>(d[0]);
        return RenvoyerTrames(serveur.Get(), {});
    }
    std::fprintf(stderr, "pair : rôle inconnu\n");
    return 2;
}

// KT_BANC_ITERATIONS fixes the round trips of each run, to count the system calls of one
// (strace -c -f, bench/README.md).
void Tailles(benchmark::internal::Benchmark* ABanc) {
    ABanc->Arg(100)->Arg(65536)->UseRealTime()->Unit(benchmark::kMicrosecond);
    if (const char* n = std::getenv("KT_BANC_ITERATIONS"))
        ABanc->Iterations(static_cast<benchmark::IterationCount>(std::strtoll(n, nullptr, 10)));
}

} // namespace

KT_DEFINIR_CLASSE(TAbonneEcho, TInterfacedObject, IAbonneCommunication)
KT_DEFINIR_CLASSE(TAbonneMesure, TInterfacedObject, IAbonneCommunication)
KT_DEFINIR_CLASSE(TPileSequenceur, TInterfacedObject, IAvecPileActionsSequenceurCommunication)
KT_DEFINIR_CLASSE(TPileProprietaire, TInterfacedObject, IAvecPileActionsAbonneCommunication)
KT_DEFINIR_CLASSE(TAbonneProprietaire, TInterfacedObject, IAbonneCommunication)

BENCHMARK_CAPTURE(BM_Brut, Tube, TTransport::Tube)->Name("Canal/Tube/Brut")->Apply(Tailles);
BENCHMARK_CAPTURE(BM_Sequenceur, Tube, TTransport::Tube)
    ->Name("Canal/Tube/Sequenceur")
    ->Apply(Tailles);
BENCHMARK_CAPTURE(BM_Remise, Tube, TTransport::Tube)->Name("Canal/Tube/Remise")->Apply(Tailles);
BENCHMARK_CAPTURE(BM_Brut, Tcp, TTransport::Tcp)->Name("Canal/Tcp/Brut")->Apply(Tailles);
BENCHMARK_CAPTURE(BM_Sequenceur, Tcp, TTransport::Tcp)
    ->Name("Canal/Tcp/Sequenceur")
    ->Apply(Tailles);
BENCHMARK_CAPTURE(BM_Remise, Tcp, TTransport::Tcp)->Name("Canal/Tcp/Remise")->Apply(Tailles);

// The real path set against the raw ping-pong of the same bytes.
int main(int argc, char** argv) {
    return bancs::PrincipalAvecPair(
        argc, argv,
        [] {
            InitialiserModules({ModulesPlateforme(), ModulesFoundation(), ModulesSerialization(),
                                ModulesWindows(), ModulesCommunication()});
        },
        [] { FinaliserModules(); }, Pair, {{"Sequenceur", "Brut"}, {"Remise", "Brut"}});
}

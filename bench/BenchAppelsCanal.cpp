// Service-call round trips between two processes over a named pipe and over loopback TCP: the
// second process (this program run again with --pair) offers a service that sends back the
// bytes it gets; this one calls it through the generic proxy loaded from the peer, with the
// synchronous invoker, every call sealed with the channel cipher (a random secret set on both
// ends), compressed or not. Beside them, the raw ping-pong of the same bytes over the same kind
// of socket: the floor; and, when built with gRPC, gRPC's unary call of the same bytes on a
// peer program of its own (PairGrpc), without encryption and over TLS, over a Unix socket and
// over TCP.
// Every side makes one round trip before its timing. Times are wall times, so that the
// throughput counts what the peer does too. The counters `copies` and `zeros` are this
// process's copies and fills of 16 KiB or more per round trip (the peer's are not counted).

#include "bench/CanalServicesBanc.h"
#include "bench/CompteurAllocations.h"
#include "bench/CompteurCopies.h"
#include "bench/PairBanc.h"
#include "bench/RapportRatios.h"
#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/Modules.h"
#include "communication/OptionsServicesDeclarees.h"
#include "communication/ServiceInvocable.h"
#include "communication/UtilitaireInterlocuteursDistants.h"
#include "foundation/Modules.h"
#include "foundation/services/ServiceKorva.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "platform/rtl/Modules.h"
#include "serialization/Modules.h"
#include "windows/Chiffrement.h"
#include "windows/Modules.h"

#include <benchmark/benchmark.h>

#if defined(KT_BANC_GRPC)
#include "EchoBanc.grpc.pb.h"

#include <grpcpp/grpcpp.h>
#endif

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

class IServiceEchoBanc : public virtual IInterface {
    KT_INTERFACE(IServiceEchoBanc, "{6A1F3C92-48D7-4B0E-9C25-E3B17D4F8A06}")
public:
    virtual TBytes Renvoyer(const TBytes& ADonnees) = 0;
};

} // namespace

KT_INFOS_INTERFACE(IServiceEchoBanc, IInterface, KT_METHODE(Renvoyer, ADonnees))

namespace {

constexpr int KDelaiMs = bancs::KDelaiPairMs;
constexpr size_t KTailleCle = 32;

// --- the second process ---------------------------------------------------------------------

using bancs::AttendrePair;
using bancs::AttendreQue;
using bancs::LancerPair;
using bancs::LireEcoute;
using bancs::LireToutAvant;
using bancs::RenvoyerBrut;
using bancs::TAttenteBanc;
using bancs::TTransport;

// --- raw ping-pong (its helpers in bench/PairBanc.h) --------------------------------------------

// Some variety, so that compression has work to do without reducing the block to nothing.
TBytes Charge(size_t ATaille) {
    TBytes b(ATaille);
    uint32_t x = 0x9E3779B9u;
    for (size_t i = 0; i < ATaille; ++i) {
        x = x * 1103515245u + 12345u;
        b[i] = static_cast<uint8_t>((i % 64) < 32 ? (x >> 24) : i);
    }
    return b;
}

// The large copies and fills of this process from its creation to the end of the timing.
class TCompteGrands {
public:
    explicit TCompteGrands(benchmark::State& AEtat)
        : FEtat(AEtat), FCopies(bancs::CopiesGrandes()), FZeros(bancs::RemplissagesGrands()) {}
    ~TCompteGrands() {
        const auto parTour = benchmark::Counter::kAvgIterations;
        FEtat.counters["copies"] =
            benchmark::Counter(static_cast<double>(bancs::CopiesGrandes() - FCopies), parTour);
        FEtat.counters["zeros"] =
            benchmark::Counter(static_cast<double>(bancs::RemplissagesGrands() - FZeros), parTour);
    }

private:
    benchmark::State& FEtat;
    uint64_t FCopies;
    uint64_t FZeros;
};

void BM_Brut(benchmark::State& AEtat, TTransport ATransport, bool AVeille) {
    const size_t taille = static_cast<size_t>(AEtat.range(0));
    const TBytes bloc = Charge(taille);
    bancs::PingPongBrut(AEtat, ATransport, bloc.data(), taille, AVeille);
}

// The raw ping-pong that seals and opens as a call does, with the channel cipher under the
// same kind of secret at both ends: the caller seals the block and opens the answer, the peer
// ("chiffre", the socket on descriptor 3, the secret on 4) opens the block and seals it back.
// The floor of a sealed call: the transport and the cipher, nothing else.
int RenvoyerChiffre(size_t ATaille) {
    TBytes secret(KTailleCle);
    if (!LireToutAvant(4, secret.data(), secret.size(), KDelaiMs)) return 1;
    const Ref<IChiffreur> chiffreur = Chiffrement::CreerChiffreurAESDepuisSecret(secret);
    const size_t scelle = chiffreur->Chiffrer(TBytes(ATaille)).size();
    TBytes recu(scelle), clair;
    while (bancs::LireTout(3, recu.data(), scelle) && chiffreur->EssayerDechiffrer(recu, clair) &&
           clair.size() == ATaille) {
        const TBytes retour = chiffreur->Chiffrer(clair);
        if (!bancs::EcrireTout(3, retour.data(), retour.size())) break;
    }
    return 0;
}

void BM_Chiffre(benchmark::State& AEtat, TTransport ATransport) {
    const size_t taille = static_cast<size_t>(AEtat.range(0));
    int d[2], versPair[2];
    if (!bancs::PaireBrute(ATransport, d) || ::pipe2(versPair, O_CLOEXEC) != 0) {
        AEtat.SkipWithError("paire de sockets impossible");
        return;
    }
    const TBytes secret = bancs::Aleatoire(KTailleCle);
    const pid_t pair = LancerPair({"chiffre", std::to_string(taille)}, {d[1], versPair[0]});
    ::close(d[1]);
    ::close(versPair[0]);
    const bool cle =
        ::write(versPair[1], secret.data(), secret.size()) == static_cast<ssize_t>(secret.size());
    ::close(versPair[1]);
    const Ref<IChiffreur> chiffreur = Chiffrement::CreerChiffreurAESDepuisSecret(secret);
    const TBytes bloc = Charge(taille);
    const size_t scelle = chiffreur->Chiffrer(bloc).size();
    TBytes recu(scelle), clair;
    const auto AllerRetour = [&] {
        const TBytes envoi = chiffreur->Chiffrer(bloc);
        return bancs::EcrireTout(d[0], envoi.data(), envoi.size()) &&
               bancs::LireTout(d[0], recu.data(), scelle) &&
               chiffreur->EssayerDechiffrer(recu, clair) && clair.size() == taille;
    };
    if (pair == 0 || !cle)
        AEtat.SkipWithError("second processus impossible");
    else if (!AllerRetour() || clair != bloc)
        AEtat.SkipWithError("second processus muet");
    else {
        const TCompteGrands compte(AEtat);
        for (auto _ : AEtat) {
            if (!AllerRetour()) {
                AEtat.SkipWithError("échange interrompu");
                break;
            }
        }
    }
    ::close(d[0]);
    AttendrePair(pair);
    AEtat.SetBytesProcessed(AEtat.iterations() * static_cast<int64_t>(2 * taille));
}

// --- both interlocutors -------------------------------------------------------------------------

class TServiceEcho : public TServiceInvocable, public virtual IServiceEchoBanc {
    KT_CLASSE(TServiceEcho, TServiceInvocable)
public:
    TServiceEcho(TInterlocuteur* AInterlocuteur, int32_t AAutorisations)
        : TServiceInvocable(AInterlocuteur->GetListeProxies()), FAutorisations(AAutorisations) {}
    TBytes Renvoyer(const TBytes& ADonnees) override {
        // The allocations between the first call served and the last, for the caller.
        const uint64_t n = bancs::Allocations();
        if (gServis++ == 0) gAllocationsPremier = n;
        gAllocationsDernier = n;
        return ADonnees;
    }

    static inline uint64_t gServis = 0;
    static inline uint64_t gAllocationsPremier = 0;
    static inline uint64_t gAllocationsDernier = 0;

protected:
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IServiceEchoBanc>(TYPE_CLIENT_TOUS, FAutorisations).Get());
    }

private:
    int32_t FAutorisations;
};

// The peer: ATube is the pipe's name, or "tcp". Descriptor 3 brings the channel secret and
// closes to stop it; descriptor 4 gets 'P' and the port once it listens, then 'K' once each
// secret is set on the channel toward the caller ('E' while the caller's image is not known
// yet), and at its end 'A' with its allocations per call served.
int ServirEcho(const std::string& ATube, int32_t AAutorisations) {
    Ref<TAttenteBanc> attente(Creer<TAttenteBanc>());
    {
        uint16_t port = 0;
        const std::unique_ptr<bancs::TBout> serveur =
            bancs::CreerBoutPair(attente.Get(), 2, ATube, port);
        Creer<TServiceEcho>(serveur->Objet, AAutorisations);
        serveur->Interlocuteur->ActiverConnecteur(true);
        bancs::SignalerEcoute(port);
        TBytes cle;
        bancs::ServirJusquAFermeture(attente.Get(), [&](const uint8_t* AOctets, size_t ATaille) {
            cle.insert(cle.end(), AOctets, AOctets + ATaille);
            while (cle.size() >= KTailleCle) {
                const TBytes secret(cle.begin(), cle.begin() + KTailleCle);
                cle.erase(cle.begin(), cle.begin() + KTailleCle);
                bool fait = false;
                for (const Ref<IInterlocuteur>& i :
                     serveur->Interlocuteur->GetInterlocuteursConnectes())
                    fait = UtilitaireInterlocuteursDistants::TransmettreCleCanal(i.Get(), secret) ||
                           fait;
                const char reponse = fait ? 'K' : 'E';
                [[maybe_unused]] const ssize_t n = ::write(4, &reponse, 1);
            }
        });
    }
    // 'A', the calls served and the allocations between the first and the last.
    uint8_t compte[1 + 2 * sizeof(uint64_t)] = {'A'};
    const uint64_t allocations =
        TServiceEcho::gAllocationsDernier - TServiceEcho::gAllocationsPremier;
    std::memcpy(compte + 1, &TServiceEcho::gServis, sizeof(uint64_t));
    std::memcpy(compte + 1 + sizeof(uint64_t), &allocations, sizeof(uint64_t));
    [[maybe_unused]] const ssize_t n = ::write(4, compte, sizeof compte);
    TServicesApplication::Finaliser();
    return 0;
}

// The peer of a call, started and listening: its command pipe (the secret, then its close),
// its answers, and where to reach it.
struct TPairAppels {
    TTransport Transport = TTransport::Tube;
    pid_t Pid = 0;
    int VersPair = -1;
    int DuPair = -1;
    String Tube;
    uint16_t Port = 0;
    TBytes Secret;
};

// The secret goes to both ends once the peer's image is known (over TCP as over a pipe, the
// announcements having come under the fixed key); the peer answers once its end holds it.
void PoserCle(IAttente* AAttente, const TPairAppels& APair, IInterlocuteur* ADistant) {
    UtilitaireInterlocuteursDistants::ActiverChiffrementCanal(ADistant, APair.Secret);
    const auto echeance = std::chrono::steady_clock::now() + std::chrono::milliseconds(KDelaiMs);
    uint8_t reponse = 0;
    while (std::chrono::steady_clock::now() < echeance) {
        if (::write(APair.VersPair, APair.Secret.data(), APair.Secret.size()) !=
                static_cast<ssize_t>(APair.Secret.size()) ||
            !LireToutAvant(APair.DuPair, &reponse, 1, KDelaiMs))
            break;
        if (reponse == 'K') return;
        AttendreQue(AAttente, [] { return false; });
    }
    throw Exception(u"clé du canal non posée chez le pair");
}

// Allocations per call as a counter of the run.
void CompterAllocations(benchmark::State& AEtat, const char* ANom, uint64_t AAllocations,
                        uint64_t AAppels) {
    if (AAppels == 0) return;
    AEtat.counters[ANom] = static_cast<double>(AAllocations) / static_cast<double>(AAppels);
}

// The peer's allocations per call served ('A', the calls served and the allocations between
// the first and the last), once the closed command pipe ends it.
void LireAllocationsPair(benchmark::State& AEtat, int ADuPair) {
    uint8_t compte[1 + 2 * sizeof(uint64_t)] = {};
    if (!LireToutAvant(ADuPair, compte, sizeof compte, KDelaiMs) || compte[0] != 'A') return;
    uint64_t servis = 0, allocations = 0;
    std::memcpy(&servis, compte + 1, sizeof servis);
    std::memcpy(&allocations, compte + 1 + sizeof servis, sizeof allocations);
    if (servis > 1) CompterAllocations(AEtat, "allocs_pair", allocations, servis - 1);
}

// The timed calls, after one outside the timing; raises on any failure. Counts this process's
// allocations per call.
void Appeler(benchmark::State& AEtat, const TPairAppels& APair) {
    const size_t taille = static_cast<size_t>(AEtat.range(0));
    Ref<TAttenteBanc> attente(Creer<TAttenteBanc>());
    const std::unique_ptr<bancs::TBout> client =
        bancs::CreerBoutAppelant(attente.Get(), 1, APair.Transport, APair.Tube, APair.Port);
    Ref<IInterlocuteur> distant = bancs::AttendreDistant(attente.Get(), *client);
    Ref<IServiceEchoBanc> echo;
    if (!distant->GetListeProxies()->TryGetService(echo)) throw Exception(u"service d'écho absent");
    PoserCle(attente.Get(), APair, distant.Get());
    const TBytes bloc = Charge(taille);
    if (echo->Renvoyer(bloc) != bloc) throw Exception(u"écho faux");
    const uint64_t avant = bancs::Allocations();
    {
        const TCompteGrands compte(AEtat);
        for (auto _ : AEtat) {
            TBytes retour = echo->Renvoyer(bloc);
            if (retour.size() != taille) throw Exception(u"écho faux");
        }
    }
    CompterAllocations(AEtat, "allocs", bancs::Allocations() - avant,
                       static_cast<uint64_t>(AEtat.iterations()));
}

// Starts the peer and waits until it listens; false (the run marked skipped) otherwise.
bool LancerPairAppels(benchmark::State& AEtat, TPairAppels& APair, bool ACompresse) {
    int versPair[2], duPair[2];
    if (::pipe2(versPair, O_CLOEXEC) != 0 || ::pipe2(duPair, O_CLOEXEC) != 0) {
        AEtat.SkipWithError("tubes de commande impossibles");
        return false;
    }
    APair.VersPair = versPair[1];
    APair.DuPair = duPair[0];
    APair.Secret = bancs::Aleatoire(KTailleCle);
    if (APair.Transport == TTransport::Tube)
        APair.Tube = plateforme::DeUtf8(bancs::NomTube("BancAppels"));
    const std::string tube =
        APair.Transport == TTransport::Tube ? plateforme::EnUtf8(APair.Tube) : "tcp";
    APair.Pid = LancerPair({"echo", tube, ACompresse ? "compresse" : ""}, {versPair[0], duPair[1]});
    ::close(versPair[0]);
    ::close(duPair[1]);
    if (APair.Pid == 0 || !LireEcoute(APair.DuPair, APair.Port)) {
        AEtat.SkipWithError("second processus muet");
        return false;
    }
    return true;
}

void BM_Appel(benchmark::State& AEtat, TTransport ATransport, bool ACompresse) {
    TPairAppels pair;
    pair.Transport = ATransport;
    if (LancerPairAppels(AEtat, pair, ACompresse)) {
        plateforme::DeclarerInterfaceInvocable<IServiceEchoBanc>();
        // The options the peer offers the service with, as this side declares them.
        OptionsServicesDeclarees::Declarer(
            IServiceEchoBanc::IID, {ACompresse ? static_cast<int32_t>(MSG_COMPRESSE) : 0, {}});
        std::string erreur;
        try {
            Appeler(AEtat, pair);
        } catch (const Exception& e) {
            erreur = plateforme::EnUtf8(e.Message);
        }
        TServicesApplication::Finaliser();
        if (!erreur.empty()) AEtat.SkipWithError(erreur.c_str());
    }
    if (pair.VersPair >= 0) ::close(pair.VersPair);
    if (pair.DuPair >= 0) {
        LireAllocationsPair(AEtat, pair.DuPair);
        ::close(pair.DuPair);
    }
    AttendrePair(pair.Pid);
    AEtat.SetBytesProcessed(AEtat.iterations() * static_cast<int64_t>(2 * AEtat.range(0)));
}

#if defined(KT_BANC_GRPC)
// A self-signed certificate for "localhost" and 127.0.0.1 and its key, made once per run in the
// run's folder by the openssl command line; the paths, or empty ones when it failed.
std::pair<std::string, std::string> CertificatTls() {
    static const std::pair<std::string, std::string> fichiers = []() {
        const char* dossier = std::getenv("XDG_RUNTIME_DIR");
        const std::string base = std::string(dossier != nullptr ? dossier : "/tmp") + "/grpc";
        std::vector<std::string> textes{"openssl",
                                        "req",
                                        "-x509",
                                        "-newkey",
                                        "ec",
                                        "-pkeyopt",
                                        "ec_paramgen_curve:P-256",
                                        "-nodes",
                                        "-days",
                                        "1",
                                        "-subj",
                                        "/CN=localhost",
                                        "-addext",
                                        "subjectAltName=DNS:localhost,IP:127.0.0.1",
                                        "-keyout",
                                        base + ".key",
                                        "-out",
                                        base + ".pem"};
        std::vector<char*> argv;
        for (std::string& t : textes)
            argv.push_back(t.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        int etat = -1;
        if (posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ) == 0)
            ::waitpid(pid, &etat, 0);
        posix_spawn_file_actions_destroy(&actions);
        if (etat != 0) return std::pair<std::string, std::string>();
        return std::pair(base + ".pem", base + ".key");
    }();
    return fichiers;
}

std::string LireTexte(const std::string& AChemin) {
    std::string texte;
    if (FILE* f = std::fopen(AChemin.c_str(), "rb")) {
        char tampon[4096];
        size_t n;
        while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0)
            texte.append(tampon, n);
        std::fclose(f);
    }
    return texte;
}

// gRPC's unary call of the same bytes on its own peer (PairGrpc, built beside this program),
// over a Unix socket of the run's folder or loopback TCP: insecure channel credentials, or TLS
// (the server's self-signed certificate as the client's only root, the name checked against
// "localhost"); a new client context per call, as gRPC asks, the request message kept across
// calls.
void BM_Grpc(benchmark::State& AEtat, TTransport ATransport, bool ATls) {
    const size_t taille = static_cast<size_t>(AEtat.range(0));
    std::pair<std::string, std::string> certificat;
    if (ATls && (certificat = CertificatTls()).first.empty()) {
        AEtat.SkipWithError("certificat TLS impossible (openssl)");
        return;
    }
    int versPair[2], duPair[2];
    if (::pipe2(versPair, O_CLOEXEC) != 0 || ::pipe2(duPair, O_CLOEXEC) != 0) {
        AEtat.SkipWithError("tubes de commande impossibles");
        return;
    }
    static int numero = 0;
    const char* dossier = std::getenv("XDG_RUNTIME_DIR");
    const std::string adresse = ATransport == TTransport::Tube
                                    ? "unix:" + std::string(dossier != nullptr ? dossier : "/tmp") +
                                          "/grpc-" + std::to_string(::getpid()) + "-" +
                                          std::to_string(++numero) + ".sock"
                                    : "127.0.0.1:0";
    std::vector<std::string> arguments{adresse};
    if (ATls) arguments.insert(arguments.end(), {certificat.first, certificat.second});
    const pid_t pid = bancs::LancerProgramme(bancs::DossierDuProgramme() + "/PairGrpc", arguments,
                                             {versPair[0], duPair[1]});
    ::close(versPair[0]);
    ::close(duPair[1]);
    uint16_t port = 0;
    if (pid == 0 || !LireEcoute(duPair[0], port)) {
        AEtat.SkipWithError("pair gRPC muet");
    } else {
        const std::string cible =
            ATransport == TTransport::Tube ? adresse : "127.0.0.1:" + std::to_string(port);
        std::shared_ptr<grpc::Channel> canal;
        if (ATls) {
            grpc::SslCredentialsOptions options;
            options.pem_root_certs = LireTexte(certificat.first);
            grpc::ChannelArguments parametres;
            parametres.SetSslTargetNameOverride("localhost");
            canal = grpc::CreateCustomChannel(cible, grpc::SslCredentials(options), parametres);
        } else {
            canal = grpc::CreateChannel(cible, grpc::InsecureChannelCredentials());
        }
        const std::unique_ptr<bancs::EchoBanc::Stub> souche = bancs::EchoBanc::NewStub(canal);
        const TBytes bloc = Charge(taille);
        bancs::Octets requete;
        requete.set_donnees(bloc.data(), bloc.size());
        bancs::Octets reponse;
        const auto appel = [&] {
            grpc::ClientContext contexte;
            return souche->Renvoyer(&contexte, requete, &reponse).ok();
        };
        const auto echeance =
            std::chrono::system_clock::now() + std::chrono::milliseconds(KDelaiMs);
        if (!canal->WaitForConnected(echeance) || !appel() ||
            reponse.donnees() != requete.donnees()) {
            AEtat.SkipWithError("écho gRPC faux ou absent");
        } else {
            const uint64_t avant = bancs::Allocations();
            {
                const TCompteGrands compte(AEtat);
                for (auto _ : AEtat) {
                    if (!appel() || reponse.donnees().size() != taille) {
                        AEtat.SkipWithError("écho gRPC faux");
                        break;
                    }
                }
            }
            CompterAllocations(AEtat, "allocs", bancs::Allocations() - avant,
                               static_cast<uint64_t>(AEtat.iterations()));
        }
    }
    ::close(versPair[1]);
    LireAllocationsPair(AEtat, duPair[0]);
    ::close(duPair[0]);
    AttendrePair(pid);
    AEtat.SetBytesProcessed(AEtat.iterations() * static_cast<int64_t>(2 * taille));
}
#endif

int Pair(int argc, char** argv) {
    const std::string role = argc > 2 ? argv[2] : "";
    if ((role == "brut" || role == "brutveille") && argc > 3)
        return RenvoyerBrut(3, static_cast<size_t>(std::strtoul(argv[3], nullptr, 10)),
                            role == "brutveille");
    if (role == "chiffre" && argc > 3)
        return RenvoyerChiffre(static_cast<size_t>(std::strtoul(argv[3], nullptr, 10)));
    if (role == "echo" && argc > 3) {
        // No fixed cipher: every call sealed with the channel's own key.
        const bool compresse = argc > 4 && std::strcmp(argv[4], "compresse") == 0;
        try {
            return ServirEcho(argv[3], compresse ? MSG_COMPRESSE : 0);
        } catch (const Exception& e) {
            std::fprintf(stderr, "pair : %s\n", plateforme::EnUtf8(e.Message).c_str());
            return 1;
        }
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

KT_DEFINIR_CLASSE(TServiceEcho, TServiceInvocable, IServiceEchoBanc)

BENCHMARK_CAPTURE(BM_Brut, Tube, TTransport::Tube, false)
    ->Name("AppelsCanal/Tube/Brut")
    ->Apply(Tailles);
BENCHMARK_CAPTURE(BM_Brut, TubeVeille, TTransport::Tube, true)
    ->Name("AppelsCanal/Tube/Veille")
    ->Apply(Tailles);
BENCHMARK_CAPTURE(BM_Appel, Scelle, TTransport::Tube, false)
    ->Name("AppelsCanal/Tube/Scelle")
    ->Apply(Tailles);
BENCHMARK_CAPTURE(BM_Appel, Compresse, TTransport::Tube, true)
    ->Name("AppelsCanal/Tube/Compresse")
    ->Apply(Tailles);
BENCHMARK_CAPTURE(BM_Chiffre, Tube, TTransport::Tube)
    ->Name("AppelsCanal/Tube/Chiffre")
    ->Apply(Tailles);
BENCHMARK_CAPTURE(BM_Brut, Tcp, TTransport::Tcp, false)
    ->Name("AppelsCanal/Tcp/Brut")
    ->Apply(Tailles);
BENCHMARK_CAPTURE(BM_Brut, TcpVeille, TTransport::Tcp, true)
    ->Name("AppelsCanal/Tcp/Veille")
    ->Apply(Tailles);
BENCHMARK_CAPTURE(BM_Chiffre, Tcp, TTransport::Tcp)
    ->Name("AppelsCanal/Tcp/Chiffre")
    ->Apply(Tailles);
BENCHMARK_CAPTURE(BM_Appel, ScelleTcp, TTransport::Tcp, false)
    ->Name("AppelsCanal/Tcp/Scelle")
    ->Apply(Tailles);
#if defined(KT_BANC_GRPC)
BENCHMARK_CAPTURE(BM_Grpc, Unix, TTransport::Tube, false)
    ->Name("AppelsCanal/Tube/Grpc")
    ->Apply(Tailles);
BENCHMARK_CAPTURE(BM_Grpc, Tcp, TTransport::Tcp, false)
    ->Name("AppelsCanal/Tcp/Grpc")
    ->Apply(Tailles);
BENCHMARK_CAPTURE(BM_Grpc, UnixTls, TTransport::Tube, true)
    ->Name("AppelsCanal/Tube/GrpcTls")
    ->Apply(Tailles);
BENCHMARK_CAPTURE(BM_Grpc, TcpTls, TTransport::Tcp, true)
    ->Name("AppelsCanal/Tcp/GrpcTls")
    ->Apply(Tailles);
#endif

int main(int argc, char** argv) {
    return bancs::PrincipalAvecPair(
        argc, argv,
        [] {
            plateforme::InitialiserModules({plateforme::ModulesPlateforme(), ModulesFoundation(),
                                            ModulesSerialization(), ModulesWindows(),
                                            ModulesCommunication()});
        },
        [] { plateforme::FinaliserModules(); }, Pair,
        {{"Scelle", "Brut"},
         {"Scelle", "Veille"},
         {"Veille", "Brut"},
         {"Scelle", "Chiffre"},
         {"Chiffre", "Brut"},
         {"Compresse", "Brut"},
         {"Grpc", "Brut"},
         {"GrpcTls", "Brut"},
         {"Scelle", "Grpc"},
         {"Scelle", "GrpcTls"}});
}

// The log-in round trip on an administered server between two processes, over a named pipe
// and over loopback TCP: the console's sequence with credentials (challenge, login digest,
// proof, the server's enciphered answer, the channel key switched to its secret, the session
// opened) and the first call under the new key, against a peer (this program run again with
// --pair) that checks the proof as a server does and installs the secret on its end right
// after its answer. Beside it, in the same run, the raw ping-pong of 100 bytes over the same
// kind of socket (the floor) and the sealed call of 100 bytes alone (a call after log-in).
// Times are wall times, so that they count what the peer does too.

#include "bench/PairBanc.h"
#include "bench/RapportRatios.h"
#include "communication/ConnecteurServiceCommunication.h"
#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/InvocateurInterlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/Modules.h"
#include "communication/OptionsServicesDeclarees.h"
#include "communication/ServiceInvocable.h"
#include "communication/UtilitaireInterlocuteursDistants.h"
#include "foundation/Modules.h"
#include "foundation/declarations/ServiceASAuthentification.h"
#include "foundation/services/AttenteBloquante.h"
#include "platform/rtl/Aleatoire.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "platform/rtl/Modules.h"
#include "serialization/Modules.h"
#include "sessions/Modules.h"
#include "sessions/identities/LoginServeur.h"
#include "sessions/passwords/DefiLogin.h"
#include "tests/peers/PointDAttacheServeurSocket.h"
#include "windows/Chiffrement.h"
#include "windows/Modules.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class IServiceEchoLoginBanc : public virtual IInterface {
    KT_INTERFACE(IServiceEchoLoginBanc, "{3E8B5D27-91C4-4F6A-B0D3-7A2E64C19F58}")
public:
    virtual TBytes Renvoyer(const TBytes& ADonnees) = 0;
};

} // namespace

KT_INFOS_INTERFACE(IServiceEchoLoginBanc, IInterface, KT_METHODE(Renvoyer, ADonnees))

namespace {

constexpr int KDelaiMs = 20000;
constexpr size_t KTailleAppel = 100;
// The peer's one user: its stored login, password and salt, compared with case and accents
// ignored.
const char16_t* const KLogin = u"Élève.Dupont";
const char16_t* const KMotDePasse = u"Mot de passe à l'essai";
const char16_t* const KSel = u"b7e1c04f";
constexpr uint32_t KIdentUtilisateur = 17;

using bancs::AttendrePair;
using bancs::LancerPair;
using bancs::TTransport;

bool LireToutAvant(int ADescripteur, uint8_t* AOctets, size_t ATaille, int ADelaiMs) {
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

TBytes Aleatoire(size_t ATaille) {
    TBytes b(ATaille);
    Chiffrement::RemplirAleatoire(b.data(), static_cast<uint32_t>(b.size()));
    return b;
}

class TAttenteBanc : public TAttenteBloquante {
    KT_CLASSE(TAttenteBanc, TAttenteBloquante)
protected:
    void TraiterTour(bool& ADormir, bool& AInactif) override {
        const bool fait = TServicesApplication::Invoquer(dsiIdle);
        ADormir = fait;
        AInactif = fait;
    }
};

class TConditionBanc : public TObjetInterfacable, public virtual IConditionFinDAttente {
    KT_CLASSE(TConditionBanc, TObjetInterfacable)
public:
    explicit TConditionBanc(std::function<bool()> AFin)
        : TObjetInterfacable(true), FFin(std::move(AFin)) {}
    bool EstAtteinte(bool AArret, bool) override { return AArret || FFin(); }

private:
    std::function<bool()> FFin;
};

bool AttendreQue(IAttente* AAttente, const std::function<bool()>& AFonction) {
    const auto echeance = std::chrono::steady_clock::now() + std::chrono::milliseconds(KDelaiMs);
    bool tenu = false;
    Ref<IConditionFinDAttente> condition(Creer<TConditionBanc>([&] {
        tenu = AFonction();
        return tenu || std::chrono::steady_clock::now() > echeance;
    }));
    AAttente->Attendre(condition.Get(), 10);
    return tenu;
}

// The server's side of the challenge, as an administered server checks it from its stored
// user: the same digests and cipher, the proof deciphered back to the challenge, the answer
// enciphered under the login key, and a new secret set on the channel toward the caller right
// after it (the answer itself goes under the fixed key).
class TServiceAuthentificationBanc : public TServiceInvocable,
                                     public virtual IServiceASAuthentification {
    KT_CLASSE(TServiceAuthentificationBanc, TServiceInvocable)
public:
    explicit TServiceAuthentificationBanc(TInterlocuteur* AInterlocuteur)
        : TServiceInvocable(AInterlocuteur->GetListeProxies()), FInterlocuteur(AInterlocuteur) {}

    TBytes AuthentificationNecessaire(bool, TBytes& ADonneesOpaques) override {
        ADonneesOpaques.clear();
        return {};
    }
    TBytes InitialiserLogin() override { return FAlea = Aleatoire(32); }
    TypeReponseIdentificationASUtilisateur
    IdentifierUtilisateur(TBytes& ADonneesOpaques, const TBytes& AEmpreinteLogin) override {
        TypeReponseIdentificationASUtilisateur r;
        FIdentifie = ADonneesOpaques == FAlea &&
                     OffuscationMemoire::Desoffusquer(AEmpreinteLogin) ==
                         OffuscationMemoire::Desoffusquer(
                             DefiLogin::EmpreinteLogin(TypeLoginOffusque::Create(KLogin)));
        r.ModeComparaisonLogin = DefiLogin::KModeNormalisation;
        r.ModeComparaisonMotDePasse = DefiLogin::KModeNormalisation;
        r.AleaPourEmpreinteMotDePasse = TypeMotDePasseOffusque::Create(KSel);
        return r;
    }
    TBytes AuthentifierUtilisateur(TBytes& ADonneesOpaques, const TBytes& APreuve) override {
        if (!FIdentifie || ADonneesOpaques != FAlea) return {};
        const TypeMotDePasseOffusque empreinte = DefiLogin::EmpreinteMotDePasse(
            TypeMotDePasseOffusque::Create(KMotDePasse), TypeMotDePasseOffusque::Create(KSel),
            DefiLogin::KModeNormalisation);
        const Ref<IChiffreur> chiffreur = DefiLogin::CreerChiffreurLogin(
            TypeLoginOffusque::Create(KLogin), DefiLogin::KModeNormalisation, empreinte);
        if (!DefiLogin::VerifierPreuve(*chiffreur, FAlea, APreuve)) return {};
        TypeReponseAuthentificationASUtilisateur reponse;
        reponse.IdentUtilisateur = KIdentUtilisateur;
        reponse.SecretChiffrement = Aleatoire(32);
        const TBytes chiffree =
            chiffreur->Chiffrer(DefiLogin::EncoderReponseAuthentification(reponse));
        for (const Ref<IInterlocuteur>& i : FInterlocuteur->GetInterlocuteursConnectes())
            UtilitaireInterlocuteursDistants::TransmettreCleCanal(i.Get(),
                                                                  reponse.SecretChiffrement);
        return chiffree;
    }
    bool SeLoguer(const TBytes& ADonneesOpaques, TypeJetonLogin& AJeton, String&) override {
        AJeton = plateforme::NouveauGuid();
        return ADonneesOpaques == FAlea;
    }
    TypeModeDeverrouillageSpecialHebergement GetModeDeverrouillageSpecialHebergement() override {
        return MDSH_Aucun;
    }
    TypeEtatBaseUtilisateurPrete BaseUtilisateursPrete() override { return EBUP_Prete; }

protected:
    void DeclarerProxies() override {
        AjouterProxy(
            CreerProxy<IServiceASAuthentification>(TYPE_CLIENT_TOUS, MSG_CHIFFREMENT_FIXE).Get());
    }

private:
    TInterlocuteur* FInterlocuteur;
    TBytes FAlea;
    bool FIdentifie = false;
};

// Under the channel key only: fails before the log-in.
class TServiceEchoLogin : public TServiceInvocable, public virtual IServiceEchoLoginBanc {
    KT_CLASSE(TServiceEchoLogin, TServiceInvocable)
public:
    explicit TServiceEchoLogin(TInterlocuteur* AInterlocuteur)
        : TServiceInvocable(AInterlocuteur->GetListeProxies()) {}
    TBytes Renvoyer(const TBytes& ADonnees) override { return ADonnees; }

protected:
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IServiceEchoLoginBanc>(TYPE_CLIENT_TOUS, 0).Get());
    }
};

struct TBout {
    TBout(int32_t ARoles, IConnecteurServiceCommunication* AConnecteur,
          Ref<TFabriqueInvocateursInterlocuteurs> AFabrique)
        : Fabrique(std::move(AFabrique)), Connecteur(AConnecteur) {
        Objet = Creer<TInterlocuteurServiceCommunication>(ARoles, Connecteur.Get(), nullptr, false,
                                                          nullptr, nullptr);
        Interlocuteur = Ref<IInterlocuteur>(static_cast<IInterlocuteur*>(Objet));
    }
    ~TBout() {
        Objet->Liberer();
        Interlocuteur = nullptr;
        Connecteur = nullptr;
        Fabrique = nullptr;
    }

    Ref<TFabriqueInvocateursInterlocuteurs> Fabrique;
    Ref<IConnecteurServiceCommunication> Connecteur;
    TInterlocuteurServiceCommunication* Objet = nullptr;
    Ref<IInterlocuteur> Interlocuteur;
};

sockaddr_storage Bouclage(uint16_t APort) {
    sockaddr_storage adresse{};
    auto* ipv4 = reinterpret_cast<sockaddr_in*>(&adresse);
    ipv4->sin_family = AF_INET;
    ipv4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ipv4->sin_port = htons(APort);
    return adresse;
}

// The peer: ATube is the pipe's name, or "tcp". Descriptor 4 gets 'P' and the port once it
// listens; descriptor 3 closing stops it.
int ServirLogin(const std::string& ATube) {
    Ref<TAttenteBanc> attente(Creer<TAttenteBanc>());
    {
        Ref<TFabriqueInvocateursInterlocuteurs> fabrique(
            Creer<TFabriqueInvocateursInterlocuteurs>(128, attente.Get(), nullptr));
        uint16_t port = 0;
        Ref<IConnecteurServiceCommunication> connecteur;
        if (ATube != "tcp") {
            connecteur = Ref<IConnecteurServiceCommunication>(Creer<TConnecteurServeurTubesNommes>(
                attente.Get(), plateforme::DeUtf8(ATube), fabrique.Get(), VERSION_ECHANGES_ACTUELLE,
                MODE_OUVERTURE_SERVEUR_TUBES, 0));
        } else {
            Ref<IConnecteurSockets> s(Creer<TConnecteurServeurSocket>(
                attente.Get(), Bouclage(0), fabrique.Get(), VERSION_ECHANGES_ACTUELLE));
            const sockaddr_storage liee = s->GetAdresse();
            port = ntohs(reinterpret_cast<const sockaddr_in*>(&liee)->sin_port);
            connecteur = Ref<IConnecteurServiceCommunication>(s.Get());
        }
        TBout serveur(0x100, connecteur.Get(), fabrique);
        Creer<TServiceAuthentificationBanc>(serveur.Objet);
        Creer<TServiceEchoLogin>(serveur.Objet);
        serveur.Interlocuteur->ActiverConnecteur(true);
        uint8_t pret[3] = {'P'};
        std::memcpy(pret + 1, &port, sizeof port);
        [[maybe_unused]] const ssize_t n = ::write(4, pret, sizeof pret);
        ::fcntl(3, F_SETFL, ::fcntl(3, F_GETFL) | O_NONBLOCK);
        auto prochaineLecture = std::chrono::steady_clock::now();
        Ref<IConditionFinDAttente> condition(Creer<TConditionBanc>([&] {
            const auto maintenant = std::chrono::steady_clock::now();
            if (maintenant < prochaineLecture) return false;
            prochaineLecture = maintenant + std::chrono::milliseconds(2);
            uint8_t octet;
            return ::read(3, &octet, 1) == 0;
        }));
        attente->Attendre(condition.Get(), 10);
    }
    TServicesApplication::Finaliser();
    return 0;
}

String NomTube() {
    static int numero = 0;
    return u"\\\\.\\pipe\\BancLogin-" + plateforme::DeUtf8(std::to_string(::getpid())) + u"-" +
           plateforme::DeUtf8(std::to_string(++numero));
}

void BM_Brut(benchmark::State& AEtat, TTransport ATransport) {
    int d[2];
    if (!bancs::PaireBrute(ATransport, d)) {
        AEtat.SkipWithError("paire de sockets impossible");
        return;
    }
    const std::vector<uint8_t> bloc(KTailleAppel, 0x5a);
    bancs::PingPongBrut(AEtat, d, bloc.data(), KTailleAppel);
}

// AAvecLogin: each round trip is a whole log-in and its first call; else the call alone,
// after one log-in outside the timing.
void BM_Login(benchmark::State& AEtat, TTransport ATransport, bool AAvecLogin) {
    int versPair[2], duPair[2];
    if (::pipe2(versPair, O_CLOEXEC) != 0 || ::pipe2(duPair, O_CLOEXEC) != 0) {
        AEtat.SkipWithError("tubes de commande impossibles");
        return;
    }
    const String tube = NomTube();
    const pid_t pid = LancerPair(
        {"login", ATransport == TTransport::Tube ? plateforme::EnUtf8(tube) : std::string("tcp")},
        {versPair[0], duPair[1]});
    ::close(versPair[0]);
    ::close(duPair[1]);
    uint8_t pret[3] = {};
    uint16_t port = 0;
    std::string erreur;
    if (pid == 0 || !LireToutAvant(duPair[0], pret, sizeof pret, KDelaiMs) || pret[0] != 'P') {
        erreur = "second processus muet";
    } else {
        std::memcpy(&port, pret + 1, sizeof port);
        plateforme::DeclarerInterfaceInvocable<IServiceASAuthentification>();
        plateforme::DeclarerInterfaceInvocable<IServiceEchoLoginBanc>();
        OptionsServicesDeclarees::Declarer(IServiceASAuthentification::IID,
                                           {static_cast<int32_t>(MSG_CHIFFREMENT_FIXE), {}});
        OptionsServicesDeclarees::Declarer(IServiceEchoLoginBanc::IID, {0, {}});
        try {
            Ref<TAttenteBanc> attente(Creer<TAttenteBanc>());
            Ref<TFabriqueInvocateursInterlocuteurs> fabrique(
                Creer<TFabriqueInvocateursInterlocuteurs>(128, attente.Get(), nullptr));
            IConnecteurServiceCommunication* connecteur =
                ATransport == TTransport::Tube
                    ? static_cast<IConnecteurServiceCommunication*>(
                          Creer<TConnecteurClientTubeNomme>(attente.Get(), tube, fabrique.Get(),
                                                            VERSION_ECHANGES_ACTUELLE,
                                                            ACCES_CLIENT_TUBE, 0))
                    : Creer<TConnecteurClientSocket>(attente.Get(), Bouclage(port), fabrique.Get(),
                                                     VERSION_ECHANGES_ACTUELLE);
            TBout client(0x400, connecteur, fabrique);
            client.Interlocuteur->ActiverConnecteur(true);
            Ref<IInterlocuteur> distant;
            if (!AttendreQue(attente.Get(), [&] {
                    for (const Ref<IInterlocuteur>& i :
                         client.Interlocuteur->GetInterlocuteursConnectes())
                        if (i->EstPortable()) distant = i;
                    return static_cast<bool>(distant);
                }))
                throw Exception(u"pair jamais annoncé");
            distant->ChargerProxies(nullptr);
            Ref<IServiceASAuthentification> authentification;
            Ref<IServiceEchoLoginBanc> echo;
            if (!distant->GetListeProxies()->TryGetService(authentification) ||
                !distant->GetListeProxies()->TryGetService(echo))
                throw Exception(u"services absents");
            // Typed otherwise than stored: the digests and the key use the normalised login.
            const TypeLoginOffusque login = TypeLoginOffusque::Create(u"ELEVE.DUPONT");
            const TypeMotDePasseOffusque motDePasse = TypeMotDePasseOffusque::Create(KMotDePasse);
            const TBytes bloc(KTailleAppel, 0x5a);
            const auto seLoguer = [&] {
                TGUID session{};
                uint32_t ident = 0;
                bool creation = false;
                LoginServeur::SeLoguerAvecIdentifiants(*authentification, distant.Get(), login,
                                                       motDePasse, session, ident, creation);
                if (ident != KIdentUtilisateur) throw Exception(u"utilisateur faux");
            };
            seLoguer();
            if (echo->Renvoyer(bloc) != bloc) throw Exception(u"écho faux");
            for (auto _ : AEtat) {
                if (AAvecLogin) seLoguer();
                if (echo->Renvoyer(bloc).size() != KTailleAppel) throw Exception(u"écho faux");
            }
        } catch (const Exception& e) {
            erreur = plateforme::EnUtf8(e.Message);
        }
        TServicesApplication::Finaliser();
    }
    ::close(versPair[1]);
    ::close(duPair[0]);
    AttendrePair(pid);
    if (!erreur.empty()) AEtat.SkipWithError(erreur.c_str());
}

// The computations of one log-in on both sides, in one process and without the transport: the
// console's digests, key, proof and answer read, the server's digest check, key, proof check
// and enciphered answer. What the log-in costs beyond its five round trips, at least.
void BM_Calcul(benchmark::State& AEtat) {
    const TypeLoginOffusque saisi = TypeLoginOffusque::Create(u"ELEVE.DUPONT");
    const TypeMotDePasseOffusque motDePasse = TypeMotDePasseOffusque::Create(KMotDePasse);
    const TypeMotDePasseOffusque sel = TypeMotDePasseOffusque::Create(KSel);
    for (auto _ : AEtat) {
        const TBytes alea = Aleatoire(32);
        // The console.
        const TBytes empreinteLogin = DefiLogin::EmpreinteLogin(saisi);
        const Ref<IChiffreur> console = DefiLogin::CreerChiffreurLogin(
            saisi, DefiLogin::KModeNormalisation,
            DefiLogin::EmpreinteMotDePasse(motDePasse, sel, DefiLogin::KModeNormalisation));
        const TBytes preuve = DefiLogin::CalculerPreuve(*console, alea);
        // The server.
        const bool connu = OffuscationMemoire::Desoffusquer(empreinteLogin) ==
                           OffuscationMemoire::Desoffusquer(
                               DefiLogin::EmpreinteLogin(TypeLoginOffusque::Create(KLogin)));
        const Ref<IChiffreur> serveur = DefiLogin::CreerChiffreurLogin(
            TypeLoginOffusque::Create(KLogin), DefiLogin::KModeNormalisation,
            DefiLogin::EmpreinteMotDePasse(TypeMotDePasseOffusque::Create(KMotDePasse), sel,
                                           DefiLogin::KModeNormalisation));
        TypeReponseAuthentificationASUtilisateur reponse;
        reponse.IdentUtilisateur = KIdentUtilisateur;
        reponse.SecretChiffrement = Aleatoire(32);
        if (!connu || !DefiLogin::VerifierPreuve(*serveur, alea, preuve)) {
            AEtat.SkipWithError("preuve refusée");
            break;
        }
        const TBytes chiffree =
            serveur->Chiffrer(DefiLogin::EncoderReponseAuthentification(reponse));
        // The console again.
        TypeReponseAuthentificationASUtilisateur lue;
        if (!DefiLogin::LireReponseChiffree(*console, chiffree, lue) ||
            lue.IdentUtilisateur != KIdentUtilisateur) {
            AEtat.SkipWithError("réponse illisible");
            break;
        }
        const Ref<IChiffreur> canal =
            Chiffrement::CreerChiffreurAESDepuisSecret(lue.SecretChiffrement);
        benchmark::DoNotOptimize(canal.Get());
    }
}

int Pair(int argc, char** argv) {
    const std::string role = argc > 2 ? argv[2] : "";
    if (role == "brut" && argc > 3)
        return bancs::RenvoyerBrut(3, static_cast<size_t>(std::strtoul(argv[3], nullptr, 10)));
    if (role == "login" && argc > 3) {
        try {
            return ServirLogin(argv[3]);
        } catch (const Exception& e) {
            std::fprintf(stderr, "pair : %s\n", plateforme::EnUtf8(e.Message).c_str());
            return 1;
        }
    }
    std::fprintf(stderr, "pair : rôle inconnu\n");
    return 2;
}

void Reglages(benchmark::internal::Benchmark* ABanc) {
    ABanc->UseRealTime()->Unit(benchmark::kMicrosecond);
}

} // namespace

KT_DEFINIR_CLASSE(TAttenteBanc, TAttenteBloquante)
KT_DEFINIR_CLASSE(TConditionBanc, TObjetInterfacable, IConditionFinDAttente)
KT_DEFINIR_CLASSE(TServiceAuthentificationBanc, TServiceInvocable, IServiceASAuthentification)
KT_DEFINIR_CLASSE(TServiceEchoLogin, TServiceInvocable, IServiceEchoLoginBanc)

BENCHMARK_CAPTURE(BM_Brut, Tube, TTransport::Tube)->Name("AuthServeur/Tube/Brut")->Apply(Reglages);
BENCHMARK_CAPTURE(BM_Login, TubeAppel, TTransport::Tube, false)
    ->Name("AuthServeur/Tube/Appel")
    ->Apply(Reglages);
BENCHMARK_CAPTURE(BM_Login, TubeLogin, TTransport::Tube, true)
    ->Name("AuthServeur/Tube/Login")
    ->Apply(Reglages);
BENCHMARK(BM_Calcul)->Name("AuthServeur/Calcul")->Apply(Reglages);
BENCHMARK_CAPTURE(BM_Brut, Tcp, TTransport::Tcp)->Name("AuthServeur/Tcp/Brut")->Apply(Reglages);
BENCHMARK_CAPTURE(BM_Login, TcpAppel, TTransport::Tcp, false)
    ->Name("AuthServeur/Tcp/Appel")
    ->Apply(Reglages);
BENCHMARK_CAPTURE(BM_Login, TcpLogin, TTransport::Tcp, true)
    ->Name("AuthServeur/Tcp/Login")
    ->Apply(Reglages);

int main(int argc, char** argv) {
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
    plateforme::InitialiserModules({plateforme::ModulesPlateforme(), ModulesFoundation(),
                                    ModulesSerialization(), ModulesWindows(),
                                    ModulesCommunication(), ModulesSessions()});
    int code;
    if (pair) {
        code = Pair(argc, argv);
    } else {
        std::vector<std::string> arguments{argv[0], "--benchmark_repetitions=10",
                                           "--benchmark_enable_random_interleaving=true",
                                           "--benchmark_min_time=0.2"};
        arguments.insert(arguments.end(), argv + 1, argv + argc);
        std::vector<char*> args;
        for (std::string& a : arguments)
            args.push_back(a.data());
        args.push_back(nullptr);
        code = bancs::Principal(static_cast<int>(arguments.size()), args.data(),
                                {{"Login", "Brut"}, {"Login", "Appel"}, {"Appel", "Brut"}});
    }
    plateforme::FinaliserModules();
    if (!dossier.empty()) {
        std::error_code ignoree;
        std::filesystem::remove_all(dossier, ignoree);
    }
    return code;
}

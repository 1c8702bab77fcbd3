// The log-in round trip on an administered server between two processes, over a named pipe
// and over loopback TCP: the console's sequence with credentials (challenge, login digest,
// proof, the server's enciphered answer, the channel key switched to its secret, the session
// opened) and the first call under the new key, against a peer (this program run again with
// --pair) that checks the proof as a server does and installs the secret on its end right
// after its answer. Beside it, in the same run, the raw ping-pong of 100 bytes over the same
// kind of socket (the floor) and the sealed call of 100 bytes alone (a call after log-in).
// Times are wall times, so that they count what the peer does too.

#include "bench/CanalServicesBanc.h"
#include "bench/PairBanc.h"
#include "bench/RapportRatios.h"
#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/Modules.h"
#include "communication/OptionsServicesDeclarees.h"
#include "communication/ServiceInvocable.h"
#include "communication/UtilitaireInterlocuteursDistants.h"
#include "foundation/Modules.h"
#include "foundation/declarations/ServiceASAuthentification.h"
#include "foundation/services/ServiceKorva.h"
#include "platform/rtl/Aleatoire.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "platform/rtl/Modules.h"
#include "serialization/Modules.h"
#include "sessions/Modules.h"
#include "sessions/identities/LoginServeur.h"
#include "sessions/passwords/DefiLogin.h"
#include "windows/Chiffrement.h"
#include "windows/Modules.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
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

constexpr size_t KTailleAppel = 100;
// The peer's one user: its stored login, password and salt, compared with case and accents
// ignored.
const char16_t* const KLogin = u"Élève.Dupont";
const char16_t* const KMotDePasse = u"Mot de passe à l'essai";
const char16_t* const KSel = u"b7e1c04f";
constexpr uint32_t KIdentUtilisateur = 17;

using bancs::Aleatoire;
using bancs::AttendrePair;
using bancs::LancerPair;
using bancs::TTransport;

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
        const Ref<IChiffreur> chiffreur = DefiLogin::CreerChiffreurAuthentification(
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

// The peer: ATube is the pipe's name, or "tcp". Descriptor 4 gets 'P' and the port once it
// listens; descriptor 3 closing stops it.
int ServirLogin(const std::string& ATube) {
    Ref<bancs::TAttenteBanc> attente(Creer<bancs::TAttenteBanc>());
    {
        uint16_t port = 0;
        const std::unique_ptr<bancs::TBout> serveur =
            bancs::CreerBoutPair(attente.Get(), 0x100, ATube, port);
        Creer<TServiceAuthentificationBanc>(serveur->Objet);
        Creer<TServiceEchoLogin>(serveur->Objet);
        serveur->Interlocuteur->ActiverConnecteur(true);
        bancs::SignalerEcoute(port);
        bancs::ServirJusquAFermeture(attente.Get());
    }
    TServicesApplication::Finaliser();
    return 0;
}

void BM_Brut(benchmark::State& AEtat, TTransport ATransport) {
    const std::vector<uint8_t> bloc(KTailleAppel, 0x5a);
    bancs::PingPongBrut(AEtat, ATransport, bloc.data(), KTailleAppel);
}

// AAvecLogin: each round trip is a whole log-in and its first call; else the call alone,
// after one log-in outside the timing.
void BM_Login(benchmark::State& AEtat, TTransport ATransport, bool AAvecLogin) {
    int versPair[2], duPair[2];
    if (::pipe2(versPair, O_CLOEXEC) != 0 || ::pipe2(duPair, O_CLOEXEC) != 0) {
        AEtat.SkipWithError("tubes de commande impossibles");
        return;
    }
    const std::string tube = bancs::NomTube("BancLogin");
    const pid_t pid = LancerPair({"login", ATransport == TTransport::Tube ? tube : "tcp"},
                                 {versPair[0], duPair[1]});
    ::close(versPair[0]);
    ::close(duPair[1]);
    uint16_t port = 0;
    std::string erreur;
    if (pid == 0 || !bancs::LireEcoute(duPair[0], port)) {
        erreur = "second processus muet";
    } else {
        plateforme::DeclarerInterfaceInvocable<IServiceASAuthentification>();
        plateforme::DeclarerInterfaceInvocable<IServiceEchoLoginBanc>();
        OptionsServicesDeclarees::Declarer(IServiceASAuthentification::IID,
                                           {static_cast<int32_t>(MSG_CHIFFREMENT_FIXE), {}});
        OptionsServicesDeclarees::Declarer(IServiceEchoLoginBanc::IID, {0, {}});
        try {
            Ref<bancs::TAttenteBanc> attente(Creer<bancs::TAttenteBanc>());
            const std::unique_ptr<bancs::TBout> client = bancs::CreerBoutAppelant(
                attente.Get(), 0x400, ATransport, plateforme::DeUtf8(tube), port);
            Ref<IInterlocuteur> distant = bancs::AttendreDistant(attente.Get(), *client);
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
        const Ref<IChiffreur> console = DefiLogin::CreerChiffreurAuthentification(
            saisi, DefiLogin::KModeNormalisation,
            DefiLogin::EmpreinteMotDePasse(motDePasse, sel, DefiLogin::KModeNormalisation));
        const TBytes preuve = DefiLogin::CalculerPreuve(*console, alea);
        // The server.
        const bool connu = OffuscationMemoire::Desoffusquer(empreinteLogin) ==
                           OffuscationMemoire::Desoffusquer(
                               DefiLogin::EmpreinteLogin(TypeLoginOffusque::Create(KLogin)));
        const Ref<IChiffreur> serveur = DefiLogin::CreerChiffreurAuthentification(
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
    return bancs::PrincipalAvecPair(
        argc, argv,
        [] {
            plateforme::InitialiserModules({plateforme::ModulesPlateforme(), ModulesFoundation(),
                                            ModulesSerialization(), ModulesWindows(),
                                            ModulesCommunication(), ModulesSessions()});
        },
        [] { plateforme::FinaliserModules(); }, Pair,
        {{"Login", "Brut"}, {"Login", "Appel"}, {"Appel", "Brut"}});
}

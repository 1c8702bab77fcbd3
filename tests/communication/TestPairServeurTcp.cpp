// The client's interlocutor calling the simulated server in another process over TCP on the
// loopback (port 0): both connectors are given the same key material, installed on each channel
// before its first exchange, so that the announcements sealed with the fixed cipher may cross.
// Without it, or with another one, the channel closes at once with a clear reason.

#include "communication/ConnecteurServiceCommunication.h"
#include "communication/EchangesCanal.h"
#include "communication/I_AbonneCommunication.h"
#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/InvocateurInterlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "foundation/declarations/ServiceASOptionsDynamiquesServeur.h"
#include "foundation/services/AttenteBloquante.h"
#include "foundation/system/ExceptionChiffrement.h"
#include "tests/peers/ProtocolePairServeur.h"
#include "tests/support/ConditionEssai.h"
#include "tests/support/Outils.h"
#include "tests/support/ProcessusPair.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <arpa/inet.h>

using essais::MessageDe;
using essais::TProcessusPair;

namespace {

constexpr auto KDelai = std::chrono::seconds(20);
const std::string KCleHexa = "8f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0";
const std::string KAutreCleHexa = "00112233445566778899aabbccddeeff";

TBytes Octets(const std::string& AHexa) {
    TBytes r;
    for (size_t i = 0; i + 1 < AHexa.size(); i += 2)
        r.push_back(static_cast<uint8_t>(std::strtoul(AHexa.substr(i, 2).c_str(), nullptr, 16)));
    return r;
}

size_t NombreThreads() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

std::string NomsThreads() {
    std::string noms;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream f(e.path() / "comm");
        std::string nom;
        std::getline(f, nom);
        noms += nom + " ";
    }
    return noms;
}

class TAttenteTcpClient : public TAttenteBloquante {
    KT_CLASSE(TAttenteTcpClient, TAttenteBloquante)
protected:
    void TraiterTour(bool& ADormir, bool& AInactif) override {
        const bool fait = TServicesApplication::Invoquer(dsiIdle);
        ADormir = fait;
        AInactif = fait;
    }
};

// The reasons with which the console's channels were closed.
class TAbonneRaisons : public TObjetInterfacable, public virtual IAbonneCommunication {
    KT_CLASSE(TAbonneRaisons, TObjetInterfacable)
public:
    TAbonneRaisons() : TObjetInterfacable(true) {}
    void TraiterActivation() override {}
    void TraiterDesactivation() override {}
    void TraiterOuvertureCanal(uint64_t, const String&) override { ++NbOuvertures; }
    void TraiterFermetureCanal(uint64_t) override { ++NbFermetures; }
    void TraiterEnvoiDonnees(uint64_t, int32_t) override {}
    void TraiterReceptionDonnees(uint64_t, TBytes&) override {}
    void TraiterErreur(uint64_t, const String& AMessage, TypeGraviteErreurCommunication) override {
        Raisons.push_back(AMessage);
    }
    void TraiterTrace(const String&) override {}

    int NbOuvertures = 0;
    int NbFermetures = 0;
    std::vector<String> Raisons;
};

} // namespace

KT_DEFINIR_CLASSE(TAttenteTcpClient, TAttenteBloquante)
KT_DEFINIR_CLASSE(TAbonneRaisons, TObjetInterfacable, IAbonneCommunication)

class PairServeurTcp_ : public ::testing::Test {
protected:
    void SetUp() override { pair_serveur::Declarer(); }
    void TearDown() override {
        LibererConsole();
        if (FPair) {
            EXPECT_EQ(0, FPair->Arreter());
        }
        FPair.reset();
        TServicesApplication::Finaliser();
    }

    void LibererConsole() {
        FAppel = nullptr;
        FDistant = nullptr;
        if (FObjet) FObjet->Liberer();
        FObjet = nullptr;
        FInterlocuteur = nullptr;
        FConnecteur = nullptr;
        FFabrique = nullptr;
    }

    bool AttendreQue(const std::function<bool()>& AFonction) {
        const auto echeance = std::chrono::steady_clock::now() + KDelai;
        bool tenu = false;
        Ref<IConditionFinDAttente> condition = essais::Condition([&] {
            tenu = AFonction();
            return tenu || std::chrono::steady_clock::now() > echeance;
        });
        FAttente->Attendre(condition.Get(), 100);
        return tenu;
    }

    Ref<IInterlocuteur> ImageDuServeur() {
        const auto connectes = FInterlocuteur->GetInterlocuteursConnectes();
        return connectes.empty() ? nullptr : connectes.front();
    }

    // Starts the peer listening on TCP with its key material, then connects the console's
    // TCP connector with its own.
    void Connecter(bool ACompresse, const std::string& AClePair, const TBytes& ACleConsole) {
        std::vector<std::string> args{plateforme::EnUtf8(essais::NomTubeDuTest())};
        if (ACompresse) args.emplace_back(pair_serveur::KArgCompresse);
        args.emplace_back(pair_serveur::KArgTcp);
        FPair = std::make_unique<TProcessusPair>(KT_CHEMIN_PAIR_SERVEUR, args);
        const std::string port = FPair->Commander(std::string(pair_serveur::KCle) + " " + AClePair);
        const std::string prefixe = std::string(pair_serveur::KPort) + " ";
        ASSERT_EQ(prefixe, port.substr(0, prefixe.size()));
        ASSERT_EQ(pair_serveur::KPret, FPair->LireLigne());

        sockaddr_storage adresse{};
        auto* ipv4 = reinterpret_cast<sockaddr_in*>(&adresse);
        ipv4->sin_family = AF_INET;
        ipv4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ipv4->sin_port = htons(static_cast<uint16_t>(std::stoi(port.substr(prefixe.size()))));
        FFabrique = Creer<TFabriqueInvocateursInterlocuteurs>(128, FAttente.Get(), nullptr);
        FConnecteur = Ref<IConnecteurServiceCommunication>(Creer<TConnecteurClientSocket>(
            FAttente.Get(), adresse, FFabrique.Get(), VERSION_ECHANGES_ACTUELLE, ACleConsole));
        FConnecteur->GetInvocateurAbonnes()->Abonner(FRaisons.Get(), false);
        FObjet = Creer<TInterlocuteurServiceCommunication>(1, FConnecteur.Get(), nullptr, false,
                                                           nullptr, nullptr);
        FInterlocuteur = Ref<IInterlocuteur>(static_cast<IInterlocuteur*>(FObjet));
        FInterlocuteur->ActiverConnecteur(true);
    }

    // Connected with the same key on both ends, the server's proxies loaded.
    void Demarrer(bool ACompresse) {
        Connecter(ACompresse, KCleHexa, Octets(KCleHexa));
        ASSERT_TRUE(AttendreQue([&] { return ImageDuServeur() != nullptr; }));
        FDistant = ImageDuServeur();
        FDistant->ChargerProxies(nullptr);
        ASSERT_TRUE(FDistant->ProxiesCharges());
        ASSERT_TRUE(FDistant->GetListeProxies()->TryGetService(FAppel));
    }

    Ref<TAttenteTcpClient> FAttente{Creer<TAttenteTcpClient>()};
    Ref<TAbonneRaisons> FRaisons{Creer<TAbonneRaisons>()};
    std::unique_ptr<TProcessusPair> FPair;
    Ref<TFabriqueInvocateursInterlocuteurs> FFabrique;
    Ref<IConnecteurServiceCommunication> FConnecteur;
    TInterlocuteurServiceCommunication* FObjet = nullptr;
    Ref<IInterlocuteur> FInterlocuteur;
    Ref<IInterlocuteur> FDistant;
    Ref<IServiceASOptionsDynamiquesServeur> FAppel;
};

// Compressed or not, over the stream: results and the var parameter, a document that crosses
// many frames, the lists reaching the server, and an armed exception rebuilt as its own class
// with the channel serving on.
class PairServeurTcpCompression_ : public PairServeurTcp_,
                                   public ::testing::WithParamInterface<bool> {};

TEST_P(PairServeurTcpCompression_, AppelsAvecLaCleDuConnecteur) {
    Demarrer(GetParam());
    String xml = u"ignoré";
    FAppel->GetFluxXML(xml);
    EXPECT_EQ(u"<OptionsDynamiques/>", xml);

    String grand = u"<OptionsDynamiques>";
    for (int i = 0; i < 20000; ++i)
        grand += u"<Jeu nom=\"é" + plateforme::DeUtf8(std::to_string(i)) + u"\"/>";
    grand += u"</OptionsDynamiques>";
    FAppel->SetFluxXML(grand, {u"Défaut", u"Élèves"}, {u"Ancien"});
    EXPECT_EQ("ok Défaut,Élèves|Ancien", FPair->Commander(pair_serveur::KEtat));
    FAppel->GetFluxXML(xml);
    EXPECT_EQ(grand, xml);

    ASSERT_EQ(pair_serveur::KOk,
              FPair->Commander(std::string(pair_serveur::KException) + " refus du serveur"));
    EXPECT_EQ(u"refus du serveur",
              essais::MessageDeClasse<EErreurPairServeur>([&] { FAppel->GetFluxXML(xml); }));
    FAppel->SetFluxXML(u"<Petit/>", {}, {u"Défaut"});
    EXPECT_EQ("ok Élèves|Ancien,Défaut", FPair->Commander(pair_serveur::KEtat));
    FAppel->GetFluxXML(xml);
    EXPECT_EQ(u"<Petit/>", xml);
    EXPECT_TRUE(FRaisons->Raisons.empty()) << plateforme::EnUtf8(FRaisons->Raisons.front());
}

INSTANTIATE_TEST_SUITE_P(Compression, PairServeurTcpCompression_, ::testing::Bool());

// The server drops the channel during the call: the wait ends at once with the closed-channel
// error, the client forgets the server, and once the console lets go its communication thread
// is gone (the platform's pipe loop, started once for the process, stays).
TEST_F(PairServeurTcp_, CanalCoupeParLeServeurPendantLAppel) {
    Demarrer(false);
    const size_t threadsPendant = NombreThreads();
    ASSERT_EQ(pair_serveur::KOk, FPair->Commander(pair_serveur::KCouper));
    String xml;
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_EQ(String(RS_CanalCommunicationFerme), MessageDe([&] { FAppel->GetFluxXML(xml); }));
    // This call has no time-out: only the cut ends it.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(10));
    EXPECT_TRUE(AttendreQue([&] { return ImageDuServeur() == nullptr; }));

    LibererConsole();
    EXPECT_TRUE(AttendreQue([&] { return NombreThreads() + 1 <= threadsPendant; }))
        << NomsThreads() << "; " << threadsPendant << " during the call";
}

// A console connector without key material, or with another one than the server's: the
// channel closes at the first announcement, the server is never known, and the server still
// stops cleanly. Without a key the console refuses its own announcement, with its reason; with
// another key either end may refuse first (the other then only sees the channel end).
struct TCasCleRefusee {
    const char* Nom;
    std::string CleConsole;
    const TChaineRessource* Raison;
    bool RaisonCertaine;
};

class PairServeurTcpCleRefusee_ : public PairServeurTcp_,
                                  public ::testing::WithParamInterface<TCasCleRefusee> {};

TEST_P(PairServeurTcpCleRefusee_, CanalFermeAvecSaRaison) {
    Connecter(false, KCleHexa, Octets(GetParam().CleConsole));
    ASSERT_TRUE(AttendreQue([&] { return FRaisons->NbFermetures > 0; }));
    // A refusal on receipt may follow the first one and only finds the channel closed.
    if (GetParam().RaisonCertaine) {
        EXPECT_FALSE(FRaisons->Raisons.empty());
    }
    if (!FRaisons->Raisons.empty()) {
        EXPECT_EQ(GetParam().Raison->Texte(), FRaisons->Raisons.front());
    }
    EXPECT_EQ(nullptr, ImageDuServeur().Get());
}

INSTANTIATE_TEST_SUITE_P(Cles, PairServeurTcpCleRefusee_,
                         ::testing::Values(TCasCleRefusee{"SansCle", "",
                                                          &RS_CleChiffrementNonDefinie, true},
                                           TCasCleRefusee{"AutreCle", KAutreCleHexa,
                                                          &RS_EchecOperationChiffrement, false}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Nom); });

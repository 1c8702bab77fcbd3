// The client's interlocutor calling a simulated administered server that runs as a child
// process (tests/peers/): the server's proxies loaded through a named pipe, the dynamic-options
// service called through the generic proxy, the server steered through its standard input.

#include "communication/ConnecteurServiceCommunication.h"
#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/InvocateurInterlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "foundation/declarations/ServiceASOptionsDynamiquesServeur.h"
#include "foundation/services/AttenteBloquante.h"
#include "tests/communication/ProcessusPair.h"
#include "tests/peers/ProtocolePairServeur.h"
#include "tests/support/ConditionEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using essais::MessageDe;
using essais::TProcessusPair;

namespace {

constexpr auto KDelai = std::chrono::seconds(20);

// The console's wait: every turn runs the idle services, so that the communication service
// delivers its events.
class TAttentePairClient : public TAttenteBloquante {
    KT_CLASSE(TAttentePairClient, TAttenteBloquante)
protected:
    void TraiterTour(bool& ADormir, bool& AInactif) override {
        const bool fait = TServicesApplication::Invoquer(dsiIdle);
        ADormir = fait;
        AInactif = fait;
    }
};

} // namespace

KT_DEFINIR_CLASSE(TAttentePairClient, TAttenteBloquante)

class PairServeur_ : public ::testing::Test {
protected:
    void SetUp() override { pair_serveur::Declarer(); }
    void TearDown() override {
        FAppel = nullptr;
        FDistant = nullptr;
        if (FObjet) FObjet->Liberer();
        FInterlocuteur = nullptr;
        FConnecteur = nullptr;
        FFabrique = nullptr;
        if (FPair) {
            EXPECT_EQ(0, FPair->Arreter());
        }
        FPair.reset();
        TServicesApplication::Finaliser();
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

    // Starts the peer on a pipe of the test's own, waits for it to listen, joins it and loads
    // its proxies.
    void Demarrer(bool ACompresse) {
        const String tube = essais::NomTubeDuTest();
        std::vector<std::string> args{plateforme::EnUtf8(tube)};
        if (ACompresse) args.emplace_back(pair_serveur::KArgCompresse);
        FPair = std::make_unique<TProcessusPair>(args);
        ASSERT_EQ(pair_serveur::KPret, FPair->LireLigne());

        FFabrique = Creer<TFabriqueInvocateursInterlocuteurs>(128, FAttente.Get(), nullptr);
        FConnecteur = Ref<IConnecteurServiceCommunication>(
            Creer<TConnecteurClientTubeNomme>(FAttente.Get(), tube, FFabrique.Get(),
                                              VERSION_ECHANGES_ACTUELLE, ACCES_CLIENT_TUBE, 0));
        FObjet = Creer<TInterlocuteurServiceCommunication>(1, FConnecteur.Get(), nullptr, false,
                                                           nullptr, nullptr);
        FInterlocuteur = Ref<IInterlocuteur>(static_cast<IInterlocuteur*>(FObjet));
        FInterlocuteur->ActiverConnecteur(true);

        ASSERT_TRUE(AttendreQue([&] { return ImageDuServeur() != nullptr; }));
        FDistant = ImageDuServeur();
        FDistant->ChargerProxies(nullptr);
        ASSERT_TRUE(FDistant->ProxiesCharges());
        ASSERT_TRUE(FDistant->GetListeProxies()->TryGetService(FAppel));
    }

    Ref<TAttentePairClient> FAttente{Creer<TAttentePairClient>()};
    std::unique_ptr<TProcessusPair> FPair;
    Ref<TFabriqueInvocateursInterlocuteurs> FFabrique;
    Ref<IConnecteurServiceCommunication> FConnecteur;
    TInterlocuteurServiceCommunication* FObjet = nullptr;
    Ref<IInterlocuteur> FInterlocuteur;
    Ref<IInterlocuteur> FDistant;
    Ref<IServiceASOptionsDynamiquesServeur> FAppel;
};

// Compressed or not: the state kept by the server comes back through the var parameter, a
// document that crosses many frames included; the lists reach the server; an armed exception
// arrives with its own class and the channel serves on; a delayed answer is waited for.
class PairServeurCompression_ : public PairServeur_, public ::testing::WithParamInterface<bool> {};

TEST_P(PairServeurCompression_, AppelsDuServiceDOptionsDynamiques) {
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
    // Armed for one call only; the channel is still usable.
    FAppel->SetFluxXML(u"<Petit/>", {}, {u"Défaut"});
    EXPECT_EQ("ok Élèves|Ancien,Défaut", FPair->Commander(pair_serveur::KEtat));

    ASSERT_EQ(pair_serveur::KOk, FPair->Commander(std::string(pair_serveur::KDelai) + " 300"));
    const auto debut = std::chrono::steady_clock::now();
    FAppel->GetFluxXML(xml);
    EXPECT_GE(std::chrono::steady_clock::now() - debut, std::chrono::milliseconds(300));
    EXPECT_EQ(u"<Petit/>", xml);
}

INSTANTIATE_TEST_SUITE_P(Compression, PairServeurCompression_, ::testing::Bool());

// The server drops the channel during the call: the wait ends at once with the closed-channel
// error, the client forgets the server, and the server still stops cleanly.
TEST_F(PairServeur_, CanalCoupeParLeServeurPendantLAppel) {
    Demarrer(false);
    ASSERT_EQ(pair_serveur::KOk, FPair->Commander(pair_serveur::KCouper));
    String xml;
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_EQ(String(RS_CanalCommunicationFerme), MessageDe([&] { FAppel->GetFluxXML(xml); }));
    // This call has no time-out: only the cut ends it.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(10));
    EXPECT_TRUE(AttendreQue([&] { return ImageDuServeur() == nullptr; }));
}

// A call stops the server too; it ends with code 0 before its input closes.
TEST_F(PairServeur_, ArretSurCommande) {
    Demarrer(false);
    EXPECT_EQ(pair_serveur::KOk, FPair->Commander(pair_serveur::KArret));
}

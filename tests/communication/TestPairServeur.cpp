// The client's interlocutor calling a simulated administered server that runs as a child
// process (tests/peers/): the server's proxies loaded through a named pipe or over TCP, the
// dynamic-options service called through the generic proxy, the server steered through its
// standard input.

#include "communication/MessagesInterlocuteur.h"
#include "foundation/declarations/ServiceVerificationContraintesApplicatives.h"
#include "foundation/services/CallbackAvecAttente.h"
#include "foundation/services/FabriqueProgression.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/communication/EssaisPairServeur.h"
#include "tests/peers/ProtocolePairServeur.h"
#include "tests/peers/VersionsPair.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using essais::MessageDe;

// Over the named pipe.
class PairServeur_ : public EssaiPairServeur {
protected:
    void Demarrer(bool ACompresse) { EssaiPairServeur::Demarrer(TransportPair::Tube, ACompresse); }
};

// Over either transport, compressed or not.
class PairServeurTransportCompression_
    : public EssaiPairServeur,
      public ::testing::WithParamInterface<std::tuple<TransportPair, bool>> {};

// Compressed or not: the state kept by the server comes back through the var parameter, a
// document that crosses many frames included; the lists reach the server; an armed exception
// arrives with its own class and the channel serves on; a delayed answer is waited for; no
// channel error is reported. Over TCP both connectors carry the same key.
TEST_P(PairServeurTransportCompression_, AppelsDuServiceDOptionsDynamiques) {
    Demarrer(std::get<0>(GetParam()), std::get<1>(GetParam()));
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
    EXPECT_TRUE(FCanaux->Raisons.empty()) << plateforme::EnUtf8(FCanaux->Raisons.front());
}

INSTANTIATE_TEST_SUITE_P(Transports, PairServeurTransportCompression_,
                         ::testing::Combine(::testing::Values(TransportPair::Tube,
                                                              TransportPair::Tcp),
                                            ::testing::Bool()),
                         [](const auto& AInfo) {
                             return NomTransport(std::get<0>(AInfo.param)) +
                                    (std::get<1>(AInfo.param) ? "Compresse" : "");
                         });

class PairServeurTransport_ : public EssaiPairServeur,
                              public ::testing::WithParamInterface<TransportPair> {};

// The server drops the channel during the call: the wait ends at once with the closed-channel
// error, the client forgets the server, once the console lets go its communication thread is
// gone (the platform's pipe loop, started once for the process, stays), and the server still
// stops cleanly.
TEST_P(PairServeurTransport_, CanalCoupeParLeServeurPendantLAppel) {
    Demarrer(GetParam(), false);
    const size_t threadsPendant = essais::NombreThreads();
    ASSERT_EQ(pair_serveur::KOk, FPair->Commander(pair_serveur::KCouper));
    String xml;
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_EQ(String(RS_CanalCommunicationFerme), MessageDe([&] { FAppel->GetFluxXML(xml); }));
    // This call has no time-out: only the cut ends it.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(10));
    EXPECT_TRUE(AttendreQue([&] { return ImageDuServeur() == nullptr; }));

    LibererConsole();
    EXPECT_TRUE(AttendreQue([&] { return essais::NombreThreads() + 1 <= threadsPendant; }))
        << essais::NomsThreads() << "; " << threadsPendant << " during the call";
}

// The server's process is killed: a call made afterwards fails with the closed-channel error,
// and what the console held for the vanished server goes with the channel. Run in a process of
// its own, whose exit the leak checker of the sanitizer build inspects.
TEST_P(PairServeurTransport_, AppelApresLaMortDuServeur) {
    if (essais::DansUnProcessusAPart()) return;
    Demarrer(GetParam(), false);
    ASSERT_EQ(0, kill(FPair->Pid(), SIGKILL));
    EXPECT_EQ(128 + SIGKILL, FPair->AttendreFin(std::chrono::seconds(20)));
    FPair.reset();
    String xml;
    EXPECT_EQ(String(RS_CanalCommunicationFerme), MessageDe([&] { FAppel->GetFluxXML(xml); }));
    EXPECT_TRUE(AttendreQue([&] { return ImageDuServeur() == nullptr; }));
    EXPECT_EQ(String(RS_CanalCommunicationFerme), MessageDe([&] { FAppel->GetFluxXML(xml); }));
}

INSTANTIATE_TEST_SUITE_P(Transports, PairServeurTransport_,
                         ::testing::Values(TransportPair::Tube, TransportPair::Tcp),
                         [](const auto& AInfo) { return NomTransport(AInfo.param); });

// A call stops the server too; it ends with code 0 before its input closes.
// A server of another version: its service with a method appended loads and answers; its
// service whose known method takes another parameter type is refused alone, with the reason,
// and the server's other services load as before.
TEST_F(PairServeur_, ServicesDUneAutreVersionDuServeur) {
    pair_serveur::DeclarerVersionsConsole();
    ASSERT_NO_FATAL_FAILURE(ConnecterTube(false));
    ASSERT_EQ(pair_serveur::KOk, FPair->Commander(pair_serveur::KVersions));
    ASSERT_TRUE(AttendreQue([&] { return ImageDuServeur() != nullptr; }));
    FDistant = ImageDuServeur();
    FDistant->ChargerProxies(nullptr);
    ASSERT_TRUE(FDistant->ProxiesCharges());
    TListeProxiesServicesInvocables* liste = FDistant->GetListeProxies();

    EXPECT_EQ(pair_serveur::KValeurVersion, liste->GetService<IVersionPair>()->Valeur());
    EXPECT_FALSE(liste->ProxyRecense(IParametrePair::IID));
    const String raison = u"La description reçue du service IParametrePair ne correspond pas à "
                          u"sa déclaration locale : méthode 3 (Doubler), paramètre 1 (A), la "
                          u"taille diffère.";
    EXPECT_EQ(raison, MessageDe([&] { liste->GetService<IParametrePair>(); }));
    ASSERT_TRUE(liste->TryGetService(FTravaux));
    EXPECT_EQ(8, FTravaux->Doubler(4));
    ASSERT_TRUE(liste->TryGetService(FAppel));
}

// A newer server whose appended method, in one service, and known method, in another, take a
// parameter by a serialiser class this side does not know. The binary form gives no length to
// step over that class's fields; the proxies that follow are found again (the reply ends with
// them, and their number is known): those two services alone are refused with the reason,
// every other service of the reply loads as before, and the channel serves on.
TEST_F(PairServeur_, ClasseDeSerialisateurInconnueDUnPairPlusRecent) {
    pair_serveur::DeclarerVersionsConsole();
    ASSERT_NO_FATAL_FAILURE(ConnecterTube(false));
    ASSERT_EQ(pair_serveur::KOk, FPair->Commander(pair_serveur::KVersionsClasseNouvelle));
    ASSERT_TRUE(AttendreQue([&] { return ImageDuServeur() != nullptr; }));
    FDistant = ImageDuServeur();
    FDistant->ChargerProxies(nullptr);
    ASSERT_TRUE(FDistant->ProxiesCharges());
    TListeProxiesServicesInvocables* liste = FDistant->GetListeProxies();
    const String illisible = u" n'a pas pu être lue : Les méta-informations de nom \"" +
                             String(pair_serveur::KNomClasseNouvelle) +
                             u"\" sont incomplètes ou manquantes.";
    EXPECT_EQ(u"La description reçue du service IVersionPair" + illisible,
              MessageDe([&] { liste->GetService<IVersionPair>(); }));
    EXPECT_EQ(u"La description reçue du service IParametrePair" + illisible,
              MessageDe([&] { liste->GetService<IParametrePair>(); }));

    // Services come after the unreadable one in the reply.
    const std::string ordre = FPair->Commander(pair_serveur::KOrdre);
    const size_t rang = ordre.find(plateforme::EnUtf8(GUIDToString(IVersionPair::IID)));
    ASSERT_NE(std::string::npos, rang) << ordre;
    ASSERT_NE(std::string::npos, ordre.find(',', rang)) << ordre;

    ASSERT_TRUE(liste->TryGetService(FTravaux));
    EXPECT_EQ(8, FTravaux->Doubler(4));
    ASSERT_TRUE(liste->TryGetService(FAppel));
    String xml;
    FAppel->GetFluxXML(xml);
    EXPECT_EQ(u"<OptionsDynamiques/>", xml);
    EXPECT_TRUE(liste->ProxyRecense(IServiceVerificationContraintesApplicatives::IID));
    EXPECT_TRUE(FCanaux->Raisons.empty()) << plateforme::EnUtf8(FCanaux->Raisons.front());
}

TEST_F(PairServeur_, ArretSurCommande) {
    Demarrer(false);
    EXPECT_EQ(pair_serveur::KOk, FPair->Commander(pair_serveur::KArret));
}

// --- the server calling the console back during a call, and a held answer ---------------------

namespace {

// The console's callback: where and when each step ran, and the end of its exchange.
class TRappelConsole : public TObjetInterfacable,
                       public virtual IRappelPair,
                       public virtual ICallbackServiceAsynchrone {
    KT_CLASSE(TRappelConsole, TObjetInterfacable)
public:
    TRappelConsole() : TObjetInterfacable(true) {}
    void Etape(int32_t AIndice) override {
        Etapes.push_back(AIndice);
        SurLeThreadPrincipal = SurLeThreadPrincipal && std::this_thread::get_id() == Principal;
        PendantLAppel = PendantLAppel && AppelEnCours;
        if (Echouer) throw Exception(u"rappel en échec");
    }
    void SignalerFinSansReponse(uint8_t ARaison, String AMessage) override {
        Fins.push_back({ARaison, AMessage});
    }

    std::thread::id Principal = std::this_thread::get_id();
    bool AppelEnCours = false;
    bool SurLeThreadPrincipal = true, PendantLAppel = true;
    bool Echouer = false;
    std::vector<int32_t> Etapes;
    std::vector<std::pair<uint8_t, String>> Fins;
};

// The console's asynchronous progress factory: the values it is given.
class TFabriqueAsyncConsole : public TObjetInterfacable, public virtual IFabriqueProgressionAsync {
    KT_CLASSE(TFabriqueAsyncConsole, TObjetInterfacable)
public:
    TFabriqueAsyncConsole() : TObjetInterfacable(true) {}
    void Instancier(TGUID, TKtPatienceOptions, String) override {}
    void Liberer(TGUID) override {}
    void Afficher(TGUID) override {}
    void Masquer(TGUID) override {}
    void SetChangeTitre(TGUID, String) override {}
    void SetTexteInfo(TGUID, String) override {}
    void SetValeur(TGUID AId, int32_t AValeur) override {
        Valeurs.push_back({AId, AValeur});
        PendantLAppel = PendantLAppel && AppelEnCours;
    }
    void SetValeurMin(TGUID, int32_t) override {}
    void SetValeurMax(TGUID, int32_t) override {}
    void SetOptions(TGUID, TKtPatienceOptions) override {}

    bool AppelEnCours = false, PendantLAppel = true;
    std::vector<std::pair<TGUID, int32_t>> Valeurs;
};

const TGUID kFenetreProgression = {0x5C1D2E3F, 0x4A5B, 0x6C7D, {1, 2, 3, 4, 5, 6, 7, 8}};

// The libraries' maximal wait for the calls of the console's interlocutor made meanwhile.
class TDelaiAttenteMax {
public:
    explicit TDelaiAttenteMax(int32_t ADelai)
        : FAvant(OptionsLibrairiesCourantes.Interlocuteur.DelaiAttenteMax) {
        OptionsLibrairiesCourantes.Interlocuteur.DelaiAttenteMax = ADelai;
    }
    ~TDelaiAttenteMax() { OptionsLibrairiesCourantes.Interlocuteur.DelaiAttenteMax = FAvant; }

private:
    int32_t FAvant;
};

} // namespace

KT_DEFINIR_CLASSE(TRappelConsole, TObjetInterfacable, IRappelPair, ICallbackServiceAsynchrone)
KT_DEFINIR_CLASSE(TFabriqueAsyncConsole, TObjetInterfacable, IFabriqueProgressionAsync)

// Compressed or not, over the pipe.
class PairServeurCompression_ : public PairServeur_, public ::testing::WithParamInterface<bool> {};

// The server calls the console's callback, then its progress factory, several times before it
// answers: each call runs on the console's main thread while the synchronous call waits, then
// the result comes; the server's release of the callback ends its exchange without error.
TEST_P(PairServeurCompression_, RappelsDuServeurPendantLAppel) {
    Demarrer(GetParam());
    Ref<TRappelConsole> rappel(Creer<TRappelConsole>());
    rappel->AppelEnCours = true;
    EXPECT_EQ(3, FTravaux->Parcourir(3, rappel.Get()));
    rappel->AppelEnCours = false;
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), rappel->Etapes);
    EXPECT_TRUE(rappel->SurLeThreadPrincipal);
    EXPECT_TRUE(rappel->PendantLAppel);
    EXPECT_TRUE(AttendreQue([&] { return !rappel->Fins.empty(); }));
    ASSERT_EQ(1u, rappel->Fins.size());
    EXPECT_EQ(0, rappel->Fins[0].first);

    Ref<TFabriqueAsyncConsole> asynchrone(Creer<TFabriqueAsyncConsole>());
    const Ref<IFabriqueProgression> fabrique =
        FabriqueProgression::CreerFabriqueProgression(asynchrone.Get());
    asynchrone->AppelEnCours = true;
    EXPECT_EQ(4, FTravaux->Progresser(fabrique.Get(), kFenetreProgression, 4));
    asynchrone->AppelEnCours = false;
    ASSERT_EQ(4u, asynchrone->Valeurs.size());
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(kFenetreProgression, asynchrone->Valeurs[i].first);
        EXPECT_EQ(i + 1, asynchrone->Valeurs[i].second);
    }
    EXPECT_TRUE(asynchrone->PendantLAppel);
    EXPECT_TRUE(AttendreQue([&] { return FObjet->GetGestionnaireReponses()->EstVide(); }));
}

INSTANTIATE_TEST_SUITE_P(Compression, PairServeurCompression_, ::testing::Bool());

// An exception of the console's callback stays on the console's side: nothing goes back to
// the server, whose call goes on to its end; the console's call ends with its result and the
// channel serves on.
TEST_F(PairServeur_, ExceptionDuRappelDeLaConsole) {
    Demarrer(false);
    Ref<TRappelConsole> rappel(Creer<TRappelConsole>());
    rappel->Echouer = true;
    int32_t resultat = 0;
    EXPECT_NO_THROW(resultat = FTravaux->Parcourir(2, rappel.Get()));
    EXPECT_EQ(2, resultat);
    EXPECT_EQ((std::vector<int32_t>{0, 1}), rappel->Etapes);
    EXPECT_EQ(42, FTravaux->Doubler(21));
    EXPECT_TRUE(AttendreQue([&] { return FObjet->GetGestionnaireReponses()->EstVide(); }));
}

// The server holds its answer: the console's call ends with the time-out error, not before
// the maximal wait; the answer released afterwards is dropped (the next call, queued behind
// it on the channel, gets its own), and the console's threads all end with it.
TEST_F(PairServeur_, TimeoutQuandLeServeurRetientSaReponse) {
    const size_t threadsAvant = essais::NombreThreads();
    constexpr int32_t kDelaiMax = 1000;
    {
        TDelaiAttenteMax delai(kDelaiMax);
        FAttenteMax = Creer<TTimeoutInterlocuteur>();
    }
    ASSERT_EQ(kDelaiMax, FAttenteMax->DelaiMax());
    Demarrer(false);

    ASSERT_EQ(pair_serveur::KOk, FPair->Commander(pair_serveur::KRetenir));
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_EQ(String(RS_Timeout),
              essais::MessageDeClasse<EInterruptionAttenteReponse>([&] { FTravaux->Doubler(1); }));
    EXPECT_GE(std::chrono::steady_clock::now() - debut, std::chrono::milliseconds(kDelaiMax));
    ASSERT_EQ(pair_serveur::KOk, FPair->Commander(pair_serveur::KLiberer));
    EXPECT_EQ(42, FTravaux->Doubler(21));

    // The other service's calls are held the same way; a new burst has the full wait again.
    ASSERT_EQ(pair_serveur::KOk, FPair->Commander(pair_serveur::KRetenir));
    String xml;
    EXPECT_EQ(String(RS_Timeout), essais::MessageDeClasse<EInterruptionAttenteReponse>(
                                      [&] { FAppel->GetFluxXML(xml); }));
    ASSERT_EQ(pair_serveur::KOk, FPair->Commander(pair_serveur::KLiberer));
    FAppel->GetFluxXML(xml);
    EXPECT_EQ(u"<OptionsDynamiques/>", xml);
    EXPECT_TRUE(AttendreQue([&] { return FObjet->GetGestionnaireReponses()->EstVide(); }));

    LibererConsole();
    FAttenteMax = nullptr;
    EXPECT_TRUE(AttendreQue([&] { return essais::NombreThreads() <= threadsAvant; }))
        << essais::NomsThreads();
}

// The peer still holding an answer stops cleanly when its input closes.
TEST_F(PairServeur_, ArretPendantUneReponseRetenue) {
    {
        TDelaiAttenteMax delai(1000);
        FAttenteMax = Creer<TTimeoutInterlocuteur>();
    }
    Demarrer(false);
    ASSERT_EQ(pair_serveur::KOk, FPair->Commander(pair_serveur::KRetenir));
    EXPECT_EQ(String(RS_Timeout),
              essais::MessageDeClasse<EInterruptionAttenteReponse>([&] { FTravaux->Doubler(1); }));
    LibererConsole();
    EXPECT_EQ(0, FPair->Arreter());
}

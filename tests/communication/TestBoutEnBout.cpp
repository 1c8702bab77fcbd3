// Two interlocutors of one process joined by real channels (a named pipe, a TCP connection):
// the client loads the server's proxies through the channel and calls a real local service
// with a synchronous invoker, while the waiting service runs the communication services'
// idle turns.

#include "communication/ConnecteurServiceCommunication.h"
#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/InvocateurInterlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/ServiceInvocable.h"
#include "communication/TableRoutageInterlocuteur.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "serialization/formats/ExceptionSerialisable.h"
#include "tests/communication/EssaisCommunication.h"
#include "tests/support/EcouteBoucle.h"
#include "tests/support/Outils.h"
#include "tests/support/PointDAttacheSocketAcceptee.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using essais::MessageDe;
using essais::NomTubeDuTest;

namespace {

class IServiceBoutEnBout : public virtual IInterface {
    KT_INTERFACE(IServiceBoutEnBout, "{5D0A7C3E-91B4-4E28-A6F1-3C8B2E7D04A9}")
public:
    virtual int32_t Ajouter(int32_t A, int32_t B) = 0;
    virtual String Repeter(const String& ATexte, int32_t AFois, int32_t& ALongueur) = 0;
    virtual void Echouer(const String& AMessage) = 0;
    // The server closes the channel while the caller waits.
    virtual int32_t Couper() = 0;
};

class EErreurBoutEnBout : public EExceptionSerialisable {
    KT_EXCEPTION(EErreurBoutEnBout, EExceptionSerialisable)
};

} // namespace

KT_INFOS_INTERFACE(IServiceBoutEnBout, IInterface, KT_METHODE(Ajouter, A, B),
                   KT_METHODE(Repeter, ATexte, AFois, out ALongueur), KT_METHODE(Echouer, AMessage),
                   KT_METHODE(Couper))

namespace {

class TServiceBoutEnBout : public TServiceInvocable, public virtual IServiceBoutEnBout {
    KT_CLASSE(TServiceBoutEnBout, TServiceInvocable)
public:
    TServiceBoutEnBout(TInterlocuteur* AInterlocuteur, int32_t AAutorisations)
        : TServiceInvocable(AInterlocuteur->GetListeProxies()), FAutorisations(AAutorisations) {}

    int32_t Ajouter(int32_t A, int32_t B) override { return A + B; }
    String Repeter(const String& ATexte, int32_t AFois, int32_t& ALongueur) override {
        String r;
        for (int32_t i = 0; i < AFois; ++i)
            r += ATexte;
        ALongueur = static_cast<int32_t>(r.size());
        return r;
    }
    void Echouer(const String& AMessage) override { throw EErreurBoutEnBout(AMessage); }
    int32_t Couper() override {
        if (SurCoupure) SurCoupure();
        return 1;
    }

    std::function<void()> SurCoupure;

protected:
    void DeclarerProxies() override {
        AjouterProxy(CreerProxy<IServiceBoutEnBout>(TYPE_CLIENT_TOUS, FAutorisations).Get());
    }

private:
    int32_t FAutorisations;
};

// The server side of a TCP channel over a connection accepted by the test: the layer has no
// listening end point of its own.
class TConnecteurSocketAcceptee : public TConnecteurServiceCommunication,
                                  public virtual IConnecteurSockets {
    KT_CLASSE(TConnecteurSocketAcceptee, TConnecteurServiceCommunication)
public:
    TConnecteurSocketAcceptee(IAttente* AAttente, int ADescripteur,
                              IFabriqueInvocateursInterlocuteurs* AFabrique)
        : TConnecteurServiceCommunication(AFabrique, VERSION_ECHANGES_ACTUELLE) {
        Ref<IPointDAttacheCanauxCommunication> point(
            Creer<TPointDAttacheSocketAcceptee>(ADescripteur));
        AttacherService(TServiceCommPointDAttache::CreerService(point.Get(), AAttente, true).Get());
    }
    sockaddr_storage GetAdresse() override { return {}; }
    void SetAdresse(const sockaddr_storage&) override {}
};

// The responses that its channels hand it, kept before they are dispatched.
class TInterlocuteurEspion : public TInterlocuteurServiceCommunication {
    KT_CLASSE(TInterlocuteurEspion, TInterlocuteurServiceCommunication)
public:
    using TInterlocuteurServiceCommunication::TInterlocuteurServiceCommunication;
    struct TReponse {
        TGUID IdSource, IdCible;
        int32_t IdEchange;
        uint32_t Autorisations;
        TBytes Donnees;
    };
    void TraiterMessageRecu(IIntermediaire* ASource, const TGUID& AIdSource, const TGUID& AIdCible,
                            int32_t AIdEchange, uint32_t AAutorisations,
                            const TBytes& ADonnees) override {
        if (AAutorisations & MSG_REPONSE)
            Reponses.push_back({AIdSource, AIdCible, AIdEchange, AAutorisations, ADonnees});
        inherited::TraiterMessageRecu(ASource, AIdSource, AIdCible, AIdEchange, AAutorisations,
                                      ADonnees);
    }
    std::vector<TReponse> Reponses;
};

// The traces that an interlocutor gives its subscribers.
class TAbonneTraces : public TAbonneInterlocuteur {
    KT_CLASSE(TAbonneTraces, TAbonneInterlocuteur)
public:
    void SurTrace(const String& AMessage) override { Traces.push_back(AMessage); }
    std::vector<String> Traces;
};

// One end: its factory, its connector and its interlocutor over it (a spy when asked).
struct TBout {
    TBout(
        IAttente* AAttente, int32_t ARoles,
        const std::function<IConnecteurServiceCommunication*(IFabriqueInvocateursInterlocuteurs*)>&
            ACreerConnecteur,
        bool AEspion = false) {
        Fabrique = Creer<TFabriqueInvocateursInterlocuteurs>(128, AAttente, nullptr);
        Connecteur = Ref<IConnecteurServiceCommunication>(ACreerConnecteur(Fabrique.Get()));
        Connecteur->GetInvocateurAbonnes()->Abonner(Canaux.Get(), false);
        if (AEspion)
            Objet = Espion = Creer<TInterlocuteurEspion>(ARoles, Connecteur.Get(), nullptr, false,
                                                         nullptr, nullptr);
        else
            Objet = Creer<TInterlocuteurServiceCommunication>(ARoles, Connecteur.Get(), nullptr,
                                                              false, nullptr, nullptr);
        Interlocuteur = Ref<IInterlocuteur>(static_cast<IInterlocuteur*>(Objet));
    }
    ~TBout() { Liberer(); }
    void Liberer() {
        if (!Interlocuteur) return;
        Objet->Liberer();
        Interlocuteur = nullptr;
        Connecteur = nullptr;
        Fabrique = nullptr;
    }

    Ref<TAbonneCanaux> Canaux{Creer<TAbonneCanaux>()};
    Ref<TFabriqueInvocateursInterlocuteurs> Fabrique;
    Ref<IConnecteurServiceCommunication> Connecteur;
    TInterlocuteurServiceCommunication* Objet = nullptr;
    TInterlocuteurEspion* Espion = nullptr;
    Ref<IInterlocuteur> Interlocuteur;
};

} // namespace

KT_DEFINIR_EXCEPTION_SERIALISABLE(EErreurBoutEnBout, EExceptionSerialisable)
KT_DEFINIR_CLASSE(TServiceBoutEnBout, TServiceInvocable, IServiceBoutEnBout)
KT_DEFINIR_CLASSE(TConnecteurSocketAcceptee, TConnecteurServiceCommunication, IConnecteurSockets)
KT_DEFINIR_CLASSE(TInterlocuteurEspion, TInterlocuteurServiceCommunication)
KT_DEFINIR_CLASSE(TAbonneTraces, TAbonneInterlocuteur)

class BoutEnBout_ : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool declare = [] {
            EExceptionSerialisable::DeclarerMetaInfoClasse(EErreurBoutEnBout::ClassInfo());
            return true;
        }();
        (void)declare;
        plateforme::DeclarerInterfaceInvocable<IServiceBoutEnBout>();
    }
    void TearDown() override {
        FAppel = nullptr;
        FDistant = nullptr;
        FClient.reset();
        FServeur.reset();
        TServicesApplication::Finaliser();
    }

    // Waits through the waiting service, so that the idle turns deliver the events.
    bool AttendreQue(const std::function<bool()>& AFonction) {
        return essais::AttendrePar(FAttente.Get(), AFonction);
    }

    // The service offered with AAutorisations, which both ends, in this process, declare.
    void Offrir(int32_t AAutorisations) {
        FOptions = std::make_unique<essais::TOptionsDeclarees>(
            IServiceBoutEnBout::IID, OptionsServicesDeclarees::TOptionsService{AAutorisations, {}});
        FService = Creer<TServiceBoutEnBout>(FServeur->Objet, AAutorisations);
    }

    // The server over a named pipe of the test's own, offering the service with AAutorisations,
    // and the client over the same pipe.
    void MonterTubes(int32_t AAutorisations) {
        const String nom = NomTubeDuTest();
        FServeur = std::make_unique<TBout>(FAttente.Get(), 2, [&](auto* AFabrique) {
            return Creer<TConnecteurServeurTubesNommes>(FAttente.Get(), nom, AFabrique,
                                                        VERSION_ECHANGES_ACTUELLE,
                                                        MODE_OUVERTURE_SERVEUR_TUBES, 0);
        });
        Offrir(AAutorisations);
        FServeur->Interlocuteur->ActiverConnecteur(true);
        FClient = std::make_unique<TBout>(
            FAttente.Get(), 1,
            [&](auto* AFabrique) {
                return Creer<TConnecteurClientTubeNomme>(FAttente.Get(), nom, AFabrique,
                                                         VERSION_ECHANGES_ACTUELLE,
                                                         ACCES_CLIENT_TUBE, 0);
            },
            true);
        FClient->Interlocuteur->ActiverConnecteur(true);
    }

    // The client's image of the server, once the server announced itself through the channel.
    Ref<IInterlocuteur> ImageDuServeur() {
        const TGUID serveur = FServeur->Interlocuteur->GetIdentifiant();
        for (const Ref<IInterlocuteur>& i : FClient->Interlocuteur->GetInterlocuteursConnectes())
            if (i->GetIdOrigine() == serveur) return i;
        return nullptr;
    }

    // The server's proxies loaded by its image on the client, and the service taken there.
    void ChargerService() {
        ASSERT_TRUE(AttendreQue([&] { return ImageDuServeur() != nullptr; }));
        FDistant = ImageDuServeur();
        ASSERT_TRUE(FDistant->EstPortable());
        FDistant->ChargerProxies(nullptr);
        ASSERT_TRUE(FDistant->ProxiesCharges());
        ASSERT_TRUE(FDistant->GetListeProxies()->TryGetService(FAppel));
    }

    Ref<TAttenteTourInactif> FAttente{Creer<TAttenteTourInactif>()};
    std::unique_ptr<TBout> FServeur, FClient;
    TServiceBoutEnBout* FService = nullptr;
    std::unique_ptr<essais::TOptionsDeclarees> FOptions;
    Ref<IInterlocuteur> FDistant;
    Ref<IServiceBoutEnBout> FAppel;
};

// With the fixed cipher, compressed or not: results, out-parameters and a large text that
// crosses many frames come back; the server's exception arrives with its own class.
class BoutEnBoutTubes_ : public BoutEnBout_, public ::testing::WithParamInterface<int32_t> {};

TEST_P(BoutEnBoutTubes_, AppelsParLeProxyGeneriqueDuPair) {
    MonterTubes(GetParam());
    ChargerService();
    EXPECT_EQ(42, FAppel->Ajouter(40, 2));
    int32_t longueur = -1;
    EXPECT_EQ(u"abcabcabc", FAppel->Repeter(u"abc", 3, longueur));
    EXPECT_EQ(9, longueur);
    const String grand = FAppel->Repeter(u"données répétées ", 20000, longueur);
    EXPECT_EQ(17 * 20000, longueur);
    EXPECT_EQ(static_cast<size_t>(longueur), grand.size());
    EXPECT_EQ(u"refus du serveur", essais::MessageDeClasse<EErreurBoutEnBout>(
                                       [&] { FAppel->Echouer(u"refus du serveur"); }));
    // The channel is still usable after the exception.
    EXPECT_EQ(-5, FAppel->Ajouter(-7, 2));
}

INSTANTIATE_TEST_SUITE_P(Compression, BoutEnBoutTubes_,
                         ::testing::Values(MSG_CHIFFREMENT_FIXE,
                                           MSG_CHIFFREMENT_FIXE | MSG_COMPRESSE));

// The server closes the channel during the call: the caller's wait ends at once with the
// closed-channel error, and once both ends are released their communication threads are gone
// (the platform's pipe loop, started once for the process, stays).
TEST_F(BoutEnBout_, CanalFermeParLeServeurPendantLAppel) {
    MonterTubes(MSG_CHIFFREMENT_FIXE);
    ChargerService();
    const size_t threadsPendant = essais::NombreThreads();
    FService->SurCoupure = [&] {
        FServeur->Connecteur->DemanderFermetureCanal(FServeur->Canaux->Canal, u"coupure",
                                                     gecPonctuelle);
    };
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_EQ(String(RS_CanalCommunicationFerme), MessageDe([&] { FAppel->Couper(); }));
    // Ended by the cut: this call has no time-out at all.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(10));
    EXPECT_TRUE(AttendreQue([&] { return ImageDuServeur() == nullptr; }));
    EXPECT_TRUE(AttendreQue([&] { return FClient->Canaux->NbFermetures > 0; }));

    FAppel = nullptr;
    FDistant = nullptr;
    FClient.reset();
    FServeur.reset();
    // One thread per end's communication service.
    EXPECT_TRUE(AttendreQue([&] { return essais::NombreThreads() + 2 <= threadsPendant; }))
        << essais::NomsThreads();
}

// Over TCP the fixed cipher serves from the moment the channel opens, as on pipes: the
// announcements cross, the client learns the server's image and calls its fixed-cipher
// service before any key is installed.
TEST_F(BoutEnBout_, SurTcpLeChiffrementFixeServiceAvantLaCle) {
    essais::TEcouteBoucle ecoute;
    ASSERT_NE(plateforme::INVALID_SOCKET, ecoute.Socket());
    FClient = std::make_unique<TBout>(FAttente.Get(), 1, [&](auto* AFabrique) {
        return Creer<TConnecteurClientSocket>(FAttente.Get(), ecoute.Adresse(), AFabrique,
                                              VERSION_ECHANGES_ACTUELLE);
    });
    FClient->Interlocuteur->ActiverConnecteur(true);
    const int accepte = ecoute.Accepter();
    ASSERT_GE(accepte, 0);
    FServeur = std::make_unique<TBout>(FAttente.Get(), 2, [&](auto* AFabrique) {
        return Creer<TConnecteurSocketAcceptee>(FAttente.Get(), accepte, AFabrique);
    });
    Offrir(MSG_CHIFFREMENT_FIXE);
    FServeur->Interlocuteur->ActiverConnecteur(true);

    ChargerService();
    EXPECT_EQ(42, FAppel->Ajouter(40, 2));
    EXPECT_EQ(0, FClient->Canaux->NbFermetures);
    EXPECT_TRUE(FClient->Canaux->Raisons.empty());
}

// Requests that the client's channel hands the server for a source that the server does not
// route through that channel: with a response wanted, the routing error comes back at once;
// a notification from a source routed elsewhere (the server itself) is dropped and traced;
// one from the client itself runs. Either way the channel stays open and the next call is
// served.
TEST_F(BoutEnBout_, SourceQueLeCanalNeRoutePas) {
    MonterTubes(MSG_CHIFFREMENT_FIXE);
    ChargerService();
    const TGUID serveur = FServeur->Interlocuteur->GetIdentifiant();
    const TGUID client = FClient->Interlocuteur->GetIdentifiant();
    const TGUID inconnu = {0x5EC0DE01, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};
    const TypeInfoRoutageInterlocuteur* route = FClient->Objet->TableRoutage()->Chercher(serveur);
    ASSERT_NE(nullptr, route);
    const Ref<IIntermediaire> canal = route->Intermediaire;
    ASSERT_TRUE(canal);
    Ref<TAbonneTraces> traces(Creer<TAbonneTraces>());
    FServeur->Interlocuteur->GetAbonnes()->Abonner(Ref<IAbonneInterlocuteur>(traces.Get()), false);
    bool coupe = false;
    FService->SurCoupure = [&] { coupe = true; };
    // Couper, which takes no parameter, with the options that the service declares.
    const TBytes couper = MessagesInterlocuteur::EcrireRequete(IServiceBoutEnBout::IID, 6, {}, {});
    const uint32_t drapeaux = MSG_REQUETE | MSG_CHIFFREMENT_FIXE;
    struct Cas {
        const char* Nom;
        TGUID Source;
        int32_t Echange;
        bool Repondue, Executee, Tracee;
    };
    const Cas cas[] = {
        {"sans route, réponse attendue", inconnu, 77, true, false, false},
        {"routée ailleurs, sans réponse", serveur, 0, false, false, true},
        {"du client, sans réponse", client, 0, false, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        FClient->Espion->Reponses.clear();
        traces->Traces.clear();
        coupe = false;
        canal->TraiterMessageRecu(static_cast<IIntermediaire*>(FClient->Objet), c.Source, serveur,
                                  c.Echange, drapeaux, couper);
        // Served in order on the channel: once this call returns, the message above was taken.
        EXPECT_EQ(42, FAppel->Ajouter(40, 2));
        EXPECT_EQ(c.Executee, coupe);
        EXPECT_EQ(c.Tracee ? 1u : 0u, traces->Traces.size());
        const auto& recues = FClient->Espion->Reponses;
        ASSERT_EQ(c.Repondue ? 2u : 1u, recues.size()); // Ajouter's own comes last
        if (c.Repondue) {
            const TInterlocuteurEspion::TReponse& r = recues[0];
            EXPECT_EQ(serveur, r.IdSource);
            EXPECT_EQ(c.Source, r.IdCible);
            EXPECT_EQ(c.Echange, r.IdEchange);
            EXPECT_EQ(MSG_REPONSE | MSG_CHIFFREMENT_FIXE, r.Autorisations);
            const ERoutageImpossibleSilencieux attendue(
                ::Format(RS_RoutageImpossibleDepuis_S, {GUIDToString(c.Source)}));
            EXPECT_EQ(MessagesInterlocuteur::EcrireReponse(
                          1, FServeur->Objet->SerialiserException(attendue)),
                      r.Donnees);
        }
    }
    EXPECT_EQ(0, FClient->Canaux->NbFermetures);
    EXPECT_EQ(0, FServeur->Canaux->NbFermetures);
    EXPECT_TRUE(FServeur->Canaux->Raisons.empty());
}

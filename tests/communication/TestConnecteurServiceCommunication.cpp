#include "communication/ConnecteurServiceCommunication.h"

#include "communication/InterlocuteurServiceCommunication.h"
#include "communication/RoutageInterlocuteur.h"
#include "communication/UtilitaireInterlocuteursDistants.h"
#include "foundation/services/AttenteBloquante.h"
#include "tests/communication/EssaisCommunication.h"
#include "tests/support/EcouteBoucle.h"
#include "tests/support/Essais.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

namespace {

TypeInfoEtapeItineraire Etape(bool AEstInterlocuteur, const TGUID& AId = TGUID{}) {
    TypeInfoEtapeItineraire e;
    e.EstInterlocuteur = AEstInterlocuteur;
    e.IDInterlocuteur = AId;
    return e;
}

TGUID Guid(uint8_t AOctet) {
    TGUID g{};
    reinterpret_cast<uint8_t*>(&g)[0] = AOctet;
    return g;
}

} // namespace

TEST(UtilitaireInterlocuteursDistants, ExtremiteDuCanalSurLItineraire) {
    const TGUID defaut = Guid(1), x = Guid(2), y = Guid(3);
    struct TCas {
        const char* Nom;
        TypeItineraire Itineraire;
        bool Attendu;
        TGUID Extremite;
    };
    const TCas cas[] = {
        {"vide", {}, false, {}},
        {"une etape", {Etape(true)}, false, {}},
        {"deux interlocuteurs", {Etape(true), Etape(true)}, false, {}},
        {"canal en dernier", {Etape(true), Etape(false), Etape(false)}, true, defaut},
        {"canal puis X", {Etape(true), Etape(false), Etape(false), Etape(true, x)}, true, x},
        // Walked from the end: the last channel step met decides.
        {"deux canaux",
         {Etape(true), Etape(false), Etape(false), Etape(true, x), Etape(false), Etape(false),
          Etape(true, y)},
         true,
         y},
        {"canal seul apres l'interlocuteur",
         {Etape(true), Etape(false), Etape(true, x)},
         false,
         {}},
    };
    for (const TCas& c : cas) {
        TGUID extremite = Guid(9);
        EXPECT_EQ(c.Attendu, UtilitaireInterlocuteursDistants::IdentifierExtremiteCanal(
                                 defaut, c.Itineraire, extremite))
            << c.Nom;
        if (c.Attendu) {
            EXPECT_TRUE(c.Extremite == extremite) << c.Nom;
        }
    }
}

TEST(InterlocuteurServiceCommunication, GenresDErreurParGravite) {
    using G = TypeGenresErreurInterlocuteur;
    EXPECT_TRUE(G() == GenresErreurDepuisGravite(gecPonctuelle));
    EXPECT_TRUE(G({gei_ReconnexionInutile}) == GenresErreurDepuisGravite(gecFatale));
    EXPECT_TRUE(G({gei_ReconnexionInutile}) == GenresErreurDepuisGravite(gecIncompatibilite));
    EXPECT_TRUE(G({gei_ReconnexionInutile, gei_ConnecteAServeurKorvaProtocoleObsolete}) ==
                GenresErreurDepuisGravite(gecProtocoleCommunicationKorvaObsolete));
    EXPECT_TRUE(G({gei_ReconnexionInutile, gei_ConnecteAServeurKorvaProcoleNonEncoreSupporte}) ==
                GenresErreurDepuisGravite(gecProtocoleCommunicationKorvaNonEncoreSupporte));
}

class Connecteurs_ : public ::testing::Test {
protected:
    void TearDown() override { TServicesApplication::Finaliser(); }
    Ref<IAttente> FAttente = Ref<IAttente>(Creer<TAttenteBloquante>());
};

// A pipe server that asks for the first instance of a name already served fails its
// activation itself; once the name is free it serves (only its first start asked).
TEST_F(Connecteurs_, PremiereInstanceRefuseeDesLActivation) {
    const String nom = essais::NomTubeDuTest();
    // Its turns deliver the channel events.
    Ref<IAttente> attente(Creer<TAttenteTourInactif>());
    const auto creer = [&] {
        return Ref<IConnecteurServiceCommunication>(Creer<TConnecteurServeurTubesNommes>(
            attente.Get(), nom, nullptr, VERSION_ECHANGES_ACTUELLE, MODE_OUVERTURE_SERVEUR_TUBES,
            0));
    };
    Ref<IConnecteurServiceCommunication> premier = creer();
    premier->Activer(true);
    EXPECT_TRUE(premier->EstActif());
    Ref<IConnecteurServiceCommunication> second = creer();
    EXPECT_EQ(u"Communication impossible (0x00000005) : " + plateforme::SysErrorMessage(5),
              essais::MessageDe([&] { second->Activer(true); }));
    EXPECT_FALSE(second->EstActif());
    EXPECT_TRUE(premier->EstActif());
    premier->Activer(false);
    second->Activer(true);
    EXPECT_TRUE(second->EstActif());
    second->Activer(false);
}

TEST_F(Connecteurs_, TubeSansNomSansService) {
    Ref<IConnecteurServiceCommunication> serveur(Creer<TConnecteurServeurTubesNommes>(
        FAttente.Get(), String(), nullptr, VERSION_ECHANGES_ACTUELLE, MODE_OUVERTURE_SERVEUR_TUBES,
        0));
    Ref<IConnecteurServiceCommunication> client(Creer<TConnecteurClientTubeNomme>(
        FAttente.Get(), String(), nullptr, VERSION_ECHANGES_ANCIENNE, ACCES_CLIENT_TUBE,
        MODE_LECTURE_CLIENT_TUBE_ANCIEN));
    for (IConnecteurServiceCommunication* c : {serveur.Get(), client.Get()}) {
        EXPECT_FALSE(c->EstActif());
        c->Demarrer();
        c->Activer(true);
        EXPECT_FALSE(c->EstActif());
        TBytes donnees{1, 2, 3};
        c->DemanderEnvoiDonnees(0, donnees, 1);
        c->DemanderFermetureCanal(0, u"x", gecPonctuelle);
        c->DemanderExecutionDifferee(oedExecuterAvantTraitements);
        EXPECT_EQ(3u, donnees.size()); // nothing took it
    }
    EXPECT_EQ(VERSION_ECHANGES_ANCIENNE, client->GetVersionEchanges());
}

TEST_F(Connecteurs_, ServiceRecenseEtDetacheParLAdresseDeFamille0) {
    sockaddr_storage adresse = essais::AdresseBoucle();
    Ref<TConnecteurClientSocket> c(Creer<TConnecteurClientSocket>(FAttente.Get(), adresse, nullptr,
                                                                  VERSION_ECHANGES_ACTUELLE));
    Ref<IServiceCommunication> service = c->GetService();
    ASSERT_TRUE(service);
    // The connector's queue and invokers are the service's.
    EXPECT_EQ(c->PileInvocations(), service->GetPileInvocations());
    EXPECT_EQ(c->GetInvocateurAbonnes().Get(), service->GetInvocateurAbonnes().Get());
    EXPECT_EQ(adresse.ss_family, c->GetAdresse().ss_family);
    EXPECT_TRUE(ServiceCommunication::Retirer(service.Get()));
    ServiceCommunication::Recenser(service.Get());

    sockaddr_storage vide{};
    c->SetAdresse(vide);
    EXPECT_FALSE(c->GetService());
    EXPECT_FALSE(c->EstActif());
    // Unregistered and left without the connector's queue.
    EXPECT_FALSE(ServiceCommunication::Retirer(service.Get()));
    EXPECT_EQ(nullptr, service->GetPileInvocations());
    c->SetAdresse(vide); // nothing attached: nothing to do
    EXPECT_FALSE(c->GetService());
}

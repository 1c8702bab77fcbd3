// The state tables of an HTTP server's bar actions and tabs: caption, enabled and visible by
// the data-server connection state, the service flags and the Windows service; what a click
// does in each state.

#include "administration/servers/EtatsActionsServeurHttp.h"

#include <gtest/gtest.h>

#include <string>

using namespace EtatsActionsServeurHttp;

namespace {

// Captions go through UTF-8 on both sides of a comparison, so the two values have the same type
// and a failure prints accented text such as "Arrêter" legibly.
std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

// The three flags read Actif, BaseChargee, Publie. The last two constants keep Publie true while
// one of the other flags is false, so the rows using them show that Publie alone does not offer
// the stop of publication.
const TypeDrapeauxService kAucun{false, false, false};
const TypeDrapeauxService kCharge{true, true, false};
const TypeDrapeauxService kEnService{true, true, true};
const TypeDrapeauxService kNonActif{false, true, true};
const TypeDrapeauxService kSansBase{true, false, true};

} // namespace

TEST(EtatsActionsServeurHttp, EtatDeConnexionAuServeurDeDonnees) {
    struct TCas {
        bool Connecte, Lues, Actif, ConnecteDonnees, Reconnexion;
        uint8_t Attendu;
    };
    // The rows fix an order of precedence. Without Connecte or Lues the state is 0 whatever the
    // rest says. With Actif, ConnecteDonnees decides between 3 and 2, and Reconnexion does not
    // lower a 3. Without Actif, Reconnexion gives 2 even when ConnecteDonnees is true, and its
    // absence gives 1.
    const TCas cas[] = {
        {false, true, true, true, false, 0},  {true, false, true, true, false, 0},
        {true, true, true, true, false, 3},   {true, true, true, true, true, 3},
        {true, true, true, false, false, 2},  {true, true, false, false, true, 2},
        {true, true, false, true, true, 2},   {true, true, false, true, false, 1},
        {true, true, false, false, false, 1},
    };
    // A failing row is identified by its five inputs printed as digits: 11001 is connected, read,
    // not active, no data connection, reconnecting. EXPECT lets the remaining rows run.
    for (const TCas& c : cas)
        EXPECT_EQ(c.Attendu, EtatConnexionServeurDonnees(c.Connecte, c.Lues, c.Actif,
                                                         c.ConnecteDonnees, c.Reconnexion))
            << c.Connecte << c.Lues << c.Actif << c.ConnecteDonnees << c.Reconnexion;
}

// Both actions of the data side, state by state: a server fully in service shows "Se
// déconnecter" disabled and "Arrêter la publication" enabled.
TEST(EtatsActionsServeurHttp, ActionsConnexionEtPublication) {
    struct TCas {
        uint8_t Etat;
        TypeDrapeauxService Service;
        const char16_t* Connexion;
        bool ConnexionActive;
        const char16_t* Publication;
        bool PublicationActive;
    };
    // Etat takes the values computed by EtatConnexionServeurDonnees. Publishing is enabled only in
    // state 3 with Actif and BaseChargee both set; Publie then swaps the caption to the stop and
    // disables disconnecting, so publication has to end first. With kNonActif or kSansBase, Publie
    // is set but disconnecting stays enabled. State 4 lies outside the known range and gives an
    // empty, disabled connection action.
    const TCas cas[] = {
        {0, kEnService, u"Se connecter", false, u"Publier", false},
        {1, kAucun, u"Se connecter", true, u"Publier", false},
        {1, kEnService, u"Se connecter", true, u"Publier", false},
        {2, kCharge, u"Interrompre", true, u"Publier", false},
        {3, kAucun, u"Se déconnecter", true, u"Publier", false},
        {3, kNonActif, u"Se déconnecter", true, u"Publier", false},
        {3, kSansBase, u"Se déconnecter", true, u"Publier", false},
        {3, kCharge, u"Se déconnecter", true, u"Publier", true},
        {3, kEnService, u"Se déconnecter", false, u"Arrêter la publication", true},
        {4, kEnService, u"", false, u"Publier", false},
    };
    for (const TCas& c : cas) {
        // std::to_string turns the uint8_t state and the bools into digits, so state 3 with
        // kEnService is traced as "3 111".
        SCOPED_TRACE(std::to_string(c.Etat) + " " + std::to_string(c.Service.Actif) +
                     std::to_string(c.Service.BaseChargee) + std::to_string(c.Service.Publie));
        const TypeEtatAction connexion = ActionConnexion(c.Etat, c.Service);
        EXPECT_EQ(U8(c.Connexion), U8(connexion.Libelle));
        EXPECT_EQ(c.ConnexionActive, connexion.Actif);
        // Both actions stay visible in every row, even for state 4 with its empty caption;
        // unavailability is expressed by Actif alone.
        EXPECT_TRUE(connexion.Visible);
        const TypeEtatAction publication = ActionPublication(c.Etat, c.Service);
        EXPECT_EQ(U8(c.Publication), U8(publication.Libelle));
        EXPECT_EQ(c.PublicationActive, publication.Actif);
        EXPECT_TRUE(publication.Visible);
    }
}

// The server's own actions: a local server whose Windows service runs shows no stop-application
// action, and its service action offers the stop, disabled while the server publishes.
TEST(EtatsActionsServeurHttp, ActionsArretApplicationEtServiceWindows) {
    struct TCas {
        const char* Nom;
        bool Local;
        uint8_t EtatService; // 0 remote, 1 not installed, 2 installed
        bool Demarre, EnCommunication, Interlocuteur, ArretToujours, Publie;
        bool ArretVisible, ArretActif;
        const char16_t* Service; // caption
        bool ServiceVisible, ServiceActif;
    };
    // The stop-application action is visible for a local server in communication whose service is
    // not started, and enabled once Interlocuteur is also true. The service action is hidden for a
    // remote server. Install and start are enabled only while nothing is in communication; stop is
    // enabled when the server does not publish, or when ArretToujours overrides that.
    const TCas cas[] = {
        {"distant", false, 0, false, true, true, false, false, false, false, u"", false, false},
        {"local sans service, en communication", true, 1, false, true, true, false, false, true,
         true, u"Installer le service Windows de Serveur", true, false},
        {"local sans service, éteint", true, 1, false, false, false, false, false, false, false,
         u"Installer le service Windows de Serveur", true, true},
        {"canal ouvert, serveur pas encore là", true, 1, false, true, false, false, false, true,
         false, u"Installer le service Windows de Serveur", true, false},
        {"service installé, arrêté, application seule", true, 2, false, true, true, false, true,
         true, true, u"Démarrer le service Windows de Serveur", true, false},
        {"service installé, arrêté, éteint", true, 2, false, false, false, false, false, false,
         false, u"Démarrer le service Windows de Serveur", true, true},
        {"service démarré, publie", true, 2, true, true, true, false, true, false, false,
         u"Arrêter le service Windows de Serveur", true, false},
        {"service démarré, ne publie pas", true, 2, true, true, true, false, false, false, false,
         u"Arrêter le service Windows de Serveur", true, true},
        {"service démarré, arrêt toujours possible", true, 2, true, true, true, true, true, false,
         false, u"Arrêter le service Windows de Serveur", true, true},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // The argument order differs between the two calls: EnCommunication comes before Demarre
        // here, and after it in ActionServiceWindows. All are bools, so a swap would compile
        // silently; the rows where the two differ would catch it.
        const TypeEtatAction arret =
            ActionArretApplication(c.Local, c.EnCommunication, c.Demarre, c.Interlocuteur);
        EXPECT_EQ(c.ArretVisible, arret.Visible);
        EXPECT_EQ(c.ArretActif, arret.Actif);
        const TypeEtatAction service = ActionServiceWindows(
            c.EtatService, c.Demarre, c.EnCommunication, c.ArretToujours, c.Publie, u"Serveur");
        EXPECT_EQ(c.ServiceVisible, service.Visible);
        // A hidden action's caption is not compared, so the empty text in the remote row is only a
        // filler. Its Actif flag is still checked.
        if (c.ServiceVisible) {
            EXPECT_EQ(U8(c.Service), U8(service.Libelle));
        }
        EXPECT_EQ(c.ServiceActif, service.Actif);
    }
    // A service state beyond 2 gives an empty caption, even though a server name is supplied.
    EXPECT_EQ(u"", LibelleActionServiceWindows(3, u"Serveur"));
}

TEST(EtatsActionsServeurHttp, CeQueFaitUnClic) {
    using C = TypeExecutionConnexion;
    struct TCasConnexion {
        uint8_t Etat;
        bool Choisi;
        TypeDrapeauxService Service;
        C Attendu;
    };
    // Choisi matters in state 1, where a click with no server chosen asks for one instead of
    // toggling. Basculer is the shared answer for connecting, interrupting and disconnecting, so
    // the caller has to know the current state. A server in full service ignores the click in
    // states 2 and 3, as does the unknown state 5.
    const TCasConnexion connexions[] = {
        {0, true, kAucun, C::Rien},
        {1, true, kAucun, C::Basculer},
        {1, false, kAucun, C::ChoisirServeur},
        {2, false, kCharge, C::Basculer},
        {3, true, kCharge, C::Basculer},
        {3, true, kEnService, C::Rien},
        {2, true, kEnService, C::Rien},
        {5, true, kAucun, C::Rien},
    };
    for (const TCasConnexion& c : connexions)
        EXPECT_EQ(c.Attendu, ExecutionConnexion(c.Etat, c.Choisi, c.Service))
            << int(c.Etat) << c.Choisi;

    using P = TypeExecutionPublication;
    // These answers match the enabled rows of ActionPublication: outside state 3, or with Actif or
    // BaseChargee missing, a click does nothing, even if Publie is set. Otherwise Publie selects
    // between publishing and unpublishing.
    EXPECT_EQ(P::Rien, ExecutionPublication(2, kEnService));
    EXPECT_EQ(P::Rien, ExecutionPublication(3, kSansBase));
    EXPECT_EQ(P::Rien, ExecutionPublication(3, kNonActif));
    EXPECT_EQ(P::Publier, ExecutionPublication(3, kCharge));
    EXPECT_EQ(P::Depublier, ExecutionPublication(3, kEnService));

    using S = TypeExecutionServiceWindows;
    // The second argument is the started flag. It is ignored for a remote server (0) and selects
    // start or stop for an installed service (2). No publication flag is passed, so refusing a
    // stop while publishing rests on the enabled state from ActionServiceWindows.
    EXPECT_EQ(S::Rien, ExecutionServiceWindows(0, true));
    EXPECT_EQ(S::Installer, ExecutionServiceWindows(1, false));
    EXPECT_EQ(S::Demarrer, ExecutionServiceWindows(2, false));
    EXPECT_EQ(S::Arreter, ExecutionServiceWindows(2, true));
}

TEST(EtatsActionsServeurHttp, OngletsQuiDependentDuServeurDeDonnees) {
    // State 0 leaves the tabs active just as state 3 does. Only 1 and 2, where the server is
    // reached but its data connection is not established, disable them, so the test cannot be
    // reduced to a threshold on the state.
    EXPECT_TRUE(OngletsServeurDonneesActifs(0));
    EXPECT_FALSE(OngletsServeurDonneesActifs(1));
    EXPECT_FALSE(OngletsServeurDonneesActifs(2));
    EXPECT_TRUE(OngletsServeurDonneesActifs(3));
}

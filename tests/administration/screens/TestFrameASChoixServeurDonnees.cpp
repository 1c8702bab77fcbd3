// The data-server choice screen and the connection manager over the simulated server: the
// address and port shown and editable only while the HTTP server is not connected to its data
// server, the edits' notices (blanks, IP forms, unchanged ports), the changes reaching the
// server, the search button that says it is not there yet; the log-in asked with the last
// login, a cancelled one sending nothing, the switch that disconnects while reconnecting;
// captures light and dark.

#include "administration/screens/FrameAS_ChoixServeurDonnees.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "administration/console/ParametresRechercheUDP.h"
#include "administration/screens/Frame_ConnexionServeurAvecDecouverte.h"
#include "administration/screens/GestionASConnexionServeurSecondaire.h"
#include "administration/screens/MoteurAffichageAS.h"
#include "administration/servers/ActionServeurAdministre.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "administration/servers/RechercheServeurParUDP.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Flux.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Boutons.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Libelles.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/administration/screens/EssaisEcransServeurHttp.h"
#include "tests/administration/servers/EssaisLogin.h"
#include "tests/administration/servers/EssaisServeurHttpSimule.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Turns the library's strings into UTF-8, so they compare with plain literals and a failed check
// prints readable text.
std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

// Sets up a simulated HTTP server, a form to hold the screen and the connection manager found on
// the server's entity. The tests drive the simulated peer by commands and then look at the screen,
// or act on the screen and look at the peer.
class ChoixServeurDonnees_ : public ::testing::Test {
protected:
    void SetUp() override {
        app = Creer<TApplication>(nullptr);
        // A fatal failure here leaves SetUp at once, with fiche and connexion still null. The test
        // body is then skipped but TearDown still runs, which is why it tests fiche before freeing
        // it.
        ASSERT_NO_FATAL_FAILURE(http.Connecter(essais::TransportSimule::Tube));
        fiche = Creer<TForm>(app, CreateNew);
        fiche->SetBounds(0, 0, 660, 260);
        app->DefinirFormePrincipale(fiche);
        connexion = http.Entite->GetObjet<TGestionASConnexionServeurSecondaire>();
        ASSERT_TRUE(connexion);
    }
    void TearDown() override {
        // The form and the screen on it go first, while the server they display is still there.
        // The connection is closed next, before the bench it was built on is released, and the
        // application goes after both.
        if (fiche) fiche->Free();
        http.Deconnecter();
        banc.reset();
        FreeAndNil(app);
        theme.Restaurer();
    }
    // Creates the screen the way the display collection describes it, through the instantiator
    // registered under its identifier, rather than by naming the frame's constructor. Each call
    // makes a new frame on the same form.
    TFrameASChoixServeurDonnees* Ecran() {
        auto* i = dynamic_cast<TInstanciateurChoixServeurAS*>(instanciateur());
        EXPECT_TRUE(i);
        auto* e = dynamic_cast<TFrameASChoixServeurDonnees*>(i->CreerFrame(fiche));
        EXPECT_TRUE(e);
        e->SetParent(fiche);
        e->SetAlign(alClient);
        return e;
    }
    IInstanciateurFrameAS* instanciateur() {
        // dynamic_cast of a null pointer gives null, so an identifier absent from the collection
        // ends as a null instantiator, which Ecran reports as a failed expectation.
        auto* a = dynamic_cast<TAffichageAS*>(
            http.Entite->CollectionAffichage()->GetItemFromID(u"CHOIXSERVEUR"));
        return a ? a->Instanciateur() : nullptr;
    }
    // Puts the peer in a given state, as tab-separated flags, then forces a refresh so the manager
    // and the screen see it. Its ASSERT only leaves this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Etat(const std::string& ASecondaire) {
        ASSERT_EQ("ok", http.Serveur->Commander("secondaire " + ASecondaire));
        http.Entite->ServiceActualisation()->Actualiser(true);
    }
    // Returns a new map on each call, so every use sees the peer's state at that moment. Looking
    // up a key the peer did not give yields an empty string.
    std::map<std::string, std::string> EtatPair() { return http.Serveur->Etat(); }

    essais_ecrans::TGardeTheme theme;
    TApplication* app = nullptr;
    // Has to stay declared above http, which is built from *banc: members are initialised in the
    // order of their declaration. The pointer lets TearDown release the bench at the moment it
    // chooses.
    std::unique_ptr<essais_serveurs::TBancServeurs> banc =
        std::make_unique<essais_serveurs::TBancServeurs>();
    essais_serveurs::TServeurHttpSimuleConnecte http{*banc};
    TForm* fiche = nullptr;
    TGestionASConnexionServeurSecondaire* connexion = nullptr;
};

TEST_F(ChoixServeurDonnees_, TextesEtValeursModifiablesSeulementNonConnecte) {
    ASSERT_NO_FATAL_FAILURE(Etat("0\t0\t0\t0"));
    TFrameASChoixServeurDonnees* e = Ecran();
    TFrame_ConnexionServeurAvecDecouverte* c = e->Connexion();
    EXPECT_EQ("Adresse IP ou nom de domaine", U8(c->LabelAdresseIP->Caption()));
    EXPECT_EQ("Port TCP", U8(c->LabelPortTCP->Caption()));
    EXPECT_EQ("Recherche du serveur sur le réseau de l'établissement",
              U8(c->LabelRechercheUDP->Caption()));
    EXPECT_EQ("Choix du serveur", U8(e->PanelTitreChoixServeur->Caption()));
    EXPECT_EQ("Connexion directe au serveur", U8(e->LabelAccesDirect->Caption()));
    EXPECT_TRUE(c->BtnRechercheUDP->Visible());
    // The button's place is worked out from the width of its caption label, with a gap of 5, so a
    // longer text pushes it to the right instead of running under it.
    EXPECT_EQ(c->LabelRechercheUDP->Left() + c->LabelRechercheUDP->Width() + 5,
              c->BtnRechercheUDP->Left());
    EXPECT_EQ((std::vector<int32_t>{2, 8, 12}),
              (std::vector<int32_t>{c->N(), c->MasqueProduits(), c->MasqueGenres()}));
    EXPECT_TRUE(c->AvecNomBase());
    EXPECT_EQ("127.0.0.1", U8(c->EditAdresseIP->Caption()));
    EXPECT_EQ("8092", U8(c->EditPortTCP->Caption()));
    // Compared with the action's caption rather than with a literal: the button has to show
    // whatever the connection action says in the current state.
    EXPECT_EQ(U8(http.Entite->ActionConnexion()->Caption()), U8(e->BtnDeconnecter->Caption()));

    struct TCas {
        const char* Secondaire;
        bool Modifiable;
    };
    // Only the first row unlocks the fields. In the third the first flag is 0, yet the address and
    // port stay locked, because a reconnection under way still uses them.
    const TCas cas[] = {
        {"0\t0\t0\t0", true},
        {"1\t0\t0\t0", false},
        {"0\t0\t1\t0", false}, // reconnecting
        {"1\t1\t0\t1", false},
    };
    for (const TCas& k : cas) {
        SCOPED_TRACE(k.Secondaire);
        // The frame created above is kept for all the rows, so this checks that an existing screen
        // follows the server, not just that a new one starts out right.
        ASSERT_NO_FATAL_FAILURE(Etat(k.Secondaire));
        EXPECT_EQ(k.Modifiable, c->EditAdresseIP->Enabled());
        EXPECT_EQ(k.Modifiable, c->EditPortTCP->Enabled());
        EXPECT_EQ(k.Modifiable, c->BtnRechercheUDP->Enabled());
    }
}

// Calls the notification methods directly with the text or the ports, then reads what the peer
// received, so the rules on what gets sent are tested without any typing.
TEST_F(ChoixServeurDonnees_, LesAvisDesSaisiesAtteignentLeServeur) {
    ASSERT_NO_FATAL_FAILURE(Etat("0\t0\t0\t0"));
    TFrame_ConnexionServeurAvecDecouverte* c = Ecran()->Connexion();
    struct TCas {
        const Char* Texte;
        const char* Envoye; // nullptr: nothing sent
    };
    const TCas adresses[] = {
        {u" 10.0.0. 5", "10.0.0.5"},
        {u"2001:db8 ::1", "2001:db8::1"},
        {u"serveur donnees.local", "serveur donnees.local"},
        {u"   ", nullptr},
        {u"", nullptr},
    };
    for (const TCas& k : adresses) {
        SCOPED_TRACE(U8(k.Texte));
        ASSERT_EQ("ok", http.Serveur->Commander("secondaire 0\t0\t0\t0"));
        // Copied before the notice, because a row marked nullptr expects the peer to hold exactly
        // the address it had.
        const std::string avant = EtatPair()["secondaireadresse"];
        c->NotifierAdresse(k.Texte);
        EXPECT_EQ(k.Envoye ? std::string(k.Envoye) : avant, EtatPair()["secondaireadresse"]);
    }
    struct TCasPort {
        uint16_t Ancien, Nouveau;
        const char* Attendu;
    };
    // A port goes out only if it differs from the old one and is not 0. The first two rows
    // therefore leave 8092 in place, 9000 is sent, and 65535 is the largest value a uint16_t
    // holds. In the last row the old port is given as 0 while the peer holds 9000, so the
    // comparison is with the argument, not with the server.
    const TCasPort ports[] = {
        {8092, 8092, "8092"}, {8092, 0, "8092"}, {8092, 9000, "9000"}, {0, 65535, "65535"}};
    for (const TCasPort& k : ports) {
        SCOPED_TRACE(k.Nouveau);
        c->NotifierPort(k.Ancien, k.Nouveau);
        EXPECT_EQ(k.Attendu, EtatPair()["secondaireport"]);
    }
    // The manager reads back what the server now holds, and the screen shows it.
    http.Entite->ServiceActualisation()->Actualiser(true);
    EXPECT_EQ("65535", U8(c->EditPortTCP->Caption()));
    // This is the last address really sent; the two blank rows after it did not wipe it out.
    EXPECT_EQ("serveur donnees.local", U8(c->EditAdresseIP->Caption()));
}

TEST_F(ChoixServeurDonnees_, ApresLePortLeFocusVaAuBoutonDeConnexion) {
    ASSERT_NO_FATAL_FAILURE(Etat("0\t0\t0\t0"));
    TFrameASChoixServeurDonnees* e = Ecran();
    // A control can only take the focus on a visible form, so the form is shown and its messages
    // handled before the port is reported as entered.
    fiche->Show();
    app->ProcessMessages();
    e->Connexion()->OnPortSaisi();
    app->ProcessMessages();
    EXPECT_EQ(e->BtnDeconnecter, fiche->ActiveControl());
}

// The search button: the registered settings go to the search and its changed ones come back
// to them; a chosen server is sent as address and port, the old port given as 0; a search
// that raises changes nothing and shows nothing.
TEST_F(ChoixServeurDonnees_, LaRechercheEnvoieLeServeurChoisiEtGardeLesReglages) {
    ASSERT_NO_FATAL_FAILURE(Etat("0\t0\t0\t0"));
    const Ref<IParametresRechercheUDP> reglages(
        Creer<TParametresRechercheUDP>(nullptr, TypeParametresRechercheUDPClient::Create(4000)));
    // Registered before the search is started, since the button's handler finds its settings
    // through this dictionary.
    TSingletonDictionnaireExtensions::AjouterExtensions({IParametresRechercheUDP::IID},
                                                        reglages.Get());
    TFrame_ConnexionServeurAvecDecouverte* c = Ecran()->Connexion();
    std::vector<String> adresses;
    std::vector<std::pair<uint16_t, uint16_t>> ports;
    // These handlers record what the frame reports, so the test can check the exact values and the
    // number of notices.
    c->OnChangementAdresse = [&](const String& A) { adresses.push_back(A); };
    c->OnChangementPort = [&](uint16_t A, uint16_t N) { ports.emplace_back(A, N); };
    uint16_t portChoisi = 8092;
    bool echec = false;
    std::vector<uint16_t> portsRecus;
    // Replaces the search for the whole class, not just this frame, and captures the test's local
    // variables by reference. It must therefore be reset before the test ends.
    TFrame_ConnexionServeurAvecDecouverte::RechercheServeur() =
        [&](TypeParametresRechercheUDPClient& AParametres, const TypeParametresRechercheUDPClient&,
            IInformationApplication*, bool, const TypeCriteresRechercheUDP&, const String& ACaption,
            const String*, const String*, TypeAffichageServeurUDP& AServeur) {
            // Thrown before anything is written, so neither the settings nor the chosen server
            // have changed when the frame catches it.
            if (echec) throw Exception(u"échec");
            EXPECT_EQ(u"Sélectionner", ACaption);
            // The port is noted before it is overwritten with 4100. The second search can then
            // only receive 4100 if the first one's change was stored in the registered settings.
            portsRecus.push_back(AParametres.PortUDP);
            AParametres.PortUDP = 4100;
            AServeur.Hote = u" 192.168.1.20 ";
            AServeur.PortTCP = portChoisi;
            return true;
        };
    // Emptied here so that the check at the end speaks only of boxes shown by the searches.
    banc->Boites.clear();
    c->BtnRechercheUDPClick(nullptr);
    EXPECT_EQ(std::vector<String>{u"192.168.1.20"}, adresses);
    // 8092 is also the port already shown. With 8092 as the old port it would count as unchanged
    // and not be sent; giving 0 makes every real port count as a change.
    EXPECT_EQ((std::vector<std::pair<uint16_t, uint16_t>>{{0, 8092}}), ports);
    EXPECT_EQ(4100, reglages->GetParametres().PortUDP);
    // As after any change, the screens follow the server for a while.
    EXPECT_TRUE(banc->Gestion->TraitementEnAttente(u"ForcerActualisation"));
    // A chosen port 0 is no port: only the address goes.
    portChoisi = 0;
    c->BtnRechercheUDPClick(nullptr);
    EXPECT_EQ(1u, ports.size());
    EXPECT_EQ((std::vector<uint16_t>{4000, 4100}), portsRecus);
    echec = true;
    c->BtnRechercheUDPClick(nullptr);
    // Two searches succeeded and each gave an address; the third raised and added none.
    EXPECT_EQ(2u, adresses.size());
    EXPECT_TRUE(banc->Boites.empty());
    // Drops the substitute while the variables it refers to still exist; left in place, a later
    // search would use them after they are gone.
    TFrame_ConnexionServeurAvecDecouverte::RechercheServeur() = nullptr;
    TSingletonDictionnaireExtensions::SupprimerExtension(IParametresRechercheUDP::IID);
}

TEST_F(ChoixServeurDonnees_, ConnexionAvecLeDernierLoginEtBascule) {
    ASSERT_NO_FATAL_FAILURE(Etat("0\t0\t0\t0"));
    essais::TScriptLogin script(*app);
    // Holds one scripted answer per log-in dialog. This one fills in a login and a password; the
    // entry used further down, with true in front, cancels.
    script.Invites = {{false, u"lecteur", u"secret", {}, {}}};
    connexion->BasculerConnexion();
    EXPECT_EQ("lecteur", EtatPair()["secondairelogin"]);
    EXPECT_EQ(u"lecteur", connexion->Login().EnClair());
    // Cancelled: nothing sent; the dialog opened with the last login.
    ASSERT_EQ("ok", http.Serveur->Commander("secondaire 0\t0\t0\t0"));
    // The command above changed only the peer. Without this the manager would still believe it is
    // connected when SeConnecter is called.
    connexion->Actualiser();
    const size_t appels = http.Serveur->Appels().size();
    script.Invites = {{true, {}, {}, {}, {}}};
    connexion->SeConnecter();
    // Fatal on a mismatch, because the next line reads the second entry.
    ASSERT_EQ(2u, script.LoginsProposes.size());
    EXPECT_EQ(u"lecteur", script.LoginsProposes[1]);
    const std::vector<std::string> apres = http.Serveur->Appels();
    // The single call is the one from the first log-in, so the cancelled dialog sent nothing. The
    // total is only checked not to shrink, as refreshes may add calls of their own.
    EXPECT_EQ(std::count(apres.begin(), apres.end(), "SeConnecterAuServeur"), 1);
    EXPECT_GE(apres.size(), appels);
    // Reconnecting, not connected: the switch disconnects.
    ASSERT_NO_FATAL_FAILURE(Etat("1\t0\t1\t0"));
    EXPECT_EQ(2, connexion->GetEtatConnexion());
    connexion->BasculerConnexion();
    // Waits for the call to appear in the peer's log instead of looking once. The log is copied
    // first, so begin and end belong to the same list.
    EXPECT_TRUE(http.Attendre([&] {
        const std::vector<std::string> a = http.Serveur->Appels();
        return std::find(a.begin(), a.end(), "SeDeconnecterDuServeur") != a.end();
    }));
    // Still two: disconnecting does not ask for a login.
    EXPECT_EQ(2u, script.LoginsProposes.size());
}

TEST_F(ChoixServeurDonnees_, Captures) {
    ASSERT_NO_FATAL_FAILURE(Etat("0\t0\t0\t0"));
    TFrameASChoixServeurDonnees* e = Ecran();
    fiche->Show();
    app->ProcessMessages();
    essais::CapturerEcran("clair");
    essais_ecrans::ChargerThemeSombre();
    // The form existed before the dark theme was loaded, so its background is set again by hand.
    fiche->SetColor(KtJeuxCouleurs::CouleurFond());
    // The dark capture is taken in a connected state, so it also shows the locked address and
    // port, which the light one shows editable.
    ASSERT_NO_FATAL_FAILURE(Etat("1\t1\t0\t1"));
    e->Actualiser();
    app->ProcessMessages();
    essais::CapturerEcran("sombre");
}

} // namespace

// The listening and publication managers of the HTTP server entity: the URL prefix and the
// public server name; against the simulated server, the settings read (also on a change of
// the server's state), each setter reaching the server, a failed call shown and not raised,
// the publication switched and read again; without a server, the kept values untouched, the
// setters that raise and those that tell the user nothing was sent.

#include "administration/screens/GestionASAdminEcouteHttp.h"

#include "administration/screens/GestionASConnexionServeurSecondaire.h"
#include "administration/screens/GestionASPublicationDataServeurHttp.h"
#include "administration/servers/FabriquesConnecteursServicesCommunication.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "application/ImplInformationApplicationCommuneKorva.h"
#include "communication/InvocateurMultiple.h"
#include "communication/ProxyServiceInvocable.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "tests/administration/servers/EssaisServeurHttpSimule.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/peers/ProtocolePairServeur.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Turns the library's UTF-16 text into a std::string, so that it can be compared with narrow
// literals and a failed check prints readable text.
std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

TEST(ConstruirePrefixeUrl, AdresseEtRacine) {
    struct TCas {
        bool Securise;
        const Char* Adresse;
        uint16_t Port;
        const Char* Racine;
        const char* Attendu;
    };
    // The root "hp" and the root "/hp" give the same prefix, since one leading slash is dropped
    // before the root is put between two slashes. An empty root adds nothing after the port's
    // slash, but "/" is not empty: it loses its slash, still gets the closing one and so gives
    // "//".
    const TCas cas[] = {
        {true, u"", 443, u"hp", "https://+:443/hp/"},
        {true, u"", 443, u"/hp", "https://+:443/hp/"},
        {false, u"0.0.0.0", 80, u"", "http://+:80/"},
        {false, u"192.168.1.10", 8080, u"", "http://192.168.1.10:8080/"},
        // Only one leading "/" goes.
        {false, u"10.0.0.5", 80, u"//hp", "http://10.0.0.5:80//hp/"},
        {false, u"", 65535, u"/", "http://+:65535//"},
        {true, u"::1", 0, u"a/b", "https://::1:0/a/b/"},
    };
    for (const TCas& c : cas)
        EXPECT_EQ(c.Attendu, U8(ConstruirePrefixeUrl(c.Securise, c.Adresse, c.Port, c.Racine)))
            << U8(c.Adresse) << " " << U8(c.Racine);
}

TEST(NomServeurPublic, UrlSaisieCalculeeOuMachine) {
    struct TCas {
        const Char* Saisie;
        const Char* Calculee;
        const char* UrlPublique;
        const char* Nom;
    };
    const TCas cas[] = {
        {u"https://public.exemple:8443/vellary/", u"http://interne/vellary/",
         "https://public.exemple:8443/vellary/", "public.exemple"},
        {u"", u"http://interne.exemple/vellary/", "http://interne.exemple/vellary/",
         "interne.exemple"},
        // Neither: the machine's name.
        {u"", u"", "", "MACHINE"},
        // A public URL that does not parse gives no name, not the machine's.
        {u"http://", u"", "http://", ""},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(U8(c.Saisie) + " / " + U8(c.Calculee));
        TypeParametresEcouteHttp p;
        p.UrlPubliqueSaisie = c.Saisie;
        p.UrlPubliqueCalculee = c.Calculee;
        p.NomMachine = u"MACHINE";
        EXPECT_EQ(c.UrlPublique, U8(p.GetUrlPublique()));
        EXPECT_EQ(c.Nom, U8(NomServeurPublic(p)));
    }
}

// Both managers come from the connected entity through GetObjet. The fixture keeps plain pointers
// to them and never frees them, so they must not be used once TearDown has disconnected the
// entity.
class GestionnairesEcoutePublication_ : public ::testing::Test {
protected:
    void SetUp() override {
        // The peer's failures come back as its own exception class.
        pair_serveur::Declarer();
        // A fatal check inside Connecter leaves only Connecter. The wrapper makes SetUp stop too,
        // instead of going on to use http.Entite after a failed connection.
        ASSERT_NO_FATAL_FAILURE(http.Connecter(essais::TransportSimule::Tube));
        ecoute = http.Entite->GetObjet<TGestionASAdminEcouteHttp>();
        publication = http.Entite->GetObjet<TGestionASPublicationDataServeurHttp>();
        ASSERT_TRUE(ecoute);
        ASSERT_TRUE(publication);
    }
    void TearDown() override {
        // The connection was built on the bench, so it is closed while the bench still exists.
        // GoogleTest calls TearDown even when SetUp stopped on a failed check.
        http.Deconnecter();
        banc.reset();
    }
    // Gives a copy of the server's state as it is at the time of the call, so each check asks
    // again. A key the server does not report reads as an empty string through operator[], which
    // makes a comparison fail rather than crash.
    std::map<std::string, std::string> Etat() { return http.Serveur->Etat(); }

    // Must stay declared before http, whose initializer dereferences it: members are built in the
    // order of their declaration.
    std::unique_ptr<essais_serveurs::TBancServeurs> banc =
        std::make_unique<essais_serveurs::TBancServeurs>();
    essais_serveurs::TServeurHttpSimuleConnecte http{*banc};
    TGestionASAdminEcouteHttp* ecoute = nullptr;
    TGestionASPublicationDataServeurHttp* publication = nullptr;
};

// The entity is already connected when the settings are placed on the server, so the first half
// needs an explicit refresh to see them. The second half changes them again and relies on the
// state event alone.
TEST_F(GestionnairesEcoutePublication_, LitLesParametresEtLErreurDeDemarrage) {
    for (const char* ligne :
         {"ecoute adresses 192.168.1.10,10.0.0.5", "ecoute securise 1", "ecoute port 8443",
          "ecoute adresse 10.0.0.5", "ecoute racine /hp", "ecoute url https://public.exemple/hp/",
          "ecoute urlcalculee https://interne/hp/", "ecoute machine SRV-É",
          "ecoute erreur Le port 8443 est déjà utilisé"})
        ASSERT_EQ("ok", http.Serveur->Commander(ligne)) << ligne;
    ecoute->Actualiser();
    const TypeParametresEcouteHttp& p = ecoute->Parametres();
    EXPECT_EQ((std::vector<String>{u"192.168.1.10", u"10.0.0.5"}), p.ListeAdressesEcoutes);
    EXPECT_TRUE(p.Securise);
    EXPECT_EQ(8443, p.PortEcoute);
    EXPECT_EQ(u"10.0.0.5", p.AdresseEcoute);
    EXPECT_EQ(u"/hp", p.Racine);
    EXPECT_EQ(u"https://interne/hp/", p.UrlPubliqueCalculee);
    // The accented letter checks that the text survives the trip from the UTF-8 command to the
    // manager's UTF-16 string.
    EXPECT_EQ(u"SRV-É", p.NomMachine);
    EXPECT_EQ("Le port 8443 est déjà utilisé", U8(ecoute->ErreurDemarrageEcoute()));
    // Both URLs are set on the server, and the typed one is answered. The name below is its host,
    // not SRV-É.
    EXPECT_EQ(u"https://public.exemple/hp/", ecoute->GetUrlPubliqueServeur());
    EXPECT_EQ(u"public.exemple", ecoute->GetNomServeurPublic());

    // A change of the server's state reads them again: the manager is one of its subscribers.
    ASSERT_EQ("ok", http.Serveur->Commander("ecoute port 9000"));
    // The text after the space is empty, which clears the start error set earlier.
    ASSERT_EQ("ok", http.Serveur->Commander("ecoute erreur "));
    // Raises the event by hand through the subscribers' invoker. The test does not call Actualiser
    // here, so port 9000 can reach the manager only through its subscription.
    http.Entite->GetAbonnesGestionServeurAdministre()->Invocateur()->SurChangementEtat(http.Entite);
    EXPECT_EQ(9000, ecoute->Parametres().PortEcoute);
    EXPECT_TRUE(ecoute->ErreurDemarrageEcoute().empty());
}

// The setters are checked on the server's own state and not through the manager, because five of
// them leave the kept settings as they were until the next refresh.
TEST_F(GestionnairesEcoutePublication_, ChaqueModificationAtteintLeServeur) {
    ecoute->Actualiser();
    // A copy and not a reference: the comparison after the loop would otherwise set the kept
    // settings against themselves.
    const TypeParametresEcouteHttp avant = ecoute->Parametres();
    struct TCas {
        std::function<void()> Modifier;
        const char* Cle;
        const char* Valeur;
    };
    // 65535 is the highest value a 16-bit port can hold, and the accented root checks the encoding
    // on the way to the server.
    const TCas cas[] = {
        {[&] { ecoute->SetSecurise(true); }, "ecoutesecurise", "1"},
        {[&] { ecoute->SetPortEcoute(65535); }, "ecouteport", "65535"},
        {[&] { ecoute->SetAdresseEcoute(u"10.0.0.5"); }, "ecouteadresse", "10.0.0.5"},
        {[&] { ecoute->SetRacine(u"/données"); }, "ecouteracine", "/données"},
        {[&] { ecoute->SetUrlPubliqueSaisie(u"https://public.exemple/"); }, "ecouteurl",
         "https://public.exemple/"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Cle);
        c.Modifier();
        EXPECT_EQ(c.Valeur, Etat()[c.Cle]);
    }
    // The kept settings wait for the refresh the caller asks for.
    EXPECT_EQ(avant.PortEcoute, ecoute->Parametres().PortEcoute);
    EXPECT_EQ(avant.Securise, ecoute->Parametres().Securise);
    // The support's permission is read again at once.
    ecoute->SetAutoriserLogADistance(true);
    EXPECT_EQ("1", Etat()["ecoutelog"]);
    EXPECT_TRUE(ecoute->Parametres().AutoriserLogADistance);
    // The read that follows the permission brings back the whole block of settings, so the port
    // sent in the loop appears here although no refresh was asked for.
    EXPECT_EQ(65535, ecoute->Parametres().PortEcoute);
    EXPECT_TRUE(banc->Boites.empty());
}

// Each method is made to fail on the server in turn. The manager must turn the failure into one
// message box holding the server's text, and return normally to its caller.
TEST_F(GestionnairesEcoutePublication_, UnAppelEnEchecEstMontreSansEtreLeve) {
    struct TCas {
        const char* Methode;
        std::function<void()> Appeler;
    };
    const TCas cas[] = {
        {"SetSecurise", [&] { ecoute->SetSecurise(true); }},
        {"SetPortEcoute", [&] { ecoute->SetPortEcoute(80); }},
        {"SetAdresseEcoute", [&] { ecoute->SetAdresseEcoute(u""); }},
        {"SetRacine", [&] { ecoute->SetRacine(u"hp"); }},
        {"SetUrlPubliqueSaisie", [&] { ecoute->SetUrlPubliqueSaisie(u""); }},
        {"SetAutoriserLogADistance", [&] { ecoute->SetAutoriserLogADistance(true); }},
        {"Publier", [&] { publication->Publier(); }},
        {"Depublier", [&] { publication->Depublier(); }},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Methode);
        // Emptied for each case, so that the comparison below proves exactly one message per
        // failed call.
        banc->Boites.clear();
        // The command takes the method's name, then the message as the rest of the line. The space
        // that opens the last literal separates the two.
        ASSERT_EQ("ok", http.Serveur->Commander(std::string("panne ") + c.Methode +
                                                " Refusé par le serveur"));
        EXPECT_NO_THROW(c.Appeler());
        // Publier and Depublier read the state again after their failure, and that read must not
        // add a second box.
        EXPECT_EQ((std::vector<String>{u"Refusé par le serveur"}), banc->Boites);
    }
    // The log's permission was read again after its failure all the same.
    EXPECT_FALSE(ecoute->Parametres().AutoriserLogADistance);
}

// Publier and Depublier are followed by a read of their own, so Infos() is checked after each one
// without a call to Actualiser.
TEST_F(GestionnairesEcoutePublication_, PublierPuisDepublierRelitLEtat) {
    // The fields are separated by tabs. The first two are the published and base-loaded flags
    // checked below; with the field before it left empty, the last one is what GetUrlPublique
    // answers.
    ASSERT_EQ("ok", http.Serveur->Commander("publication 0\t1\tBase\t\thttp://interne/"));
    publication->Actualiser();
    EXPECT_FALSE(publication->Infos().Publie);
    EXPECT_TRUE(publication->Infos().BaseChargee);
    EXPECT_EQ(u"http://interne/", publication->Infos().GetUrlPublique());
    publication->Publier();
    EXPECT_EQ("1", Etat()["publie"]);
    EXPECT_TRUE(publication->Infos().Publie);
    publication->Depublier();
    EXPECT_EQ("0", Etat()["publie"]);
    EXPECT_FALSE(publication->Infos().Publie);
    // A failed call is followed by the read all the same.
    ASSERT_EQ("ok", http.Serveur->Commander("panne Publier non"));
    // Changes the server's state behind the manager's back, which still holds false from
    // Depublier. As Publier is set to fail, the true found below can come only from the read after
    // the failed call.
    ASSERT_EQ("ok", http.Serveur->Commander("publication 1\t1"));
    publication->Publier();
    EXPECT_TRUE(publication->Infos().Publie);
    EXPECT_EQ((std::vector<String>{u"non"}), banc->Boites);
}

// An entity whose server is not reached: a local one on a pipe nobody serves.
class GestionnairesSansServeur_ : public ::testing::Test {
protected:
    void SetUp() override {
        // The dictionary is a singleton that outlives the test, so what is registered here must be
        // removed in TearDown. The cast selects the interface's own pointer, to match the
        // identifier it is registered under.
        TSingletonDictionnaireExtensions::AjouterExtensions(
            {IVerrouillageAdministrationAuthentification::IID},
            static_cast<IVerrouillageAdministrationAuthentification*>(banc->Verrou.Get()));
        const Ref<IInformationApplication> console(Creer<TInformationApplicationCommuneKorva>(
            InformationApplicationCommuneKorva::kProduitConsole, GAI_DarudEreraduHttp, false,
            FRANCE, kModeEnvironnementAucun));
        instanciateur = Ref<IInstanciateurGestionServeurAdministre>(
            Creer<TInstanciateurGestionServeurAdministreServeurHttpVellary>(
                nullptr, banc->Attente.Get(), nullptr, nullptr, nullptr, banc->Gestion.Get(),
                console.Get(), nullptr));
        Ref<IFabriqueConnecteursServicesCommunication> fabrique(
            Creer<TFabriqueConnecteursClientsTubesNommes>(u"/nulle/part/tube-absent"));
        // Instancier hands back a plain pointer that this fixture must release itself with
        // Liberer, unlike the Ref members around it.
        entite = instanciateur->Instancier(fabrique.Get(), u"Essai");
        ASSERT_TRUE(entite);
    }
    void TearDown() override {
        // Null when SetUp stopped before or at the creation of the entity, since TearDown runs all
        // the same. The entity goes first, then its instantiator, then the registered lock, and
        // last the bench that supplied objects to all of them.
        if (entite) entite->Liberer();
        instanciateur = nullptr;
        TSingletonDictionnaireExtensions::SupprimerExtension(
            IVerrouillageAdministrationAuthentification::IID);
        banc.reset();
    }

    std::unique_ptr<essais_serveurs::TBancServeurs> banc =
        std::make_unique<essais_serveurs::TBancServeurs>();
    Ref<IInstanciateurGestionServeurAdministre> instanciateur;
    TGestionServeurAdministreSignale* entite = nullptr;
};

// Without a server the operations fall into three groups: reads that quietly keep the initial
// values, setters that raise to their caller, and those that show a message and return. Moving a
// method from one group to another changes what its callers must handle.
TEST_F(GestionnairesSansServeur_, RienNEstLuLesModificationsLeventOuPreviennent) {
    auto* ecoute = entite->GetObjet<TGestionASAdminEcouteHttp>();
    auto* publication = entite->GetObjet<TGestionASPublicationDataServeurHttp>();
    ASSERT_TRUE(ecoute);
    ASSERT_TRUE(publication);
    ecoute->Actualiser();
    publication->Actualiser();
    const TypeParametresEcouteHttp& p = ecoute->Parametres();
    EXPECT_TRUE(p.ListeAdressesEcoutes.empty());
    EXPECT_FALSE(p.Securise || p.AutoriserLogADistance);
    EXPECT_EQ(0, p.PortEcoute);
    EXPECT_TRUE(p.AdresseEcoute.empty() && p.Racine.empty() && p.UrlPubliqueSaisie.empty() &&
                p.UrlPubliqueCalculee.empty() && p.NomMachine.empty());
    EXPECT_TRUE(ecoute->ErreurDemarrageEcoute().empty());
    EXPECT_TRUE(ecoute->GetUrlPubliqueServeur().empty());
    // With both URLs empty the name falls back on the machine's name, which is itself empty as
    // nothing was read.
    EXPECT_TRUE(ecoute->GetNomServeurPublic().empty());
    EXPECT_FALSE(publication->Infos().Publie || publication->Infos().BaseChargee);

    // These let the absence of the service reach their caller.
    const std::function<void()> levent[] = {
        [&] { ecoute->SetSecurise(true); },
        [&] { ecoute->SetPortEcoute(80); },
        [&] { ecoute->SetAdresseEcoute(u"a"); },
        [&] { ecoute->SetRacine(u"r"); },
        [&] { ecoute->SetAutoriserLogADistance(true); },
    };
    auto* connexion = entite->GetObjet<TGestionASConnexionServeurSecondaire>();
    ASSERT_TRUE(connexion);
    const std::function<void()> leventAussi[] = {
        [&] { connexion->SetPortTcp(8092); },
        [&] { connexion->SetAdresseIp(u"10.0.0.5"); },
        [&] { connexion->SeConnecter(); },
    };
    // Nothing in the loops catches for the managers: each call must let this exception class out,
    // or the check fails.
    for (const auto& f : levent)
        EXPECT_THROW(f(), EProxyNonRecense_GraveNePasIgnorer);
    for (const auto& f : leventAussi)
        EXPECT_THROW(f(), EProxyNonRecense_GraveNePasIgnorer);
    // The connection manager keeps its zero state.
    connexion->Actualiser();
    EXPECT_FALSE(connexion->InfosLues());
    // The state answers 1, not 0, although InfosLues says that nothing was read.
    EXPECT_EQ(1, connexion->GetEtatConnexion());
    // Covers everything so far: neither the three refreshes nor the calls that raised may also
    // have shown a message.
    EXPECT_TRUE(banc->Boites.empty());
    // These tell the user that nothing was sent, rather than nothing at all.
    const std::function<void()> previennent[] = {
        [&] { ecoute->SetUrlPubliqueSaisie(u"https://x/"); },
        [&] { publication->Publier(); },
        [&] { publication->Depublier(); },
    };
    // SetUrlPubliqueSaisie belongs here although the other setters of the same manager raise. The
    // boxes are emptied each time so that one message per call is proved.
    for (const auto& f : previennent) {
        banc->Boites.clear();
        EXPECT_NO_THROW(f());
        EXPECT_EQ((std::vector<String>{RS_DemandeNonTransmiseServeurNonConnecte}), banc->Boites);
    }
}

} // namespace

// The security and remote-administration managers of the HTTP server entity against the
// simulated server: what they read, what each operation changes on the server, a refused
// change shown once with the server's own message, and the missing service.

#include "administration/screens/GestionASAdministrationADistance.h"
#include "administration/screens/GestionASSecuriteHttp.h"

#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "tests/administration/servers/EssaisServeurHttpSimule.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/peers/ProtocolePairServeur.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// There is no SetUp: each test calls Demarrer first, with the command lines its server needs.
// Until then both manager pointers are null.
class GestionASSecuriteHttp_ : public ::testing::Test {
protected:
    void Demarrer(const std::vector<std::string>& ALignes = {}) {
        // The peer's refusals come back as its own exception class.
        pair_serveur::Declarer();
        // The fatal checks leave only Demarrer, which is why the tests wrap their call to it in
        // the same macro: they would otherwise go on with null managers.
        ASSERT_NO_FATAL_FAILURE(http.Connecter(essais::TransportSimule::Tube, ALignes));
        securite = http.Entite->GetObjet<TGestionASSecuriteHttp>();
        distance = http.Entite->GetObjet<TGestionASAdministrationADistance>();
        ASSERT_TRUE(securite && distance);
    }
    void TearDown() override {
        // Disconnects while the bench the connection was built on still exists.
        http.Deconnecter();
        banc.reset();
    }
    // Asks the server itself and not the manager, so a check cannot be satisfied by a value the
    // manager merely kept. A key the server does not report reads as an empty string.
    std::string Etat(const std::string& ACle) { return http.Serveur->Etat()[ACle]; }

    // Declared before http because http is initialized from it.
    std::unique_ptr<essais_serveurs::TBancServeurs> banc =
        std::make_unique<essais_serveurs::TBancServeurs>();
    essais_serveurs::TServeurHttpSimuleConnecte http{*banc};
    TGestionASSecuriteHttp* securite = nullptr;
    TGestionASAdministrationADistance* distance = nullptr;
};

// The settings are handed over with the connection, yet the manager holds zeros until Actualiser
// is called.
TEST_F(GestionASSecuriteHttp_, LitLesParametresDuServeur) {
    ASSERT_NO_FATAL_FAILURE(
        Demarrer({"securite duree 45", "securite quarantaine 0", "securite dureequarantaine 6",
                  "securite tentatives 8", "securite privilegiees 10.0.0.1,2001:db8::1",
                  "securite autorisees 192.168.1.7", "securite filtrage 1", "securite entete 1",
                  "securite valide 0"}));
    // Zeros until the first read.
    EXPECT_EQ(0, securite->Parametres().DureeExpirationSession);
    securite->Actualiser();
    const TypeParametresSecuriteHttp& p = securite->Parametres();
    EXPECT_EQ(45, p.DureeExpirationSession);
    EXPECT_FALSE(p.QuarantaineIPSuspecte);
    EXPECT_EQ(6, p.DureeQuarantaineIPSuspecte);
    EXPECT_EQ(8, p.NombreDeTentativesAvantBlacklistage);
    // The list travels as text separated by commas. The order is kept, and the colons of an IPv6
    // address do not split it.
    EXPECT_EQ((std::vector<String>{u"10.0.0.1", u"2001:db8::1"}),
              securite->GetListeIPAdressesPrivilegiees());
    EXPECT_EQ(std::vector<String>{u"192.168.1.7"}, securite->GetListeIPAdressesAutorisees());
    EXPECT_TRUE(p.FiltrageAdressesAutorisees);
    EXPECT_TRUE(p.ActivationAuthentificationEnteteHTTP);
    EXPECT_FALSE(p.FiltrageAdressesAutoriseesEstValide);
}

// The cases run in order on one server and build on each other, so moving or removing one changes
// what the later ones must expect.
TEST_F(GestionASSecuriteHttp_, ChaqueOperationChangeLeServeur) {
    ASSERT_NO_FATAL_FAILURE(
        Demarrer({"securite privilegiees 10.0.0.1", "securite autorisees 10.0.0.2,10.0.0.3"}));
    struct Cas {
        std::function<void()> Operation;
        std::string Cle, Attendu;
    };
    const Cas cas[] = {
        {[&] { securite->SetDureeExpirationSession(105); }, "securiteduree", "105"},
        {[&] { securite->SetQuarantaineIPSuspecte(false); }, "securitequarantaine", "0"},
        {[&] { securite->SetDureeQuarantaineIPSuspecte(4); }, "securitedureequarantaine", "4"},
        {[&] { securite->SetNombreDeTentativesAvantBlacklistage(7); }, "securitetentatives", "7"},
        {[&] { EXPECT_TRUE(securite->AjouterIPAdressePrivilegiees(u"fe80::1")); },
         "securiteprivilegiees", "10.0.0.1,fe80::1"},
        {[&] { EXPECT_TRUE(securite->ModifierIPAdressePrivilegiees(u"10.0.0.1", u"10.0.0.9")); },
         "securiteprivilegiees", "10.0.0.9,fe80::1"},
        {[&] { securite->SupprimerIPAdressePrivilegiees(u"fe80::1"); }, "securiteprivilegiees",
         "10.0.0.9"},
        {[&] { securite->SetFiltrageAdressesAutorisees(true); }, "securitefiltrage", "1"},
        {[&] { EXPECT_TRUE(securite->AjouterIPAdresseAutorisees(u"10.0.0.4")); },
         "securiteautorisees", "10.0.0.2,10.0.0.3,10.0.0.4"},
        {[&] { EXPECT_TRUE(securite->ModifierIPAdresseAutorisees(u"10.0.0.3", u"::1")); },
         "securiteautorisees", "10.0.0.2,::1,10.0.0.4"},
        {[&] { securite->SupprimerIPAdresseAutorisees(u"10.0.0.2"); }, "securiteautorisees",
         "::1,10.0.0.4"},
        {[&] { securite->SetActivationAuthentificationEnteteHTTP(true); }, "securiteentete", "1"},
        {[&] { securite->EffacerBlackList(); }, "securiteblacklist", "1"},
    };
    for (const Cas& c : cas) {
        c.Operation();
        // Checked straight after each operation, with no refresh in between: the change must have
        // reached the server by the time the call returns.
        EXPECT_EQ(c.Attendu, Etat(c.Cle)) << c.Cle;
    }
    // Checked once after the loop, so it covers every operation: a success shows no message.
    EXPECT_TRUE(banc->Boites.empty());
}

// A refused add or change is shown once, with the server's message, and answers False; a
// refused setter is shown the same way and not raised.
TEST_F(GestionASSecuriteHttp_, UnRefusEstMontreUneFoisAvecLeMessageDuServeur) {
    ASSERT_NO_FATAL_FAILURE(Demarrer({"securite privilegiees 10.0.0.1"}));
    EXPECT_FALSE(securite->AjouterIPAdressePrivilegiees(u"10.0.0.1"));
    EXPECT_FALSE(securite->ModifierIPAdresseAutorisees(u"10.9.9.9", u"10.0.0.5"));
    // Makes the next operation fail with a chosen text, since a duration of 5 is not refused by
    // itself here as a duplicate address is.
    http.Serveur->Commander("panne SetDureeExpirationSession Base verrouillée.");
    EXPECT_NO_THROW(securite->SetDureeExpirationSession(5));
    // The boxes are never emptied in this test, so the comparison proves one message per refusal,
    // in the order of the calls.
    EXPECT_EQ((std::vector<String>{u"L'adresse IP 10.0.0.1 figure déjà dans la liste.",
                                   u"L'adresse IP 10.9.9.9 ne figure pas dans la liste.",
                                   u"Base verrouillée."}),
              banc->Boites);
    // The refused calls left both lists as they were: one entry in the first, nothing in the
    // second.
    EXPECT_EQ("10.0.0.1", Etat("securiteprivilegiees"));
    EXPECT_EQ("", Etat("securiteautorisees"));
}

TEST_F(GestionASSecuriteHttp_, AdministrationADistanceLueDuServeur) {
    ASSERT_NO_FATAL_FAILURE(Demarrer({"distance active 1", "distance port 9443",
                                      "distance blocs 10.0.0.0/8,2001:db8::/32",
                                      "distance message Port déjà utilisé"}));
    // Subscribed to the full passes: the entity's refresh reads it.
    http.Entite->ServiceActualisation()->Actualiser(true);
    EXPECT_TRUE(distance->Parametres().Activer);
    EXPECT_EQ(9443, distance->Parametres().PortTCP);
    // Stops the test on a wrong count, because the two lines that follow index the list.
    ASSERT_EQ(2u, distance->BlocsIpAutorises().size());
    // Each block turns back into the text that was sent, prefix length included, for IPv4 and for
    // IPv6.
    EXPECT_EQ(u"10.0.0.0/8", distance->BlocsIpAutorises()[0].EnChaine(2));
    EXPECT_EQ(u"2001:db8::/32", distance->BlocsIpAutorises()[1].EnChaine(2));
    EXPECT_EQ(u"Port déjà utilisé", distance->Message());
}

} // namespace

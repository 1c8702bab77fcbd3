// The product's HTTP server entity connected to the simulated server, over its pipe (a local
// server) and over TCP (a remote one): its dynamic options, of which only the sets the server
// sent go back and an unreadable document is refused untouched; the data-server state, the
// bar actions and the tabs from what the server's connection and publication services say;
// the publication asked through the bar.

#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"

#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "administration/servers/ActionServeurAdministre.h"
#include "administration/servers/GestionOptionsDynamiques.h"
#include "foundation/declarations/ServiceASOptionsDynamiquesServeur.h"
#include "platform/rtl/DomXml.h"
#include "serialization/options/OptionsWrapper.h"
#include "serialization/options/SauvegardeurProprietes.h"
#include "serialization/xml/XMLUtils.h"
#include "tests/administration/servers/EssaisServeurHttpSimule.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/support/ObjetsEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using essais::TransportSimule;

namespace {

std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

class ServeurHttpSimule_ : public ::testing::TestWithParam<TransportSimule> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(http.Connecter(GetParam())); }
    void TearDown() override {
        http.Deconnecter();
        TGestionOptionsDynamiques::EditeurOptions() = nullptr;
        banc.reset();
    }

    bool Attendre(const std::function<bool()>& AFonction) { return http.Attendre(AFonction); }
    Ref<IServiceASOptionsDynamiquesServeur> Options() {
        return http.Entite->GetService<IServiceASOptionsDynamiquesServeur>();
    }
    String DocumentDuServeur() {
        String xml;
        Options()->GetFluxXML(xml);
        return xml;
    }
    // The managers read the server again, and the actions follow.
    void Relire() {
        http.Entite->ServiceActualisation()->Actualiser(true);
        http.Entite->ActionConnexion()->Update();
        http.Entite->ActionPublication()->Update();
        http.Entite->MettreAJourAffichages();
    }

    std::unique_ptr<essais_serveurs::TBancServeurs> banc =
        std::make_unique<essais_serveurs::TBancServeurs>();
    essais_serveurs::TServeurHttpSimuleConnecte http{*banc};
};

} // namespace

TEST_P(ServeurHttpSimule_, SeulsLesJeuxEnvoyesReviennentAuServeur) {
    EXPECT_EQ(GetParam() == TransportSimule::Tube, http.Entite->EstLocal());
    // The server holds two of the eight sets and one the console does not know.
    Options()->SetFluxXML(uR"(<root>
        <optionsdyn nom="Options Librairies"><Boolean nom="debug" val="-1"/>
            <Proprietes nom="xi"><Integer nom="SeuilSuppressionMultiple" val="30"/></Proprietes>
        </optionsdyn>
        <optionsdyn nom="Options VELLARY Impression"/>
        <optionsdyn nom="Options d'un autre produit"><Boolean nom="debug" val="-1"/></optionsdyn>
    </root>)",
                          {}, {});
    std::vector<String> montres;
    TGestionOptionsDynamiques::EditeurOptions() =
        [&](const std::vector<TOptionsWrapper*>& AWrappers, const String&,
            std::vector<String>& AListe1, std::vector<String>& AListe2) {
            for (TOptionsWrapper* w : AWrappers)
                montres.push_back(w->Nom());
            AWrappers[0]->Proprietes()->Affecter(u"LimiteBlocsRangeurOnglets",
                                                 TProprietes::TypeValeurProp(int32_t{9}));
            AListe1 = {u"Options Librairies", u"Options Varnis"};
            AListe2 = {u"Options VELLARY Impression"};
            return true;
        };
    std::unique_ptr<TGestionOptionsDynamiques> gestion(
        http.Entite->CreerGestionOptionsDynamiques());
    gestion->ChargerOptionsServeur();

    EXPECT_EQ((std::vector<String>{u"Options Librairies", u"Options VELLARY Impression"}), montres);
    EXPECT_EQ("ok Options Librairies|Options VELLARY Impression", http.Serveur->Commander("etat"));

    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    document->ChargerXml(DocumentDuServeur());
    std::vector<String> noms;
    for (Ref<INoeudXml> n = document->RacineDocument()->PremierFils(); n; n = n->Suivant())
        if (n->TypeNoeud() == TypeNoeudXml::Element)
            noms.push_back(TXMLUtils::ValeurAttribut(n, u"nom"));
    EXPECT_EQ((std::vector<String>{u"Options Librairies", u"Options VELLARY Impression"}), noms);

    essais::PObjet<TProprietes> librairies(Creer<TProprietes>());
    TSauvegardeurXML::LireXML(librairies.get(), XMLUtils::SelectionnerNoeud(
                                                    document->RacineDocument(), u"optionsdyn[1]"));
    EXPECT_TRUE(librairies->GetAvecException(u"debug").VersBoolean());
    EXPECT_EQ(30, librairies->GetAvecException(u"xi.SeuilSuppressionMultiple").VersInteger());
    EXPECT_EQ(9, librairies->GetAvecException(u"LimiteBlocsRangeurOnglets").VersInteger());
    // What the server did not send and the user left goes back as nothing, not as zeros.
    EXPECT_FALSE(librairies->ProprieteExiste(u"xi.IgnoreCheckCurrent"));
}

TEST_P(ServeurHttpSimule_, UnDocumentIllisibleNEstNiEditeNiRenvoye) {
    int ouvertures = 0;
    TGestionOptionsDynamiques::EditeurOptions() =
        essais_serveurs::EditeurQuiCompte(ouvertures, true);
    std::unique_ptr<TGestionOptionsDynamiques> gestion(
        http.Entite->CreerGestionOptionsDynamiques());
    for (const String& illisible :
         {String(u"<root><optionsdyn nom=\"Options Librairies\"><Boolean nom=\"debug\""),
          String(u"<OptionsDynamiques/>")}) {
        SCOPED_TRACE(U8(illisible));
        Options()->SetFluxXML(illisible, {}, {});
        EXPECT_FALSE(essais::MessageDeClasse<EOptionsDynamiquesIllisibles>([&] {
                         gestion->ChargerOptionsServeur();
                     }).empty());
        EXPECT_EQ(illisible, DocumentDuServeur());
    }
    EXPECT_EQ(0, ouvertures);
    EXPECT_EQ("ok |", http.Serveur->Commander("etat"));
}

// What the server's data-server connection and publication say, as the bar and the tabs show
// it; the publication asked through the bar reaches the server.
TEST_P(ServeurHttpSimule_, EtatsDuServeurDeDonneesEtPublication) {
    struct TCas {
        const char* Secondaire;  // actif, connecté, reconnexion, base chargée
        const char* Publication; // publié, base chargée
        uint8_t Etat;
        const char* Connexion;
        bool ConnexionActive;
        const char* Publier;
        bool PublierActif;
    };
    const TCas cas[] = {
        {"0\t0\t0\t0", "0\t0", 1, "Se connecter", true, "Publier", false},
        {"1\t0\t0\t0", "0\t0", 2, "Interrompre", true, "Publier", false},
        {"1\t1\t0\t1", "0\t1", 3, "Se déconnecter", true, "Publier", true},
        {"1\t1\t0\t1", "1\t1", 3, "Se déconnecter", false, "Arrêter la publication", true},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(std::string(c.Secondaire) + " / " + c.Publication);
        ASSERT_EQ("ok", http.Serveur->Commander(std::string("secondaire ") + c.Secondaire));
        ASSERT_EQ("ok", http.Serveur->Commander(std::string("publication ") + c.Publication));
        Relire();
        EXPECT_EQ(c.Etat, http.Entite->GetEtat().EtatConnexionServeurDonnees);
        EXPECT_EQ(c.Connexion, U8(http.Entite->ActionConnexion()->Caption()));
        EXPECT_EQ(c.ConnexionActive, http.Entite->ActionConnexion()->Enabled());
        EXPECT_EQ(c.Publier, U8(http.Entite->ActionPublication()->Caption()));
        EXPECT_EQ(c.PublierActif, http.Entite->ActionPublication()->Enabled());
        EXPECT_EQ(
            c.Etat == 3,
            http.Entite->CollectionAffichage()->GetItemFromID(u"PARAMETRESSECURITE")->Accessible());
    }

    // In service: stop publishing through the bar.
    http.Entite->ActionPublication()->Execute();
    EXPECT_EQ("0", http.Serveur->Etat()["publie"]);
    Relire();
    EXPECT_EQ("Publier", U8(http.Entite->ActionPublication()->Caption()));
    EXPECT_TRUE(http.Entite->ActionConnexion()->Enabled());
    // Then disconnect from the data server.
    http.Entite->ActionConnexion()->Execute();
    EXPECT_TRUE(Attendre([&] { return http.Serveur->Etat()["secondaireconnecte"] == "0"; }));
    Relire();
    EXPECT_EQ(1, http.Entite->GetEtat().EtatConnexionServeurDonnees);
}

INSTANTIATE_TEST_SUITE_P(Transports, ServeurHttpSimule_,
                         ::testing::Values(TransportSimule::Tube, TransportSimule::Tcp),
                         [](const ::testing::TestParamInfo<TransportSimule>& AInfo) {
                             return AInfo.param == TransportSimule::Tube ? "Tube" : "Tcp";
                         });

// The product's HTTP server entity connected to the simulated server, over its pipe (a local
// server) and over TCP (a remote one): its dynamic options, of which only the sets the server
// sent go back and an unreadable document is refused untouched; the data-server state, the
// bar actions and the tabs from what the server's connection and publication services say;
// the publication asked through the bar.

#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"

#include "CommunProduits/Navigation/GroupesOngletsAffichages.h"
#include "administration/servers/ActionServeurAdministre.h"
#include "administration/servers/FabriquesConnecteursServicesCommunication.h"
#include "administration/servers/GestionOptionsDynamiques.h"
#include "administration/servers/OptionsServicesServeurAdministre.h"
#include "application/ImplInformationApplicationCommuneKorva.h"
#include "foundation/declarations/ServiceASOptionsDynamiquesServeur.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/DomXml.h"
#include "serialization/options/OptionsWrapper.h"
#include "serialization/options/SauvegardeurProprietes.h"
#include "serialization/xml/XMLUtils.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/communication/EssaisCommunication.h"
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
    void SetUp() override {
        TSingletonDictionnaireExtensions::AjouterExtensions(
            {IVerrouillageAdministrationAuthentification::IID},
            static_cast<IVerrouillageAdministrationAuthentification*>(banc->Verrou.Get()));
        // The console's own description: the simulated server's, of the HTTP server's kind.
        const Ref<IInformationApplication> console(Creer<TInformationApplicationCommuneKorva>(
            InformationApplicationCommuneKorva::kProduitConsole, GAI_DarudEreraduHttp, false,
            FRANCE, kModeEnvironnementAucun));
        instanciateur = Ref<IInstanciateurGestionServeurAdministre>(
            Creer<TInstanciateurGestionServeurAdministreServeurHttpVellary>(
                nullptr, banc->Attente.Get(), nullptr, nullptr, nullptr, banc->Gestion.Get(),
                console.Get(), nullptr));
        // The simulated server offers its services under the fixed key: no log-in needed.
        for (const auto& [guid, options] :
             essais::SousCleFixe(OptionsServicesServeurAdministre::Options()))
            options_.push_back(std::make_unique<essais::TOptionsDeclarees>(guid, options));
        essais::TTableServeurSimule table;
        table.Authentification = "aucune";
        table.ServicesSousCleFixe = true;
        serveur = std::make_unique<essais::TPiloteServeurSimule>(table, GetParam());
        ASSERT_TRUE(serveur->Demarrer());

        const bool local = GetParam() == TransportSimule::Tube;
        Ref<IFabriqueConnecteursServicesCommunication> fabrique(
            local ? static_cast<IFabriqueConnecteursServicesCommunication*>(
                        Creer<TFabriqueConnecteursClientsTubesNommes>(serveur->NomTube()))
                  : Creer<TFabriqueConnecteursClientsSockets>(serveur->AdresseTcp()));
        entite = dynamic_cast<TGestionServeurAdministreServeurHttpVellary*>(
            instanciateur->Instancier(fabrique.Get(), local ? u"Essai" : u""));
        ASSERT_TRUE(entite);
        ASSERT_TRUE(Attendre([&] { return entite->InterlocuteurServeur() != nullptr; }))
            << U8(entite->DerniereErreur());
        entite->SetAuthentificationNecessaire(false);
    }
    void TearDown() override {
        if (entite) entite->Liberer();
        entite = nullptr;
        TGestionOptionsDynamiques::EditeurOptions() = nullptr;
        if (serveur) {
            EXPECT_EQ(0, serveur->Arreter());
        }
        serveur.reset();
        instanciateur = nullptr;
        options_.clear();
        TSingletonDictionnaireExtensions::SupprimerExtension(
            IVerrouillageAdministrationAuthentification::IID);
        banc.reset();
    }

    bool Attendre(const std::function<bool()>& AFonction) {
        return essais::AttendrePar(dynamic_cast<TAttenteBloquante*>(banc->Attente.Get()),
                                   AFonction);
    }
    Ref<IServiceASOptionsDynamiquesServeur> Options() {
        return entite->GetService<IServiceASOptionsDynamiquesServeur>();
    }
    String DocumentDuServeur() {
        String xml;
        Options()->GetFluxXML(xml);
        return xml;
    }
    // The managers read the server again, and the actions follow.
    void Relire() {
        entite->ServiceActualisation()->Actualiser(true);
        entite->ActionConnexion()->Update();
        entite->ActionPublication()->Update();
        entite->MettreAJourAffichages();
    }

    std::unique_ptr<essais_serveurs::TBancServeurs> banc =
        std::make_unique<essais_serveurs::TBancServeurs>();
    std::vector<std::unique_ptr<essais::TOptionsDeclarees>> options_;
    Ref<IInstanciateurGestionServeurAdministre> instanciateur;
    std::unique_ptr<essais::TPiloteServeurSimule> serveur;
    TGestionServeurAdministreServeurHttpVellary* entite = nullptr;
};

} // namespace

TEST_P(ServeurHttpSimule_, SeulsLesJeuxEnvoyesReviennentAuServeur) {
    EXPECT_EQ(GetParam() == TransportSimule::Tube, entite->EstLocal());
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
    std::unique_ptr<TGestionOptionsDynamiques> gestion(entite->CreerGestionOptionsDynamiques());
    gestion->ChargerOptionsServeur();

    EXPECT_EQ((std::vector<String>{u"Options Librairies", u"Options VELLARY Impression"}), montres);
    EXPECT_EQ("ok Options Librairies|Options VELLARY Impression", serveur->Commander("etat"));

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
    std::unique_ptr<TGestionOptionsDynamiques> gestion(entite->CreerGestionOptionsDynamiques());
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
    EXPECT_EQ("ok |", serveur->Commander("etat"));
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
        ASSERT_EQ("ok", serveur->Commander(std::string("secondaire ") + c.Secondaire));
        ASSERT_EQ("ok", serveur->Commander(std::string("publication ") + c.Publication));
        Relire();
        EXPECT_EQ(c.Etat, entite->GetEtat().EtatConnexionServeurDonnees);
        EXPECT_EQ(c.Connexion, U8(entite->ActionConnexion()->Caption()));
        EXPECT_EQ(c.ConnexionActive, entite->ActionConnexion()->Enabled());
        EXPECT_EQ(c.Publier, U8(entite->ActionPublication()->Caption()));
        EXPECT_EQ(c.PublierActif, entite->ActionPublication()->Enabled());
        EXPECT_EQ(
            c.Etat == 3,
            entite->CollectionAffichage()->GetItemFromID(u"PARAMETRESSECURITE")->Accessible());
    }

    // In service: stop publishing through the bar.
    entite->ActionPublication()->Execute();
    EXPECT_EQ("0", serveur->Etat()["publie"]);
    Relire();
    EXPECT_EQ("Publier", U8(entite->ActionPublication()->Caption()));
    EXPECT_TRUE(entite->ActionConnexion()->Enabled());
    // Then disconnect from the data server.
    entite->ActionConnexion()->Execute();
    EXPECT_TRUE(Attendre([&] { return serveur->Etat()["secondaireconnecte"] == "0"; }));
    Relire();
    EXPECT_EQ(1, entite->GetEtat().EtatConnexionServeurDonnees);
}

INSTANTIATE_TEST_SUITE_P(Transports, ServeurHttpSimule_,
                         ::testing::Values(TransportSimule::Tube, TransportSimule::Tcp),
                         [](const ::testing::TestParamInfo<TransportSimule>& AInfo) {
                             return AInfo.param == TransportSimule::Tube ? "Tube" : "Tcp";
                         });

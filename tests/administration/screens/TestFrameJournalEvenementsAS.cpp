// The operations-journal screen of the HTTP server entity against the simulated server: the
// listing shows the server's events of the category "HIST", or every category when the tab is
// opened with exactly Shift and Ctrl held; the error-report box follows the server's setting
// at each refresh and sends the user's choice, a failure saying "Connexion interrompue".

#include "administration/screens/Frame_JournalEvenementsAS.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "administration/servers/SourceJournalServeurAdministre.h"
#include "application/I_MessageSimple.h"
#include "foundation/declarations/ServiceAdministrationApplicatifServeur.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/rtl/Flux.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Themes.h"
#include "serialization/options/OptionsLibrairies.h"
#include "tests/administration/screens/EssaisEcransServeurHttp.h"
#include "tests/administration/servers/EssaisLogin.h"
#include "tests/administration/servers/EssaisServeurHttpSimule.h"
#include "tests/peers/PiloteServeurSimule.h"
#include "tests/support/ApplicationQtEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kJournal = {
    "journalvide",
    essais::LigneEvenementJournal(0, "2026-03-20T09:00:00.000+01:00", "HIST", 0, "Démarrage"),
    essais::LigneEvenementJournal(0, "2026-03-20T09:05:00.000+01:00", "SECURITE", 1, "Refus"),
    essais::LigneEvenementJournal(0, "2026-03-20T09:10:00.000+01:00", "HIST,TRACE", 2, "Arrêt"),
};

class JournalOperationsServeurSimule : public ::testing::Test {
protected:
    void Demarrer(const std::vector<std::string>& ALignes = kJournal) {
        ASSERT_NO_FATAL_FAILURE(http.Connecter(essais::TransportSimule::Tube, ALignes));
        app = Creer<TApplication>(nullptr);
        script = std::make_unique<essais::TScriptLogin>(*app);
        fiche = Creer<TForm>(app, CreateNew);
        fiche->SetBounds(0, 0, 820, 380);
        instanciateur =
            Ref<TInstanciateurJournalDesEvenements>(Creer<TInstanciateurJournalDesEvenements>(
                http.Entite, nullptr, nullptr, KRoleJournalServeurHttp));
    }
    void Ouvrir(TShiftState AEtat = {}) {
        vue = dynamic_cast<TFrameJournalDesEvenementsAS*>(
            instanciateur->CreerFrameAvecClavier(fiche, AEtat));
        ASSERT_NE(nullptr, vue);
        vue->SetParent(fiche);
        vue->SetAlign(alClient);
        fiche->Show();
        app->ProcessMessages();
    }
    void TearDown() override {
        if (fiche) fiche->Free();
        script.reset();
        FreeAndNil(app);
        instanciateur = nullptr;
        http.Deconnecter();
        banc.reset();
        theme.Restaurer();
    }
    std::vector<std::string> Lignes() {
        std::vector<std::string> r;
        TTableAffEvenement& t = *vue->Table();
        for (Integer l = 1; l <= t.GetNombreLignes(); ++l)
            r.push_back(plateforme::EnUtf8(t.Contenu(t.GetNumeroALaLigne(l))->Msg));
        return r;
    }
    std::string Etat(const std::string& ANom) { return http.Serveur->Etat()[ANom]; }
    // The categories of the last page asked ("<index>:<categories>").
    std::string DerniereDemande() {
        const std::string d = Etat("journaldemandes");
        const std::string derniere =
            d.substr(d.rfind(';') == std::string::npos ? 0 : d.rfind(';') + 1);
        return derniere.substr(derniere.find(':') + 1);
    }
    essais_ecrans::TGardeTheme theme;
    std::unique_ptr<essais_serveurs::TBancServeurs> banc =
        std::make_unique<essais_serveurs::TBancServeurs>();
    essais_serveurs::TServeurHttpSimuleConnecte http{*banc};
    Ref<TInstanciateurJournalDesEvenements> instanciateur;
    TApplication* app = nullptr;
    std::unique_ptr<essais::TScriptLogin> script;
    TForm* fiche = nullptr;
    TFrameJournalDesEvenementsAS* vue = nullptr;
};

// The keyboard at the tab's opening decides the categories: exactly Shift and Ctrl asks for
// all of them (none sent); anything else asks for "HIST".
TEST_F(JournalOperationsServeurSimule, CategoriesSelonLeClavier) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    struct TCas {
        TShiftState Etat;
        const char* Demande;
        std::vector<std::string> Lignes;
    };
    const std::vector<std::string> hist = {"Arrêt", "Démarrage"};
    const std::vector<std::string> toutes = {"Arrêt", "Refus", "Démarrage"};
    const TCas cas[] = {
        {{}, "HIST", hist},
        {{ssShift}, "HIST", hist},
        {{ssCtrl}, "HIST", hist},
        {{ssShift, ssCtrl}, "", toutes},
        {{ssShift, ssCtrl, ssAlt}, "HIST", hist},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Demande);
        ASSERT_NO_FATAL_FAILURE(Ouvrir(c.Etat));
        EXPECT_EQ(c.Lignes, Lignes());
        EXPECT_EQ(c.Demande, DerniereDemande());
        vue->Free();
        vue = nullptr;
    }
}

TEST_F(JournalOperationsServeurSimule, LaCaseSuitLeServeur) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    ASSERT_NE(nullptr, vue->CbRapportErreur);
    EXPECT_EQ(u"Envoyer automatiquement les rapports d'erreurs du service à KORVA TESSALINE",
              vue->CbRapportErreur->Caption());
    EXPECT_FALSE(vue->CbRapportErreur->Checked());
    // Above the dates, with its margins.
    EXPECT_LT(vue->CbRapportErreur->Top(), vue->PanelHaut->Top());
    EXPECT_EQ(8, vue->CbRapportErreur->Margins()->Bottom());
    essais::CapturerEcran("journal");

    // The user's click reaches the server.
    vue->CbRapportErreur->SetChecked(true);
    EXPECT_EQ("1", Etat("rapporterreur"));

    // The server's own change shows at the next pass of the entity's refresh, with the
    // events it added.
    http.Entite->GetService<IServiceAdministrationApplicatifServeur>()->SetConfigRapportErreur(
        false);
    ASSERT_EQ("ok", http.Serveur->Commander(essais::LigneEvenementJournal(
                        0, "2026-03-21T10:00:00.000+01:00", "HIST", 0, "Reprise")));
    http.Entite->ServiceActualisation()->Actualiser(false);
    EXPECT_FALSE(vue->CbRapportErreur->Checked());
    EXPECT_EQ((std::vector<std::string>{"Reprise", "Arrêt", "Démarrage"}), Lignes());
    EXPECT_TRUE(script->Messages->Textes().empty());

    // A failed change: "Connexion interrompue", and nothing else.
    ASSERT_EQ("ok", http.Serveur->Commander("panne SetConfigRapportErreur Coupure"));
    vue->CbRapportErreur->SetChecked(true);
    EXPECT_EQ((std::vector<std::string>{"Connexion interrompue"}), script->Messages->Textes());
    EXPECT_EQ("0", Etat("rapporterreur"));
}

TEST_F(JournalOperationsServeurSimule, CaptureSombre) {
    ASSERT_NO_FATAL_FAILURE(Demarrer());
    essais_ecrans::ChargerThemeSombre();
    fiche->SetColor(KtJeuxCouleurs::CouleurFond());
    ASSERT_NO_FATAL_FAILURE(Ouvrir({ssShift, ssCtrl}));
    EXPECT_EQ(3, vue->Table()->GetNombreEvenementsAffiches());
    essais::CapturerEcran("journal-sombre");
}

} // namespace

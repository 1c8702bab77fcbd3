// The EduConnect window against the simulated server, made by the HTTP server's factory: the
// declaration state from the provider's record and from the server's answers (injected ones
// too), the subscriber replaced by a second click and left when the window goes first, and
// validation that writes nothing.

#include "administration/screens/FrameParametresClientEduConnect.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/controls/KtGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/delegations/GestionASDelegationsAuthentification.h"
#include "administration/delegations/ParametresASDelegationAuthentification.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "communication/InvocateurMultipleCS.h"
#include "foundation/declarations/NotifAS_IntegrationEduConnect.h"
#include "platform/vcl/Application.h"
#include "tests/administration/screens/EssaisEcransServeurHttp.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"
#include "windows/Certificat.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kIdEduConnect = "{1A2B3C4D-5E6F-4071-8293-A4B5C6D7E8F9}";

// Another subscriber of the console: it tells the test that an answer has come.
class TTemoinEduConnect : public TObjetInterfacable, public virtual INotifASIntegrationEduConnect {
    KT_CLASSE(TTemoinEduConnect, TObjetInterfacable)
public:
    TTemoinEduConnect() : TObjetInterfacable(true) {}
    void SurResulatDeclarationUrl(bool, bool) override { ++Recus; }
    int Recus = 0;
};

KT_DEFINIR_CLASSE(TTemoinEduConnect, TObjetInterfacable, INotifASIntegrationEduConnect)

class FenetreEduConnect : public essais_ecrans::EcranServeurHttp {
protected:
    void SetUp() override {
        ParametresASDelegationAuthentification::DeclarerClassesSerialisables();
    }
    void TearDown() override {
        f_.reset();
        if (invocateur_ && temoin_) invocateur_->Desabonner(temoin_);
        temoin_ = nullptr;
        invocateur_ = nullptr;
        essais_ecrans::EcranServeurHttp::TearDown();
    }

    // The server with its EduConnect school (pilot or not) and the console's witness.
    void Demarrer(bool APilote, const std::vector<std::string>& AAutres = {}) {
        std::vector<std::string> lignes = {
            std::string("delegation ajouter educonnect\t") + kIdEduConnect + "\tEduConnect",
            std::string("delegation educonnect ") + (APilote ? "1" : "0")};
        lignes.insert(lignes.end(), AAutres.begin(), AAutres.end());
        ASSERT_NO_FATAL_FAILURE(essais_ecrans::EcranServeurHttp::Demarrer(lignes));
        invocateur_ = http.Entite->GetNotifieurMessagesServeur()
                          ->GetInvocateur<INotifASIntegrationEduConnect>();
        temoinObjet_ = Creer<TTemoinEduConnect>();
        temoin_ = Ref<INotifASIntegrationEduConnect>(temoinObjet_);
        invocateur_->Abonner(temoin_, false);
    }

    // The window the delegation's provider makes through its factory, filled.
    void Ouvrir() {
        auto* gestion = http.Entite->GetObjet<TGestionASDelegationsAuthentification>();
        ASSERT_TRUE(gestion);
        gestion->Actualiser();
        Ref<IFournisseurInformationDelegation> fournisseur =
            gestion->GetPremierFournisseur(daEduConnect);
        ASSERT_TRUE(fournisseur);
        std::unique_ptr<TKtSkinForm> forme = fournisseur->CreerFrameConfiguration();
        f_.reset(dynamic_cast<TFrameParametresClientEduConnect*>(forme.get()));
        ASSERT_TRUE(f_);
        forme.release();
        f_->Initialiser(u"EduConnect", nullptr, u"https://h.essai/hp");
    }

    int Recus() const { return temoinObjet_->Recus; }
    // Waits for the witness's AN-th answer.
    void AttendreReponse(int AN) {
        ASSERT_TRUE(http.Attendre([&] { return Recus() >= AN; }));
    }

    struct EtatAffiche {
        bool Inconnue, Ok, NonPilote, Bouton;
    };
    void AttendreEtat(const EtatAffiche& AAttendu) {
        EXPECT_EQ(AAttendu.Inconnue, f_->lblDeclarationInconnue->Visible());
        EXPECT_EQ(AAttendu.Ok, f_->lblDeclarationOk->Visible());
        EXPECT_EQ(AAttendu.NonPilote, f_->lblDeclarationNonPilote->Visible());
        EXPECT_EQ(AAttendu.Bouton, f_->btnDeclaration->Enabled());
        // The group and the form fit what they show, the labels shown in their order above
        // the button.
        int32_t bas = 0;
        TControl* const ordre[] = {f_->lblDeclarationInconnue, f_->lblDeclarationOk,
                                   f_->lblDeclarationNonPilote, f_->pnlBoutonDeclaration};
        for (TControl* c : ordre) {
            if (!c->Visible()) continue;
            EXPECT_LE(bas, c->Top()) << plateforme::EnUtf8(c->Name());
            bas = c->Top() + c->Height();
        }
        EXPECT_LE(bas, f_->grpDeclaration->ClientHeight());
        EXPECT_EQ(TailleContenuAvecMarges(f_.get(), false).cy, f_->ClientHeight());
    }

    Ref<IInvocateurMultiple<INotifASIntegrationEduConnect>> invocateur_;
    Ref<INotifASIntegrationEduConnect> temoin_;
    TTemoinEduConnect* temoinObjet_ = nullptr;
    std::unique_ptr<TFrameParametresClientEduConnect> f_;
};

TEST_F(FenetreEduConnect, TextesEtContrat) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(true));
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    EXPECT_EQ(u"EduConnect", f_->Caption());
    EXPECT_EQ(u"EduConnect est le service de délégation d'identification pour les services "
              u"numériques des établissements scolaires.\r\nIl permet aux parents et aux élèves "
              u"de se connecter à " +
                  http.Entite->InformationApplication()->GetNomProduit() +
                  u" en utilisant leur identifiant EduConnect.\r\nPour le moment, il n'est "
                  u"accessible qu'aux établissements pilotes.",
              f_->lblDescription->Caption());
    EXPECT_EQ(u"Déclaration de l'URL d'interconnexion", f_->grpDeclaration->Caption());
    EXPECT_EQ(u"Cliquez sur le bouton de déclaration pour établir l'interconnexion",
              f_->lblDeclarationInconnue->Caption());
    EXPECT_EQ(u"La déclaration d'URL est effective. Vous pouvez activer la délégation.",
              f_->lblDeclarationOk->Caption());
    EXPECT_EQ(u"Déclaration impossible. Vous ne faites pas parti des établissements "
              u"pilotes.\r\nRapprochez-vous du service EduConnect.",
              f_->lblDeclarationNonPilote->Caption());
    EXPECT_EQ(u"Déclarer l'URL", f_->btnDeclaration->Caption());
    EXPECT_EQ(u"&Valider", f_->BtnOk->Caption());
    EXPECT_EQ(mrOk, f_->BtnOk->ModalResult());
    EXPECT_FALSE(f_->CertificatAbandonne());
    Ref<IFrameASParametresDelegation> contrat;
    EXPECT_TRUE(Supports(static_cast<TKtSkinForm*>(f_.get()), contrat));
}

// A school that is not a pilot sees the refusal and a disabled button at once, no call made.
TEST_F(FenetreEduConnect, NonPiloteSansAppel) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(false));
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    AttendreEtat({false, false, true, false});
    EXPECT_FALSE(f_->Abonne());
    EXPECT_NE("1", Etat("integrationdeclarations"));
}

// Each answer of the server shows its state, whatever it says, and the window leaves the
// invoker; the record keeps the answer.
TEST_F(FenetreEduConnect, EtatSelonLaReponse) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(true, {"integration differer 1"}));
    const struct {
        bool Declaree, Pilote;
        EtatAffiche Attendu;
    } cas[] = {
        {false, true, {true, false, false, true}},
        {true, true, {false, true, false, false}},
        {false, false, {false, false, true, false}},
        {true, false, {false, true, true, false}},
    };
    int recus = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Declaree << c.Pilote);
        ASSERT_NO_FATAL_FAILURE(Ouvrir());
        AttendreEtat({true, false, false, true});
        const int32_t abonnes = invocateur_->NbAbonnes();
        f_->btnDeclaration->Click();
        EXPECT_TRUE(f_->Abonne());
        EXPECT_EQ(abonnes + 1, invocateur_->NbAbonnes());
        // Still waiting: nothing of its own shows.
        AttendreEtat({true, false, false, true});
        Commander(std::string("integration educonnectreponse ") + (c.Declaree ? "1" : "0") +
                  (c.Pilote ? " 1" : " 0"));
        ASSERT_NO_FATAL_FAILURE(AttendreReponse(++recus));
        EXPECT_FALSE(f_->Abonne());
        EXPECT_EQ(abonnes, invocateur_->NbAbonnes());
        AttendreEtat(c.Attendu);
        EXPECT_EQ(c.Pilote, f_->Parametres().EstPilote);
        EXPECT_EQ(c.Declaree, f_->Parametres().UrlDeServiceDeclaree);
    }
    EXPECT_EQ("4", Etat("integrationdeclarations"));
}

// The server's own answer to a pilot school: the declaration is effective.
TEST_F(FenetreEduConnect, DeclarationReussie) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(true));
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    f_->btnDeclaration->Click();
    ASSERT_NO_FATAL_FAILURE(AttendreReponse(1));
    AttendreEtat({false, true, false, false});
    EXPECT_EQ("1", Etat("integrationdeclarations"));
}

// An answer with no declaration asked changes nothing; a second click replaces the
// subscriber; the window closed before the answer leaves the invoker and the answer that
// comes later reaches only the rest of the console.
TEST_F(FenetreEduConnect, AbonneRemplaceEtRetire) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(true, {"integration differer 1"}));
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    const int32_t abonnes = invocateur_->NbAbonnes();
    Commander("integration educonnectreponse 1 1");
    ASSERT_NO_FATAL_FAILURE(AttendreReponse(1));
    AttendreEtat({true, false, false, true});

    f_->btnDeclaration->Click();
    f_->btnDeclaration->Click();
    EXPECT_EQ(abonnes + 1, invocateur_->NbAbonnes());
    EXPECT_EQ("2", Etat("integrationattente"));
    f_.reset();
    EXPECT_EQ(abonnes, invocateur_->NbAbonnes());
    Commander("integration repondre");
    ASSERT_NO_FATAL_FAILURE(AttendreReponse(3));
    EXPECT_EQ(abonnes, invocateur_->NbAbonnes());
}

// Validated, the window answers True and writes nothing; the tab then finds no certificate
// let go.
TEST_F(FenetreEduConnect, ExecuterValider) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(true));
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    const std::string modifiees = Etat("delegationmodifiees");
    bool joue = false;
    app->OnIdle = [&](TObject*, bool& ADone) {
        if (!f_->Visible() || joue) return;
        joue = true;
        f_->BtnOk->Click();
        ADone = false;
    };
    essais::TGardeBoucle garde;
    EXPECT_TRUE(f_->Executer());
    app->OnIdle = nullptr;
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_TRUE(joue);
    EXPECT_FALSE(f_->CertificatAbandonne());
    EXPECT_EQ(modifiees, Etat("delegationmodifiees"));
}

TEST_F(FenetreEduConnect, Capture) {
    ASSERT_NO_FATAL_FAILURE(Demarrer(true));
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    f_->Show();
    essais::CapturerEcran("pilote");
    f_->btnDeclaration->Click();
    ASSERT_NO_FATAL_FAILURE(AttendreReponse(1));
    essais::CapturerEcran("declaree");
    f_->Hide();
    Commander("delegation educonnect 0");
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    f_->Show();
    essais::CapturerEcran("nonpilote");
    f_->Hide();
}

} // namespace

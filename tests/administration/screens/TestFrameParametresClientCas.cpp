// The HTTP server's CAS window, made by its factory over the provider of a delegation of the
// simulated server: the address checks when an edit is left, the model choice with and
// without the question, the documentation link, the plain-http warning, the layout of both
// configurations, and the settings saved back to the server.

#include "administration/screens/FrameAS_ParametresClientCasHttpVellary.h"

#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/delegations/FournisseursFramesDelegation.h"
#include "administration/delegations/GestionASDelegationsAuthentification.h"
#include "administration/delegations/ParametresASDelegationAuthentification.h"
#include "administration/delegations/UtilitaireAuthentification.h"
#include "administration/screens/FicheConfigClientCasVellaryAS.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/system/Processus.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Polices.h"
#include "tests/administration/screens/EssaisEcransServeurHttp.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/support/BoitesNoteesEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"
#include "tests/support/ModaleEssai.h"
#include "windows/Certificat.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace FrameParametresClientCas;

const char* const kId = "{0C000000-0000-4000-8000-000000000001}";
const String kTitreInvalide = u"L'URL saisie n'est pas valide";
const String kDebutHttp = u"Elle doit impérativement commencer par \"https://\" ou \"http://\"";
const String kLogin = u"Elle doit impérativement : \r\n - commencer par \"https://\" ou "
                      u"\"http://\"\r\n - se terminer par \"/login\"";
const String kValidation =
    u"Elle doit impérativement : \r\n - commencer par \"https://\" ou \"http://\"\r\n - se "
    u"terminer par \"/samlValidate\" ou \"/serviceValidate\" ou \"/proxyValidate\"";

const std::vector<std::string> kModeles = {
    "modeles ajouter cas\t7\tENT Sud\tL'ENT des lycées du sud\thttps://doc.sud.ex/cas\tsud.ex",
    "modeles ajouter cas\t3\tAcadémie Nord\t\thttps://doc.nord.ex\tnord.ex",
    "modeles ajouter cas\t9\tBretagne\tLe socle breton\tfile:///etc/passwd\tbzh.ex",
};

std::string U8(const String& A) {
    return plateforme::EnUtf8(A);
}

class FenetreCas : public essais_ecrans::EcranServeurHttp {
protected:
    void SetUp() override {
        ParametresASDelegationAuthentification::DeclarerClassesSerialisables();
    }
    void TearDown() override {
        Liberer();
        EcranServeurHttp::TearDown();
    }

    // The server with one CAS delegation and ALignes; AParametres, when given, are what the
    // server holds for it; then the window over its provider.
    void Ouvrir(const std::vector<std::string>& ALignes,
                const std::function<void(TypeParametresCas&)>& AParametres = nullptr) {
        std::vector<std::string> lignes = {std::string("delegation ajouter cas\t") + kId +
                                           "\tENT\t1"};
        lignes.insert(lignes.end(), ALignes.begin(), ALignes.end());
        ASSERT_NO_FATAL_FAILURE(Demarrer(lignes));
        // The help and refresh glyphs' icon font, which the console installs at its start.
        police_ = InstallerPoliceTessFont();
        boites_ = std::make_unique<essais::TEcouteBoites>();
        gestion_ = http.Entite->GetObjet<TGestionASDelegationsAuthentification>();
        ASSERT_TRUE(gestion_);
        gestion_->Actualiser();
        ASSERT_TRUE(Supports(gestion_->GetPremierFournisseur(daCAS), fournisseur_));
        if (AParametres) {
            TypeParametresCas p = fournisseur_->GetParametres();
            AParametres(p);
            fournisseur_->SetParametres(p);
            gestion_->ModifierParametres(fournisseur_.Get());
            gestion_->Actualiser();
            ASSERT_TRUE(Supports(gestion_->GetPremierFournisseur(daCAS), fournisseur_));
        }
        const Ref<TFournisseurFrameParametresDelegationCasVelHttp> fabrique(
            Creer<TFournisseurFrameParametresDelegationCasVelHttp>(nullptr));
        std::unique_ptr<TKtSkinForm> fenetre = fabrique->CreerFrameParametres(fournisseur_.Get());
        f_.reset(dynamic_cast<TFrameParametresClientCasVelHttp*>(fenetre.get()));
        ASSERT_TRUE(f_);
        (void)fenetre.release();
        f_->Initialiser(u"Délégation CAS", nullptr, u"https://ignoree.essai/");
        (*boites_)->Boites.clear();
    }

    void Liberer() {
        f_.reset();
        fournisseur_ = nullptr;
        gestion_ = nullptr;
        boites_.reset();
        if (police_) RemoveFontMemResourceEx(police_);
        police_ = nullptr;
    }
    // The window and the console let go, so that the next Ouvrir starts anew.
    void Fermer() {
        Liberer();
        Refermer();
    }

    // Chooses the entry of a model id in the combo box as the user does.
    void Choisir(uint32_t AId) {
        for (int32_t i = 0; i < f_->cbModelesENT->Items()->Count(); ++i)
            if (static_cast<uint32_t>(ObjetVersEntier(f_->cbModelesENT->Items()->Objects(i))) ==
                AId)
                f_->cbModelesENT->SetItemIndex(i);
        f_->cbModelesENTChange(f_->cbModelesENT);
    }
    uint32_t ModeleSelectionne() {
        const int32_t i = f_->cbModelesENT->ItemIndex();
        return i < 0
                   ? 0xFFFFFFFFu
                   : static_cast<uint32_t>(ObjetVersEntier(f_->cbModelesENT->Items()->Objects(i)));
    }
    std::vector<String> Entrees() {
        std::vector<String> r;
        for (int32_t i = 0; i < f_->cbModelesENT->Items()->Count(); ++i)
            r.push_back(f_->cbModelesENT->Items()->Strings(i));
        return r;
    }

    void* police_ = nullptr;
    std::unique_ptr<essais::TEcouteBoites> boites_;
    TGestionASDelegationsAuthentification* gestion_ = nullptr;
    Ref<IFournisseurInformationCas> fournisseur_;
    std::unique_ptr<TFrameParametresClientCasVelHttp> f_;
};

void AdressesStandard(TypeParametresCas& P) {
    P.ParamAuthCas.UrlServeurCas = u"https://cas.essai/cas";
}

// Leaving each address edit: accepted texts run the change handler (the full links follow),
// an empty login or validation address gets its default back, refused ones show the message
// with the title and give the focus back, the text kept.
TEST_F(FenetreCas, VerificationDesAdressesEnQuittantLaSaisie) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir({}));
    f_->Show();
    app->ProcessMessages();
    struct Cas {
        TypeSaisieUrlCas Saisie;
        const char16_t* Texte;
        bool Acceptee;
        const char16_t* TexteApres;
        const String* Message;
    };
    const Cas cas[] = {
        {suServeurCas, u"", true, u"", nullptr},
        {suServeurCas, u"https://cas.essai/cas", true, u"https://cas.essai/cas", nullptr},
        {suServeurCas, u"HtTp://cas.essai", true, u"HtTp://cas.essai", nullptr},
        {suServeurCas, u"cas.essai/cas", false, u"cas.essai/cas", &kDebutHttp},
        {suServeurCas, u"ftp://cas.essai", false, u"ftp://cas.essai", &kDebutHttp},
        {suLoginCas, u"", true, u"/login", nullptr},
        {suLoginCas, u"/LOGIN", true, u"/LOGIN", nullptr},
        {suLoginCas, u"/cas/login", false, u"/cas/login", &kLogin},
        {suLoginCas, u"https://cas.essai/cas/LoGiN", true, u"https://cas.essai/cas/LoGiN", nullptr},
        {suLoginCas, u"https://cas.essai/cas/entree", false, u"https://cas.essai/cas/entree",
         &kLogin},
        {suLoginCas, u"cas.essai/login", false, u"cas.essai/login", &kLogin},
        {suValidationCas, u"", true, u"/samlValidate", nullptr},
        {suValidationCas, u"/SAMLVALIDATE", true, u"/SAMLVALIDATE", nullptr},
        {suValidationCas, u"/serviceValidate", false, u"/serviceValidate", &kValidation},
        {suValidationCas, u"https://cas.essai/cas/serviceValidate", true,
         u"https://cas.essai/cas/serviceValidate", nullptr},
        {suValidationCas, u"http://cas.essai/PROXYVALIDATE", true,
         u"http://cas.essai/PROXYVALIDATE", nullptr},
        {suValidationCas, u"https://cas.essai/cas/validate", false,
         u"https://cas.essai/cas/validate", &kValidation},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(U8(c.Texte) + " " + std::to_string(int(c.Saisie)));
        // The edit a refused text kept the focus in gets an accepted one first.
        f_->EditUrlServeurCas->SetText(u"");
        f_->EditUrlLoginCas->SetText(u"/login");
        f_->EditUrlValidationCas->SetText(u"/samlValidate");
        const bool standard = c.Saisie == suServeurCas;
        f_->rbConfigStd->SetCheckedSansEvenement(standard);
        f_->rbConfigPerso->SetCheckedSansEvenement(!standard);
        f_->rbConfigClick(f_->rbConfigStd);
        app->ProcessMessages();
        (*boites_)->Boites.clear();
        TKtEdit* edit = standard                 ? f_->EditUrlServeurCas
                        : c.Saisie == suLoginCas ? f_->EditUrlLoginCas
                                                 : f_->EditUrlValidationCas;
        TKtEdit* lien = standard ? f_->EditUrlAuthServeurCas : f_->EditUrlLoginCasComplet;
        lien->SetText(u"périmé");
        // The focus leaves the edit for the name, as the user's Tab does.
        // A handle as a user's click would have made.
        (void)edit->Handle();
        (void)f_->EditNomDelegation->Handle();
        ASSERT_TRUE(KtComCtrls::DonnerFocus(edit));
        app->ProcessMessages();
        edit->SetText(c.Texte);
        // Refused, the edit takes the focus back: the name does not keep it.
        EXPECT_EQ(c.Message == nullptr, KtComCtrls::DonnerFocus(f_->EditNomDelegation));
        app->ProcessMessages();
        const TypeVerificationUrlCas v = VerifierUrlCas(c.Saisie, c.Texte);
        EXPECT_EQ(c.Acceptee, v.Acceptee);
        EXPECT_EQ(c.TexteApres, edit->Text());
        if (c.Message) {
            ASSERT_EQ(1u, (*boites_)->Boites.size());
            EXPECT_EQ(*c.Message, (*boites_)->Boites[0].Texte);
            EXPECT_EQ(kTitreInvalide, (*boites_)->Boites[0].Titre);
            EXPECT_TRUE(edit->Focused());
            EXPECT_EQ(u"périmé", lien->Text());
        } else {
            EXPECT_TRUE((*boites_)->Boites.empty());
            EXPECT_EQ(f_->ParametresControles().ParamAuthCas.GetUrlAuthServeurCas(
                          f_->Parametres().UrlDeService, u"/"),
                      lien->Text());
        }
        (*boites_)->Boites.clear();
    }
    f_->Hide();
}

// The full links at load and after a switch of configuration; the standard configuration
// shows the root address, the custom one the login and validation addresses.
TEST_F(FenetreCas, ConfigurationsEtLiensComplets) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir({}, [](TypeParametresCas& P) {
        P.ParamAuthCas.UrlServeurCas = u"https://cas.essai/cas/";
        P.ParamAuthCas.UrlLoginCas = u"https://auth.essai/login";
        P.ParamAuthCas.UrlValidationCas = u"https://valid.essai/serviceValidate";
    }));
    const String service = f_->Parametres().UrlDeService;
    ASSERT_FALSE(service.empty());
    EXPECT_TRUE(f_->rbConfigStd->Checked());
    EXPECT_TRUE(f_->EditUrlServeurCas->Visible());
    EXPECT_TRUE(f_->GridConfigStd->Visible());
    EXPECT_FALSE(f_->GridConfigPerso->Visible());
    TypeParamAuthCas corrige = f_->Parametres().ParamAuthCas;
    corrige.Corriger();
    EXPECT_EQ(f_->Parametres().ParamAuthCas.GetUrlAuthServeurCas(service, u"/"),
              f_->EditUrlAuthServeurCas->Text());
    EXPECT_EQ(u"https://cas.essai/cas", f_->ParametresControles().ParamAuthCas.UrlServeurCas);

    f_->rbConfigPerso->SetChecked(true);
    EXPECT_FALSE(f_->EditUrlServeurCas->Visible());
    EXPECT_FALSE(f_->GridConfigStd->Visible());
    EXPECT_TRUE(f_->GridConfigPerso->Visible());
    EXPECT_EQ(u"https://auth.essai/login?service=",
              f_->EditUrlLoginCasComplet->Text().substr(0, 33));
    corrige.ConfigStandard = false;
    EXPECT_EQ(corrige.GetUrlValidServeurCas(service, u"/", kReqValidationSaml, String()),
              f_->EditUrlValidationCasComplet->Text());
    // The window fits what it shows.
    EXPECT_EQ(TailleContenuAvecMarges(f_.get(), false).cy, f_->ClientHeight());
}

// The service pattern and the direct-login address come from the server's address, read-only;
// the direct-login options stay hidden; the captions are the HTTP server's.
TEST_F(FenetreCas, AdressesDuServeurHttp) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir({}));
    const String service = f_->Parametres().UrlDeService;
    EXPECT_EQ(u"Délégation CAS", f_->Caption());
    EXPECT_EQ(u"ENT", f_->EditNomDelegation->Text());
    EXPECT_EQ(TypeParamAuthCas::GetConfigServeurCas(service), f_->EditUrlService->Text());
    EXPECT_TRUE(f_->EditUrlService->Text().ends_with(u"**"));
    EXPECT_TRUE(f_->EditUrlService->ReadOnly());
    EXPECT_EQ(UtilitaireAuthentification::AdresseLoginDirect(service),
              f_->EditUrlLoginDirect->Text());
    EXPECT_TRUE(f_->EditUrlLoginDirect->ReadOnly());
    EXPECT_FALSE(f_->rbToutLeTemps->Visible());
    EXPECT_FALSE(f_->rbPasDeReponse->Visible());
    EXPECT_FALSE(f_->BtnAideLoginDirect->Visible());
    EXPECT_EQ(u"Autoriser l'authentification directe par VELLARY.net. URL à communiquer aux "
              u"utilisateurs de VELLARY pour une connexion directe :",
              f_->chkLoginDirect->Caption());
    EXPECT_EQ(u"Nom de la délégation :", f_->LabelNomDelegation->Caption());
    EXPECT_EQ(u"URL à communiquer au socle ENT :", f_->LabelUrlService->Caption());
    EXPECT_EQ(u"URL du serveur CAS", f_->grpURLCas->Caption());
    EXPECT_EQ(u"Uniquement lorsque le serveur CAS ne répond pas", f_->rbPasDeReponse->Caption());
    EXPECT_FALSE(f_->chkDebug->Visible());
    EXPECT_FALSE(f_->chkDebug->Enabled());
    EXPECT_FALSE(f_->LabelDoubleAuthentification->Visible());
    EXPECT_TRUE(f_->CertificatAbandonne());
}

// Without models the selector is hidden and holds the manual entry only; with them, the
// manual entry then the labels in alphabetical order; an id absent from the list selects
// nothing.
TEST_F(FenetreCas, ListeDesModeles) {
    ASSERT_NO_FATAL_FAILURE(
        Ouvrir({}, [](TypeParametresCas& P) { P.ParamAuthCas.IDModeleConfig = 5; }));
    EXPECT_FALSE(f_->pnlSelectModel->Visible());
    EXPECT_EQ((std::vector<String>{u"Configuration manuelle"}), Entrees());
    Fermer();
    ASSERT_NO_FATAL_FAILURE(
        Ouvrir(kModeles, [](TypeParametresCas& P) { P.ParamAuthCas.IDModeleConfig = 5; }));
    EXPECT_TRUE(f_->pnlSelectModel->Visible());
    EXPECT_EQ(
        (std::vector<String>{u"Configuration manuelle", u"Académie Nord", u"Bretagne", u"ENT Sud"}),
        Entrees());
    EXPECT_EQ(-1, f_->cbModelesENT->ItemIndex());
    EXPECT_FALSE(f_->pnlAlertParametresPersonalise->Visible());
}

// The model choice, with the question only when CAS addresses are filled in and another
// model is chosen; on No the selection goes back to the current model.
TEST_F(FenetreCas, ChoixDuModele) {
    const String question = u"Le choix d'une nouvelle configuration va supprimer les paramètres "
                            u"renseignés. \r\nConfirmez-vous l'application de la configuration "
                            u"\"ENT Sud\"";
    struct Cas {
        const char* Nom;
        uint32_t Courant;
        const char16_t* Charge; // the CAS address loaded
        const char16_t* Saisie; // typed before the choice (null: none)
        uint32_t Choisi;
        int32_t Reponse;
        bool Question;
        const char16_t* AdresseApres;
        uint32_t SelectionApres;
    };
    const Cas cas[] = {
        {"sans adresse", 0, u"", nullptr, 7, 7, false, u"https://sud.ex/cas", 7},
        {"adresse, oui", 3, u"https://nord.ex/cas", nullptr, 7, 6, true, u"https://sud.ex/cas", 7},
        {"adresse, non", 3, u"https://nord.ex/cas", nullptr, 7, 7, true, u"https://nord.ex/cas", 3},
        {"même modèle", 7, u"https://autre.ex/cas", nullptr, 7, 6, false, u"https://autre.ex/cas",
         7},
        {"manuelle", 7, u"https://sud.ex/cas", nullptr, 0, 7, false, u"", 0},
        // A typed address counts as filled in, though none was loaded.
        {"saisie, non", 0, u"", u"https://tapee.ex/cas", 7, 7, true, u"https://tapee.ex/cas", 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        ASSERT_NO_FATAL_FAILURE(Ouvrir(kModeles, [&](TypeParametresCas& P) {
            P.ParamAuthCas.IDModeleConfig = c.Courant;
            P.ParamAuthCas.UrlServeurCas = c.Charge;
            P.ParamAuthCas.AttributLogin = u"uid";
        }));
        if (c.Saisie) {
            f_->EditUrlServeurCas->SetText(c.Saisie);
            f_->EditUrlServeurCasExit(f_->EditUrlServeurCas);
        }
        (*boites_)->Reponse = c.Reponse;
        Choisir(c.Choisi);
        EXPECT_EQ(c.Question ? std::vector<String>{question} : std::vector<String>{},
                  (*boites_)->Textes());
        EXPECT_EQ(c.AdresseApres, f_->EditUrlServeurCas->Text());
        EXPECT_EQ(c.SelectionApres, ModeleSelectionne());
        EXPECT_FALSE(f_->pnlAlertParametresPersonalise->Visible());
        // An applied model replaces the whole record, the delegation's identity kept.
        if (String(c.AdresseApres) != (c.Saisie ? c.Saisie : c.Charge)) {
            EXPECT_EQ(c.Choisi, f_->Parametres().ParamAuthCas.IDModeleConfig);
            EXPECT_EQ(u"", f_->Parametres().ParamAuthCas.AttributLogin);
            EXPECT_EQ(u"ENT", f_->Parametres().Nom);
            EXPECT_EQ(fournisseur_->GetParametres().UrlDeService, f_->Parametres().UrlDeService);
        }
        Fermer();
    }
}

// The model's description and documentation link follow the choice; the manual entry keeps
// the description and drops the link; only an http(s) address goes to the desktop's opener.
TEST_F(FenetreCas, DescriptionEtDocumentation) {
    std::vector<std::vector<std::string>> ouverts;
    const plateforme::TLanceurBureau ancien = plateforme::DefinirLanceurBureau(
        [&](const std::string&, const std::vector<std::string>& AMots) {
            ouverts.push_back(AMots);
            return true;
        });
    ASSERT_NO_FATAL_FAILURE(Ouvrir(kModeles));
    // Once a model is applied its addresses are filled in: each later choice is confirmed.
    (*boites_)->Reponse = 6;
    struct Cas {
        uint32_t Id;
        const char16_t* Description;
        bool Lien;
        std::vector<std::string> Ouvert;
    };
    const Cas cas[] = {
        {7, u"L'ENT des lycées du sud", true, {"https://doc.sud.ex/cas"}},
        {3, u"", true, {"https://doc.nord.ex"}},
        {9, u"Le socle breton", true, {}},
        {0, u"Le socle breton", false, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Id);
        Choisir(c.Id);
        EXPECT_EQ(c.Description, f_->LabelDescription->Caption());
        EXPECT_EQ(!String(c.Description).empty(), f_->LabelDescription->Visible());
        EXPECT_EQ(c.Lien, f_->LabelDocumentation->Visible());
        EXPECT_EQ(c.Lien, f_->LabelDocumentation->ShowHint());
        EXPECT_EQ(f_->AdresseDocumentation(), f_->LabelDocumentation->Hint());
        ouverts.clear();
        f_->LabelDocumentationClick(f_->LabelDocumentation);
        EXPECT_EQ(c.Ouvert.empty() ? std::vector<std::vector<std::string>>{}
                                   : std::vector<std::vector<std::string>>{c.Ouvert},
                  ouverts);
    }
    EXPECT_EQ(2u, (*boites_)->Boites.size());
    plateforme::DefinirLanceurBureau(ancien);
}

// Settings that differ from their model show the warning, whose button applies the model;
// the change handler asks the server again after each accepted address.
TEST_F(FenetreCas, ParametresNonConformesAuModele) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir(kModeles, [](TypeParametresCas& P) {
        P.ParamAuthCas.IDModeleConfig = 7;
        P.ParamAuthCas.ModelePersonnalisee = true;
        P.ParamAuthCas.UrlServeurCas = u"https://ailleurs.ex/cas";
    }));
    EXPECT_EQ(7u, ModeleSelectionne());
    EXPECT_TRUE(f_->pnlAlertParametresPersonalise->Visible());
    f_->btnAppliquerModeleClick(f_->btnAppliquerModele);
    EXPECT_FALSE(f_->pnlAlertParametresPersonalise->Visible());
    EXPECT_EQ(u"https://sud.ex/cas", f_->EditUrlServeurCas->Text());
    EXPECT_TRUE((*boites_)->Boites.empty());
    f_->EditUrlServeurCas->SetText(u"https://encore.ex/cas");
    f_->EditUrlServeurCasExit(f_->EditUrlServeurCas);
    EXPECT_TRUE(f_->pnlAlertParametresPersonalise->Visible());
    f_->EditUrlServeurCas->SetText(u"https://sud.ex/cas/");
    f_->EditUrlServeurCasExit(f_->EditUrlServeurCas);
    EXPECT_FALSE(f_->pnlAlertParametresPersonalise->Visible());
    // The refresh button asks the server to update its list, without progress display.
    f_->btnMettreAJourModelesClick(f_->btnMettreAJourModeles);
    EXPECT_EQ("0", Etat("modelesmaj"));
}

// A CAS address in plain http is accepted but warned about while it is in use.
TEST_F(FenetreCas, AvertissementHttp) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir(
        {}, [](TypeParametresCas& P) { P.ParamAuthCas.UrlServeurCas = u"http://cas.essai/cas"; }));
    EXPECT_TRUE(f_->LabelAvertissementHttp->Visible());
    TypeParamAuthCas http;
    http.UrlServeurCas = u"http://x";
    EXPECT_EQ(http.AvertissementHttp(), f_->LabelAvertissementHttp->Caption());
    f_->EditUrlServeurCas->SetText(u"https://cas.essai/cas");
    f_->EditUrlServeurCasExit(f_->EditUrlServeurCas);
    EXPECT_FALSE(f_->LabelAvertissementHttp->Visible());
    // The custom configuration's addresses count once it is chosen.
    f_->EditUrlLoginCas->SetText(u"http://cas.essai/login");
    f_->EditUrlLoginCasExit(f_->EditUrlLoginCas);
    EXPECT_FALSE(f_->LabelAvertissementHttp->Visible());
    f_->rbConfigPerso->SetChecked(true);
    EXPECT_TRUE(f_->LabelAvertissementHttp->Visible());
    EXPECT_EQ(TailleContenuAvecMarges(f_.get(), false).cy, f_->ClientHeight());
    // The group box ends right under the warning's lines, which stay inside it.
    const int32_t basLibelle =
        f_->LabelAvertissementHttp->Top() + f_->LabelAvertissementHttp->Height();
    EXPECT_LE(basLibelle, f_->grpURLCas->Height());
    EXPECT_LT(f_->grpURLCas->Height() - basLibelle, 16);
    EXPECT_LT(f_->LabelAvertissementHttp->Height(), 60);
}

// Validated, the controls reach the server through the provider, the fields the window does
// not show unchanged; cancelled, nothing is written.
TEST_F(FenetreCas, EnregistrementRelu) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir(kModeles, [](TypeParametresCas& P) {
        P.ParamAuthCas.IDModeleConfig = 7;
        P.ParamAuthCas.UrlServeurCas = u"https://sud.ex/cas";
        P.ParamAuthCas.AttributLogin = u"uid";
        P.PremierReconnaissance.ModePremiereConnexion = mpcDoubleAuth;
    }));
    const std::string service = U8(f_->Parametres().UrlDeService);
    const std::string avant = Etat("delegationcas");
    EXPECT_EQ("ENT;7;0;1;https://sud.ex/cas;;;0;1;0;2;uid;" + service, avant);

    size_t gestes = 0;
    app->OnIdle = [&](TObject*, bool& ADone) {
        if (!f_->Visible() || gestes > 0) return;
        ++gestes;
        f_->EditNomDelegation->SetText(u"ENT du sud");
        f_->rbConfigPerso->SetChecked(true);
        f_->EditUrlLoginCas->SetText(u"https://auth.sud.ex/cas/login");
        f_->EditUrlLoginCasExit(f_->EditUrlLoginCas);
        f_->EditUrlValidationCas->SetText(u"https://auth.sud.ex/cas/serviceValidate");
        f_->EditUrlValidationCasExit(f_->EditUrlValidationCas);
        f_->chkLoginDirect->SetChecked(true);
        f_->BtnOK->Click();
        ADone = false;
    };
    essais::TGardeBoucle garde;
    ASSERT_TRUE(f_->Executer());
    app->OnIdle = nullptr;
    EXPECT_FALSE(garde.Declenchee());
    EXPECT_TRUE((*boites_)->Boites.empty());
    gestion_->ModifierParametres(fournisseur_.Get());
    // The custom addresses differ from the model's only in configuration: its CAS root is
    // the model's, so the record is not "personnalisé".
    EXPECT_EQ("ENT du sud;7;0;0;https://sud.ex/cas;https://auth.sud.ex/cas/login;"
              "https://auth.sud.ex/cas/serviceValidate;1;1;0;2;uid;" +
                  service,
              Etat("delegationcas"));

    // Cancelled: the provider keeps what it had.
    f_->Initialiser(u"Délégation CAS", nullptr, String());
    gestes = 0;
    app->OnIdle = [&](TObject*, bool& ADone) {
        if (!f_->Visible() || gestes > 0) return;
        ++gestes;
        f_->EditNomDelegation->SetText(u"Autre");
        f_->BtnCancel->Click();
        ADone = false;
    };
    EXPECT_FALSE(f_->Executer());
    app->OnIdle = nullptr;
    EXPECT_EQ(u"ENT du sud", fournisseur_->GetNom());
    EXPECT_EQ(u"https://auth.sud.ex/cas/login",
              fournisseur_->GetParametres().ParamAuthCas.UrlLoginCas);
}

// "Paramètres" opens the identification dialog over what the controls hold; validated, the
// window takes its settings (an address typed before is kept), cancelled, nothing changes.
TEST_F(FenetreCas, ParametresIdentification) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir({}, [](TypeParametresCas& P) {
        AdressesStandard(P);
        P.ParamAuthCas.AttributLogin = u"uid";
        P.PremierReconnaissance.ModePremiereConnexion = mpcRefuserAcces;
    }));
    EXPECT_TRUE(f_->btnParametresIdentification->Enabled());
    // The console's information, which names the product in the dialog's captions.
    const bool sansInformation =
        !TSingletonDictionnaireExtensions::Get<IInformationApplication>(true);
    const Ref<IInformationApplication> console = essais_serveurs::InformationConsole();
    if (sansInformation)
        TSingletonDictionnaireExtensions::AjouterExtensions({IInformationApplication::IID},
                                                            console.Get());
    f_->EditUrlServeurCas->SetText(u"https://tapee.essai/cas");
    f_->EditUrlServeurCasExit(f_->EditUrlServeurCas);
    f_->Show();
    struct Cas {
        bool Valider;
        bool AttributAttendu;
        const char16_t* NomAttendu;
        TypeModePremiereConnexion ModeAttendu;
    };
    const Cas cas[] = {{false, false, u"uid", mpcRefuserAcces},
                       {true, true, u"mail", mpcDoubleAuth}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Valider);
        bool vue = false;
        essais::QuandFicheVisible<TFicheConfigClientCasAS>(*app, [&](TFicheConfigClientCasAS* D) {
            vue = true;
            EXPECT_EQ(u"uid", D->edNomAttributLogin->Text());
            EXPECT_FALSE(D->rbAttributLogin->Checked());
            D->rbAttributLogin->SetChecked(true);
            D->edNomAttributLogin->SetText(u"mail");
            D->ComboPremiereConnexion->SetItemIndex(2);
            D->ComboPremiereConnexionChange(D->ComboPremiereConnexion);
            if (c.Valider) essais::CapturerEcran("identification");
            (c.Valider ? D->btnValider : D->btnAnnuler)->Click();
        });
        essais::TGardeBoucle garde;
        f_->btnParametresIdentification->Click();
        EXPECT_FALSE(garde.Declenchee());
        EXPECT_TRUE(vue);
        const TypeParametresCas& p = f_->Parametres();
        EXPECT_EQ(c.AttributAttendu, p.ParamAuthCas.UtiliserAttributLogin);
        EXPECT_EQ(c.NomAttendu, p.ParamAuthCas.AttributLogin);
        EXPECT_EQ(c.ModeAttendu, p.PremierReconnaissance.ModePremiereConnexion);
        EXPECT_EQ(u"https://tapee.essai/cas", f_->EditUrlServeurCas->Text());
        EXPECT_EQ(c.Valider ? u"https://tapee.essai/cas" : u"https://cas.essai/cas",
                  p.ParamAuthCas.UrlServeurCas);
    }
    f_->Hide();
    if (sansInformation)
        TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
}

TEST_F(FenetreCas, Capture) {
    ASSERT_NO_FATAL_FAILURE(Ouvrir({}, AdressesStandard));
    f_->Show();
    essais::CapturerEcran("sans-modeles");
    f_->Hide();
    Fermer();
    ASSERT_NO_FATAL_FAILURE(Ouvrir(kModeles, [](TypeParametresCas& P) {
        P.ParamAuthCas.IDModeleConfig = 7;
        P.ParamAuthCas.ModelePersonnalisee = true;
        P.ParamAuthCas.ConfigStandard = false;
        P.ParamAuthCas.UrlLoginCas = u"http://auth.sud.ex/cas/login";
        P.ParamAuthCas.UrlValidationCas = u"https://auth.sud.ex/cas/serviceValidate";
        P.ParamAuthCas.LoginDirect = true;
    }));
    f_->Show();
    // Loaded with the warning on, the group box still ends right under its lines.
    const int32_t basLibelle =
        f_->LabelAvertissementHttp->Top() + f_->LabelAvertissementHttp->Height();
    EXPECT_TRUE(f_->LabelAvertissementHttp->Visible());
    EXPECT_LE(basLibelle, f_->grpURLCas->Height());
    EXPECT_LT(f_->grpURLCas->Height() - basLibelle, 16);
    EXPECT_LT(f_->LabelAvertissementHttp->Height(), 60);
    essais::CapturerEcran("modeles");
    f_->Hide();
}

} // namespace

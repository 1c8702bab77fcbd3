// The OpenID Connect dialog: its captions in both modes, the model list put in only when its
// date changed, the model applied without question (identity and name kept), the hidden
// service address of the HTTP server's mode, the closing check outside it, the help buttons,
// the documentation link (http and https only), saving without SetNom, and the layout; then
// made by the HTTP server's factory over the simulated server.

#include "administration/screens/FicheAS_ParametresClientOidc.h"

#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtTessFont.h"
#include "CommunProduits/Affichage/base/KtTessFontCodes.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/delegations/GestionASDelegationsAuthentification.h"
#include "administration/delegations/ImplFournisseurFrameConfigOidcVar.h"
#include "administration/delegations/ParametresASDelegationAuthentification.h"
#include "administration/servers/GestionServeurAdministreServeurHttpVellary.h"
#include "application/I_MessageSimple.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "platform/crypto/Certificats.h"
#include "platform/system/Processus.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Fiches.h"
#include "platform/vcl/Polices.h"
#include "tests/administration/screens/EssaisEcransServeurHttp.h"
#include "tests/administration/screens/EssaisFenetresDelegation.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/support/BoitesNoteesEssai.h"
#include "tests/support/EcransEssai.h"
#include "tests/support/GardeBoucle.h"
#include "tests/support/ImagesEssai.h"
#include "tests/support/Outils.h"
#include "windows/Certificat.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using essais::TFichesAideNotees;

// An OpenID Connect provider that answers its records and notes the calls that change
// something.
class TFournisseurOidcEssai : public TObjetInterfacable,
                              public virtual IFournisseurInformationOidc {
    KT_CLASSE(TFournisseurOidcEssai, TObjetInterfacable)
public:
    TFournisseurOidcEssai() : TObjetInterfacable(true) {}
    TGUID GetIdParametres() override { return Parametres.IdParametres; }
    String GetNom() override { return Nom; }
    // The call is noted without its argument: the tests compare the whole list of calls, so one
    // stray SetNom is enough to make them fail.
    void SetNom(const String&) override { Appels.push_back("SetNom"); }
    TypeModesDeLogin GetModesDeLogin() override { return {}; }
    TypeOrdinauxEspaces GetEspaces() override { return {}; }
    TypeModesDeLogin GetModesDeLoginFixes() override { return {}; }
    TypeOrdinauxEspaces GetEspacesFixes() override { return {}; }
    TypeDelegationAuthentification GetProtocole() override { return daOidc; }
    bool GetGereEntityIdForce() override { return false; }
    void VerifierCertificat(const Ref<ICertificat>&) override {}
    // The factory path is not taken through this provider: the fixture makes the dialog itself,
    // and the factory's test calls the factory directly.
    std::unique_ptr<TKtSkinForm> CreerFrameConfiguration() override { return nullptr; }
    TypeParametresOidc GetParametres() override { return Parametres; }
    // The record is kept in Ecrits and Parametres is left alone, so what was written can be
    // compared with the stored record, and a later reading still gives the latter.
    void SetParametres(const TypeParametresOidc& AParametres) override {
        Appels.push_back("SetParametres");
        Ecrits.push_back(AParametres);
    }
    TypeInfosModelesConfiguration GetInfosModelesConfiguration() override { return Modeles; }
    // The map's operator gives a default record for a number it does not hold. A request for such
    // a model therefore shows in Appels rather than as a failure here.
    TypeParametresOidc GetModeleConfigurationOidc(uint32_t ANumero) override {
        Appels.push_back("GetModeleConfigurationOidc " + std::to_string(ANumero));
        return ParametresModeles[ANumero];
    }
    void MettreAJourModelesConfiguration(bool AAvecProgression) override {
        Appels.push_back(std::string("MettreAJourModelesConfiguration ") +
                         (AAvecProgression ? "1" : "0"));
    }

    String Nom = u"Académie";
    TypeParametresOidc Parametres;
    TypeInfosModelesConfiguration Modeles;
    std::map<uint32_t, TypeParametresOidc> ParametresModeles;
    std::vector<std::string> Appels;
    std::vector<TypeParametresOidc> Ecrits;
};

KT_DEFINIR_CLASSE(TFournisseurOidcEssai, TObjetInterfacable, IFournisseurInformationOidc)

const TGUID kId = TGUID::Lire("{5A5A5A5A-1111-4222-8333-444455556666}");

TypeModeleConfigENT Modele(uint32_t AId, const char16_t* ALibelle, const char16_t* ADescription,
                           const char16_t* ADoc) {
    return {AId, ALibelle, ADescription, ADoc, u""};
}

// The models are deliberately out of alphabetical order. Sorted, they become "Académie Sud",
// "Est", "Nord", so number 9 moves from first place to index 2. One model has no documentation and
// another no description, which lets the tests check that each label is hidden on its own.
TypeInfosModelesConfiguration Modeles(double ADate) {
    TypeInfosModelesConfiguration m;
    m.Modeles = {Modele(9, u"Nord", u"L'ENT du nord", u"https://doc.nord.ex"),
                 Modele(3, u"Académie Sud", u"L'ENT du sud", u""),
                 Modele(5, u"Est", u"", u"https://doc.est.ex")};
    m.EstAJour = true;
    m.Date = ADate;
    return m;
}

// Model 9 is in force here, and the direct login is on with its "no answer" option. These values
// are the opposite of those in DuModele, so a field that was not replaced, or was replaced
// wrongly, shows.
TypeParametresOidc Stockes() {
    TypeParametresOidc p;
    p.IdParametres = kId;
    p.Nom = u"Académie";
    p.UrlDeService = u"https://sp.essai/oidc";
    p.PremierReconnaissance.ModePremiereConnexion = mpcDoubleAuth;
    p.IDModeleConfig = 9;
    p.UrlWellKnown = u"https://nord.ex/.well-known/openid-configuration";
    p.LoginDirect = true;
    p.DirectToutLeTemps = false;
    p.DirectPasDeReponse = true;
    return p;
}

// The identity and the name differ from the stored ones although applying a model must not take
// them: if either were copied, the comparisons with kId and the delegation's name would fail.
TypeParametresOidc DuModele(uint32_t AId, const char16_t* ADomaine) {
    TypeParametresOidc p;
    p.IdParametres = TGUID::Lire("{99999999-9999-4999-8999-999999999999}");
    p.Nom = u"Le modèle";
    p.UrlDeService = u"https://modele.ex/retour";
    p.PremierReconnaissance.ModePremiereConnexion = mpcRefuserAcces;
    p.PremierReconnaissance.NomsAttributs[0] = u"sub";
    p.IDModeleConfig = AId;
    p.UrlWellKnown = String(u"https://") + ADomaine + u"/.well-known/openid-configuration";
    p.LoginDirect = false;
    p.DirectToutLeTemps = true;
    p.DirectPasDeReponse = false;
    return p;
}

class FicheOidc : public essais::FenetreDelegationEssai {
protected:
    void SetUp() override {
        essais::FenetreDelegationEssai::SetUp();
        fournisseur_ = Creer<TFournisseurOidcEssai>();
        fournisseur_->Parametres = Stockes();
        fournisseur_->Modeles = Modeles(46000.0);
        // Only 3 and 5 have settings to give. Number 9 is the stored model, and choosing it again
        // must not ask the provider for anything.
        fournisseur_->ParametresModeles = {{3, DuModele(3, u"sud.ex")},
                                           {5, DuModele(5, u"est.ex")}};
    }
    void TearDown() override {
        // The dialog goes first, while the application and the recorders that the base class lets
        // go still exist.
        f_.reset();
        essais::FenetreDelegationEssai::TearDown();
    }

    TFicheParametresClientOidc* CreerFiche(bool AModeServeurHttp,
                                           const TypeTableauContexteAide& AFichesAide = {}) {
        // The argument is evaluated before reset destroys the former dialog, so when a test opens
        // several in turn, two of them exist for a moment.
        f_.reset(Creer<TFicheParametresClientOidc>(fournisseur_.Get(), fiches_.Get(), AFichesAide,
                                                   AModeServeurHttp, information_.Get()));
        return f_.get();
    }
    TFicheParametresClientOidc* Ouvrir(bool AModeServeurHttp,
                                       const Ref<ICertificat>& ACertificat = nullptr,
                                       const TypeTableauContexteAide& AFichesAide = {}) {
        CreerFiche(AModeServeurHttp, AFichesAide);
        // Construction alone does not load the provider's record: this call does, along with the
        // title, the certificate and the base address. Tests of the freshly built state use
        // CreerFiche instead.
        f_->Initialiser(u"OpenID Connect", ACertificat, u"https://h.essai/hp");
        return f_.get();
    }

    std::vector<String> Libelles() {
        std::vector<String> r;
        // Read from the combo box itself, so the order is the one displayed and not the
        // provider's.
        for (int i = 0; i < f_->cbModelesENT->Items()->Count(); ++i)
            r.push_back(f_->cbModelesENT->Items()->Strings(i));
        return r;
    }
    // The user's choice of the entry labelled so.
    void Choisir(const String& ALibelle) {
        // The event is then raised by hand, since setting the index from code is not the user's
        // choice that the handler answers. A label that is not in the list gives index -1, hence
        // no selection. A failed ASSERT leaves this helper only; the calling test goes on.
        f_->cbModelesENT->SetItemIndex(f_->cbModelesENT->Items()->IndexOf(ALibelle));
        ASSERT_TRUE(f_->cbModelesENT->OnChange);
        f_->cbModelesENT->OnChange(f_->cbModelesENT);
    }

    bool Executer(std::vector<std::function<void()>> AGestes) {
        return essais::ExecuterAvecGestes(*app_, *f_, AGestes);
    }

    bool FermetureValidee() { return essais::FermetureValidee(*f_); }

    Ref<TFournisseurOidcEssai> fournisseur_;
    // Its display name is "Vellary.net".
    Ref<IInformationApplication> information_ =
        essais_serveurs::InformationServeur(TypeVersion::Create({3, 0, 4}));
    std::unique_ptr<TFicheParametresClientOidc> f_;
};

TEST_F(FicheOidc, Textes) {
    Ouvrir(false);
    EXPECT_EQ(u"OpenID Connect", f_->Caption());
    EXPECT_EQ(bsSizeable, f_->BorderStyle());
    EXPECT_EQ(u"Nom de la délégation", f_->LabelNomDelegation->Caption());
    EXPECT_EQ(u"Académie", f_->EditNomDelegation->Text());
    EXPECT_LE(f_->EditNomDelegation->Width(), 436);
    EXPECT_EQ(u"Mon fournisseur d'identité :", f_->LabelSelectModel->Caption());
    EXPECT_EQ(u"Choisissez votre fournisseur d'identité", f_->cbModelesENT->DefaultText());
    EXPECT_EQ(u"Actualiser la liste des modèles disponibles", f_->btnMettreAJourModeles->Hint());
    // Without the refresh picture among the resources: the icon font's glyph, not the
    // missing picture's error strip.
    EXPECT_EQ(C_icon_refresh, f_->btnMettreAJourModeles->InfoChar().FCodeChar);
    EXPECT_EQ(u"Voir la documentation fournie par le fournisseur d'identité",
              f_->LabelDocumentation->Caption());
    EXPECT_EQ(lHyperText, f_->LabelDocumentation->LblStyle());
    EXPECT_EQ(u"Url du serveur OpenID Connect", f_->lblTitreUrlWellKnown->Caption());
    EXPECT_TRUE(f_->EditUrlWellKnown->ReadOnly());
    EXPECT_EQ(u"Uniquement lorsque le serveur OpenID Connect ne répond pas",
              f_->rbPasDeReponse->Caption());
    EXPECT_EQ(u"Tout le temps", f_->rbToutLeTemps->Caption());
    EXPECT_EQ(u"&Valider", f_->BtnOK->Caption());
    EXPECT_EQ(u"&Annuler", f_->BtnCancel->Caption());
    Ref<IFrameASParametresDelegation> contrat;
    // The query starts from the base form type, because that is what the factory returns: the
    // contract must be reachable without knowing the dialog's class.
    EXPECT_TRUE(Supports(static_cast<TKtSkinForm*>(f_.get()), contrat));
}

// With the refresh picture among the resources, the button shows it; bytes that are no
// picture give the glyph again (and leave the process's resources so for the other tests).
TEST_F(FicheOidc, ImageActualiserDesRessources) {
    essais::EnregistrerRessourceGardee(u"BtnActualiser", essais::OctetsImageUnie(16, 0xFF2080C0));
    Ouvrir(false);
    EXPECT_EQ(1, f_->btnMettreAJourModeles->GenreImage());
    // The same resource name is registered again and a new dialog made, so the image kind goes
    // from 1 back to 0 and the glyph returns.
    essais::EnregistrerRessourceGardee(u"BtnActualiser", "pas une image");
    Ouvrir(false);
    EXPECT_EQ(0, f_->btnMettreAJourModeles->GenreImage());
    EXPECT_EQ(C_icon_refresh, f_->btnMettreAJourModeles->InfoChar().FCodeChar);
}

// What each mode shows, from construction on: the direct-login caption, the options, the
// server's direct-login address, the public address's panel.
TEST_F(FicheOidc, SelonLeMode) {
    struct Cas {
        bool Mode;
        const char16_t* Caption;
    };
    const Cas cas[] = {
        {false, u"Autoriser l'authentification par le Vellary.net, sans interroger le serveur "
                u"OpenID Connect"},
        {true, u"Autoriser l'authentification directe par Vellary.net (sans interroger le "
               u"serveur OpenID Connect) à l'URL :"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Mode);
        CreerFiche(c.Mode);
        // The first pass checks the dialog as built, then loads it; the second checks it loaded,
        // then loads it once more. The expectations after the loop thus also show that a repeated
        // load leaves the same addresses.
        for (int etape = 0; etape < 2; ++etape) {
            SCOPED_TRACE(etape ? "chargée" : "construite");
            EXPECT_EQ(c.Caption, f_->chkLoginDirect->Caption());
            EXPECT_EQ(!c.Mode, f_->rbToutLeTemps->Visible());
            EXPECT_EQ(!c.Mode, f_->rbPasDeReponse->Visible());
            EXPECT_EQ(c.Mode, f_->EditUrlLoginDirect->Visible());
            EXPECT_TRUE(f_->EditUrlLoginDirect->ReadOnly());
            EXPECT_EQ(!c.Mode, f_->pnlUrlPublique->Visible());
            EXPECT_EQ(u"URL de Vellary.net pour le serveur OpenID Connect :",
                      f_->lblTitrelUrlPublique->Caption());
            f_->Initialiser(u"OpenID Connect", nullptr, u"https://h.essai/hp");
        }
        // The direct-login address is the base address given to Initialiser followed by
        // "/?login=true". Outside the HTTP server's mode the field is hidden and stays empty.
        EXPECT_EQ(c.Mode ? u"https://h.essai/hp/?login=true" : u"", f_->EditUrlLoginDirect->Text());
        EXPECT_FALSE(f_->EditUrlService->ReadOnly());
        EXPECT_EQ(c.Mode ? u"" : u"https://sp.essai/oidc", f_->EditUrlService->Text());
    }
}

// The list is put in only when its date differs from the last one put in: a list dated 0
// never; the models in alphabetical order, each with its number, no manual entry.
TEST_F(FicheOidc, ListeSelonSaDate) {
    // Dated 0, the list counts as unchanged even for a new dialog, so the combo box stays empty.
    // The panel is shown all the same, since its visibility depends on there being models and not
    // on their date.
    fournisseur_->Modeles = Modeles(0.0);
    Ouvrir(false);
    EXPECT_TRUE(f_->pnlSelectModel->Visible());
    EXPECT_TRUE(Libelles().empty());
    EXPECT_EQ(-1, f_->cbModelesENT->ItemIndex());

    fournisseur_->Modeles = Modeles(46000.0);
    // The same dialog is loaded again rather than made anew, because the date it remembers is what
    // is being tested: from 0 to 46000 is a change, and the list is filled.
    f_->Initialiser(u"OpenID Connect", nullptr, u"https://h.essai/hp");
    EXPECT_EQ((std::vector<String>{u"Académie Sud", u"Est", u"Nord"}), Libelles());
    // Each entry carries its model's number in its object slot, which keeps label and number
    // together through the sorting: "Nord" was first in the provider's list and is now at index 2,
    // still with 9.
    EXPECT_EQ(9, ObjetVersEntier(f_->cbModelesENT->Items()->Objects(2)));
    EXPECT_EQ(3, ObjetVersEntier(f_->cbModelesENT->Items()->Objects(0)));
    EXPECT_EQ(2, f_->cbModelesENT->ItemIndex());

    // The same date: the list stays as it was put in, even with another model.
    fournisseur_->Modeles.Modeles.push_back(Modele(7, u"Ouest", u"", u""));
    f_->Initialiser(u"OpenID Connect", nullptr, u"https://h.essai/hp");
    EXPECT_EQ(3u, Libelles().size());
    // Another date: put in again.
    fournisseur_->Modeles.Date = 46001.0;
    f_->Initialiser(u"OpenID Connect", nullptr, u"https://h.essai/hp");
    EXPECT_EQ((std::vector<String>{u"Académie Sud", u"Est", u"Nord", u"Ouest"}), Libelles());

    // No model at all: the panel is hidden.
    fournisseur_->Modeles = TypeInfosModelesConfiguration{};
    Ouvrir(false);
    EXPECT_FALSE(f_->pnlSelectModel->Visible());
}

// At loading the stored model is selected with its description and documentation; an
// unknown number selects nothing and shows neither.
TEST_F(FicheOidc, ModeleALOuverture) {
    // A null description or documentation means that its label must be hidden. The index is the
    // one in the sorted list, with -1 for no selection.
    struct Cas {
        uint32_t Id;
        int32_t Index;
        const char16_t* Description;
        const char16_t* Documentation;
    };
    const Cas cas[] = {
        {9, 2, u"L'ENT du nord", u"https://doc.nord.ex"},
        {3, 0, u"L'ENT du sud", nullptr},
        {5, 1, nullptr, u"https://doc.est.ex"},
        {42, -1, nullptr, nullptr},
        {0, -1, nullptr, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Id);
        // The number is set before the dialog is opened, because the selection is made from the
        // record while loading.
        fournisseur_->Parametres.IDModeleConfig = c.Id;
        Ouvrir(false);
        EXPECT_EQ(c.Index, f_->cbModelesENT->ItemIndex());
        EXPECT_EQ(c.Description != nullptr, f_->LabelDescription->Visible());
        if (c.Description) {
            EXPECT_EQ(c.Description, f_->LabelDescription->Caption());
        }
        EXPECT_EQ(c.Documentation != nullptr, f_->LabelDocumentation->Visible());
        EXPECT_EQ(c.Documentation ? c.Documentation : u"", f_->LabelDocumentation->Hint());
        EXPECT_EQ(c.Documentation ? c.Documentation : u"", f_->UrlDocumentation());
        // Selecting the stored model at loading must not request its settings: applying them would
        // replace what the administrator had saved.
        EXPECT_TRUE(fournisseur_->Appels.empty());
    }
}

// Choosing the model in force does nothing; another replaces the discovery address, the
// first-connection settings, the direct login and the service address by the model's,
// without question, the delegation keeping its identity and name; saved so.
TEST_F(FicheOidc, ChoixDuModele) {
    Ouvrir(false);
    // Typed before any model is chosen, so that the later expectations can tell the name in the
    // field from both the stored name and the model's.
    f_->EditNomDelegation->SetText(u"Rectorat");
    Choisir(u"Nord");
    // "Nord" is number 9, the model already in force, so the provider is not even asked for its
    // settings, and the discovery address stays the stored one.
    EXPECT_TRUE(fournisseur_->Appels.empty());
    EXPECT_EQ(2, f_->cbModelesENT->ItemIndex());
    EXPECT_EQ(u"https://nord.ex/.well-known/openid-configuration", f_->EditUrlWellKnown->Text());

    Choisir(u"Académie Sud");
    EXPECT_EQ((std::vector<std::string>{"GetModeleConfigurationOidc 3"}), fournisseur_->Appels);
    EXPECT_TRUE((*boites_)->Boites.empty());
    EXPECT_EQ(0, f_->cbModelesENT->ItemIndex());
    EXPECT_EQ(u"https://sud.ex/.well-known/openid-configuration", f_->EditUrlWellKnown->Text());
    EXPECT_FALSE(f_->chkLoginDirect->Checked());
    // The option takes the model's value even though it is disabled: with the direct login off it
    // cannot be changed by the user, yet it is still saved below.
    EXPECT_TRUE(f_->rbToutLeTemps->Checked());
    EXPECT_FALSE(f_->rbToutLeTemps->Enabled());
    EXPECT_EQ(u"https://modele.ex/retour", f_->EditUrlService->Text());
    EXPECT_EQ(u"Rectorat", f_->EditNomDelegation->Text());
    EXPECT_EQ(u"L'ENT du sud", f_->LabelDescription->Caption());
    EXPECT_FALSE(f_->LabelDocumentation->Visible());
    EXPECT_EQ(kId, f_->Parametres().IdParametres);
    // The record in the dialog still has the stored name while the field shows "Rectorat": what is
    // typed enters the record on saving, not before.
    EXPECT_EQ(u"Académie", f_->Parametres().Nom);

    // Now the model in force is the one applied.
    fournisseur_->Appels.clear();
    Choisir(u"Académie Sud");
    EXPECT_TRUE(fournisseur_->Appels.empty());

    ASSERT_TRUE(Executer({[&] { f_->BtnOK->Click(); }}));
    EXPECT_EQ((std::vector<std::string>{"SetParametres"}), fournisseur_->Appels);
    ASSERT_EQ(1u, fournisseur_->Ecrits.size());
    const TypeParametresOidc& e = fournisseur_->Ecrits[0];
    EXPECT_EQ(kId, e.IdParametres);
    EXPECT_EQ(u"Rectorat", e.Nom);
    EXPECT_EQ(3u, e.IDModeleConfig);
    EXPECT_EQ(u"https://sud.ex/.well-known/openid-configuration", e.UrlWellKnown);
    EXPECT_EQ(u"https://modele.ex/retour", e.UrlDeService);
    EXPECT_EQ(mpcRefuserAcces, e.PremierReconnaissance.ModePremiereConnexion);
    EXPECT_EQ(u"sub", e.PremierReconnaissance.NomsAttributs[0]);
    EXPECT_FALSE(e.LoginDirect);
    EXPECT_TRUE(e.DirectToutLeTemps);
    EXPECT_FALSE(e.DirectPasDeReponse);
}

// Saving takes the direct login, the name and the typed address over the stored record; the
// provider's SetNom is never called; cancelling writes nothing.
TEST_F(FicheOidc, ExecuterValiderEtAnnuler) {
    Ouvrir(false);
    // Cancelling comes first and the same dialog is then run again. The second run types a name of
    // its own, so that the result does not depend on what the cancelled run left in the field.
    EXPECT_FALSE(Executer({[&] {
        f_->EditNomDelegation->SetText(u"Autre");
        f_->BtnCancel->Click();
    }}));
    EXPECT_TRUE(fournisseur_->Appels.empty());

    ASSERT_TRUE(Executer({[&] {
        f_->chkLoginDirect->SetChecked(false);
        f_->EditNomDelegation->SetText(u"Rectorat");
        f_->EditUrlService->SetText(u"https://autre.essai/oidc");
        f_->BtnOK->Click();
    }}));
    EXPECT_EQ((std::vector<std::string>{"SetParametres"}), fournisseur_->Appels);
    // The expected record starts from the stored one and receives just the three changes made by
    // the gestures, so any other field altered on the way to the provider would show.
    TypeParametresOidc attendu = Stockes();
    attendu.Nom = u"Rectorat";
    attendu.LoginDirect = false;
    attendu.UrlDeService = u"https://autre.essai/oidc";
    ASSERT_EQ(1u, fournisseur_->Ecrits.size());
    const TypeParametresOidc& e = fournisseur_->Ecrits[0];
    EXPECT_EQ(attendu.Nom, e.Nom);
    EXPECT_EQ(attendu.IdParametres, e.IdParametres);
    EXPECT_EQ(attendu.UrlDeService, e.UrlDeService);
    EXPECT_EQ(attendu.UrlWellKnown, e.UrlWellKnown);
    EXPECT_EQ(attendu.IDModeleConfig, e.IDModeleConfig);
    EXPECT_EQ(mpcDoubleAuth, e.PremierReconnaissance.ModePremiereConnexion);
    EXPECT_FALSE(e.LoginDirect);
    // The two options keep their stored values, false and true, although the direct login they
    // belong to has been switched off: unticking the box must not reset them.
    EXPECT_FALSE(e.DirectToutLeTemps);
    EXPECT_TRUE(e.DirectPasDeReponse);
    // Initialiser received no certificate here and this reads true; the following test hands one
    // over and expects false after a validated run.
    EXPECT_TRUE(f_->CertificatAbandonne());
}

// In the HTTP server's mode no service address is shown, the closing check lets the dialog go
// without a test (a certificate held) and the stored address is saved.
TEST_F(FicheOidc, ModeServeurHttpSansAdresseDeService) {
    // This address would be refused outside the HTTP server's mode, which a later test shows. Here
    // it proves two things: the closing check does not look at it, and saving does not replace it
    // with the hidden field's empty text.
    fournisseur_->Parametres.UrlDeService = u"ftp://stocke";
    const Ref<ICertificat> certificat = Certificat::CreerCertificat(
        plateforme::ContexteDepuisPem(essais::LireFichier(
            essais::CheminSourceEssai("administration/delegations/donnees/signature.pem"))),
        false);
    // Without this stop, a certificate that could not be read would arrive as null and the rest
    // would run without the held certificate it is meant to cover.
    ASSERT_TRUE(certificat);
    Ouvrir(true, certificat);
    EXPECT_FALSE(f_->pnlUrlPublique->Visible());
    EXPECT_EQ(u"", f_->EditUrlService->Text());
    // The closing is asked once outside the modal loop, where its answer can be read directly,
    // then again through a real run, which also saves.
    EXPECT_TRUE(FermetureValidee());
    EXPECT_TRUE((*boites_)->Boites.empty());
    ASSERT_TRUE(Executer({[&] { f_->BtnOK->Click(); }}));
    ASSERT_EQ(1u, fournisseur_->Ecrits.size());
    EXPECT_EQ(u"ftp://stocke", fournisseur_->Ecrits[0].UrlDeService);
    EXPECT_FALSE(f_->CertificatAbandonne());
}

// Outside it, an ftp address keeps the dialog open with the invalid address's two texts.
TEST_F(FicheOidc, AdresseDeServiceRefusee) {
    Ouvrir(false);
    f_->EditUrlService->SetText(u"ftp://sp.essai/oidc");
    EXPECT_FALSE(FermetureValidee());
    // The whole lists are compared, so exactly one box is expected: the rule goes in its text and
    // the refusal in its title.
    EXPECT_EQ((std::vector<String>{
                  u"Elle doit impérativement commencer par \"https://\" ou \"http://\""}),
              (*boites_)->Textes());
    EXPECT_EQ((std::vector<String>{u"L'URL saisie n'est pas valide"}), (*boites_)->Titres());
}

// The dialog has help buttons for the direct login and the public address only.
TEST_F(FicheOidc, BoutonsAide) {
    struct Cas {
        TypeTableauContexteAide Fiches;
        bool LoginDirect, UrlPublique;
    };
    // The first row fills only the identity provider's place and the last one also fills the
    // fourth: neither sheet has a button in this dialog, so neither may make one appear.
    const Cas cas[] = {
        {{u"", u"MFicheUrlServeurOidc", u"", u""}, false, false},
        {{u"MFicheLogin", u"MFicheUrlServeurOidc", u"", u""}, true, false},
        {{u"", u"", u"MFichePublique", u"MFicheMetadata"}, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(plateforme::EnUtf8(c.Fiches[CA_LoginDirect] + c.Fiches[CA_UrlPublique]));
        Ouvrir(false, nullptr, c.Fiches);
        EXPECT_EQ(c.LoginDirect, f_->BtnAideLoginDirect->Visible());
        EXPECT_EQ(c.UrlPublique, f_->BtnAideUrlPublique->Visible());
        EXPECT_EQ(0xF128u, static_cast<uint32_t>(f_->BtnAideLoginDirect->InfoChar().FCodeChar));
        // The recorder is shared by all the rows, so the sheets shown for the previous one must be
        // dropped first.
        fiches_->Montrees.clear();
        // Both buttons are clicked even when hidden: one without a sheet must then show nothing at
        // all. The expected names are gathered in the same order as the clicks.
        f_->BtnAideLoginDirect->Click();
        f_->BtnAideUrlPublique->Click();
        std::vector<String> attendues;
        if (c.LoginDirect) attendues.push_back(c.Fiches[CA_LoginDirect]);
        if (c.UrlPublique) attendues.push_back(c.Fiches[CA_UrlPublique]);
        EXPECT_EQ(attendues, fiches_->Montrees);
    }
}

// The refresh button asks the server to update its models without progress display and
// leaves the list as it is.
TEST_F(FicheOidc, MettreAJourLesModeles) {
    Ouvrir(false);
    // The provider already holds a fourth model and a new date when the button is clicked. The
    // list still has 3 entries afterwards, so the click alone does not reread it; a later load
    // would.
    fournisseur_->Modeles.Modeles.push_back(Modele(7, u"Ouest", u"", u""));
    fournisseur_->Modeles.Date = 46002.0;
    f_->btnMettreAJourModeles->Click();
    EXPECT_EQ((std::vector<std::string>{"MettreAJourModelesConfiguration 0"}),
              fournisseur_->Appels);
    EXPECT_EQ(3u, Libelles().size());
}

// A click on the documentation link gives the shown model's address to the desktop's opener,
// as its one argument.
TEST_F(FicheOidc, LienDocumentation) {
    std::vector<std::vector<std::string>> lances;
    // The opener is shared by the whole process and this one refers to a local list, so the former
    // opener has to be put back before the test ends.
    const plateforme::TLanceurBureau ancien = plateforme::DefinirLanceurBureau(
        [&](const std::string&, const std::vector<std::string>& AMots) {
            lances.push_back(AMots);
            return true;
        });
    Ouvrir(false);
    // Cleared after the opening, so that what is counted below comes from the click alone.
    lances.clear();
    ASSERT_TRUE(f_->LabelDocumentation->OnClick);
    f_->LabelDocumentation->OnClick(f_->LabelDocumentation);
    ASSERT_EQ(1u, lances.size());
    EXPECT_EQ("https://doc.nord.ex", lances[0].back());
    plateforme::DefinirLanceurBureau(ancien);
}

// The panels are stacked in their order and fit their content, the form its panels; a new
// width lays them out again.
TEST_F(FicheOidc, Disposition) {
    for (const bool mode : {false, true}) {
        SCOPED_TRACE(mode);
        Ouvrir(mode);
        for (const int32_t largeur : {600, 360}) {
            SCOPED_TRACE(largeur);
            // The same dialog goes from 600 to 360 wide, so the second pass checks a layout made
            // again and not one computed at opening.
            f_->SetClientWidth(largeur);
            std::vector<TWinControl*> panneaux;
            for (TWinControl* p : std::initializer_list<TWinControl*>{
                     f_->PanelEntete, f_->pnlSelectModel, f_->pnlUrlServeurOidc, f_->pnlUrlPublique,
                     f_->pnlUrlDirect})
                if (p->Visible()) panneaux.push_back(p);
            // The public address's panel is hidden in the HTTP server's mode, leaving 4 panels of
            // the 5. Hidden panels are left out because they take no place in the stack.
            ASSERT_EQ(mode ? 4u : 5u, panneaux.size());
            // Each panel must start where the previous one ends, plus its own top margin when it
            // uses margins. For example, after a panel with top 40 and height 50, one with a top
            // margin of 3 starts at 93. Both a gap and an overlap break the equality.
            for (size_t i = 1; i < panneaux.size(); ++i)
                EXPECT_EQ(panneaux[i - 1]->Top() + panneaux[i - 1]->Height() +
                              (panneaux[i]->AlignWithMargins() ? panneaux[i]->Margins()->Top() : 0),
                          panneaux[i]->Top())
                    << plateforme::EnUtf8(panneaux[i]->Name());
            // Nothing a panel shows is cut at its bottom.
            for (TWinControl* p : panneaux)
                for (int32_t i = 0; i < p->ControlCount(); ++i) {
                    TControl* c = p->Controls(i);
                    // Hidden controls are skipped: they take no part in the panel's height and may
                    // lie below its bottom.
                    if (c->Visible()) {
                        EXPECT_LE(c->Top() + c->Height(), p->ClientHeight())
                            << plateforme::EnUtf8(c->Name());
                    }
                }
            // The height must equal the one computed from the content: the check above would also
            // accept a panel that is too tall.
            EXPECT_EQ(CalculerTailleContenu(f_->pnlSelectModel, false).cy,
                      f_->pnlSelectModel->Height());
            EXPECT_LT(f_->pnlSelection->Top(), f_->LabelDescription->Top());
            EXPECT_LT(f_->LabelDescription->Top(), f_->LabelDocumentation->Top());
            EXPECT_EQ(TailleContenuAvecMarges(f_.get(), false).cy, f_->ClientHeight());
            // An inequality is enough here: the last panel may touch the buttons' panel but not
            // run under it.
            EXPECT_LE(panneaux.back()->Top() + panneaux.back()->Height(), f_->PanelBoutons->Top());
        }
    }
}

TEST_F(FicheOidc, Capture) {
    // Sheets are given for the direct login and the public address, so that the pictures include
    // the help buttons.
    const TypeTableauContexteAide fiches{u"MFicheLogin", u"MFicheUrlServeurOidc", u"MFichePub",
                                         u""};
    for (const bool mode : {false, true}) {
        Ouvrir(mode, nullptr, fiches);
        f_->Show();
        essais::CapturerEcran(mode ? "serveur" : "client");
        f_->Hide();
    }
}

// The factory makes the dialog for an OpenID Connect provider only, in the HTTP server's mode
// when the administered application is one, with its subclass's help sheets.
TEST_F(FicheOidc, FabriqueSelonLeGenre) {
    struct Cas {
        TypeGenreApplicationKorva Genre;
        bool Mode;
    };
    // The kind of application is the only thing that changes between the two rows, so the dialog's
    // mode can come from nothing else.
    for (const Cas c : {Cas{GAI_ServeurHttp, true}, Cas{GAI_ServeurDonnees, false}}) {
        SCOPED_TRACE(int(c.Genre));
        const Ref<IInformationApplication> information =
            essais_serveurs::InformationServeur(TypeVersion::Create({3, 0, 4}), c.Genre);
        Ref<TFournisseurFrameConfigOidcVar> fabrique(
            Creer<TFournisseurFrameConfigOidcVar>(fiches_.Get(), information.Get()));
        EXPECT_EQ(PKT_Vellary, fabrique->Produit);
        std::unique_ptr<TKtSkinForm> forme = fabrique->CreerFrameParametres(fournisseur_.Get());
        // The pointer is only borrowed: the form stays owned by forme, which frees it at the end
        // of each turn.
        auto* fiche = dynamic_cast<TFicheParametresClientOidc*>(forme.get());
        ASSERT_TRUE(fiche);
        EXPECT_EQ(c.Mode, fiche->ModeServeurHttp());
        EXPECT_EQ(u"MFicheAuthentificationServeurOidcVY", fiche->FicheAide(CA_LoginDirect));
        EXPECT_EQ(u"MFicheUrlServeurOidc", fiche->FicheAide(CA_UrlServeurIdp));
        EXPECT_EQ(FrameParametresClientDelegation::NomAffichageApplication(information.Get()),
                  fiche->NomApplication());
    }
    // The factory accepts having no information about the application, and then chooses the mode
    // that is not the HTTP server's. With no provider it gives no form instead of raising an
    // error.
    Ref<TFournisseurFrameConfigOidcVar> sansInformation(
        Creer<TFournisseurFrameConfigOidcVar>(nullptr, nullptr));
    std::unique_ptr<TKtSkinForm> forme = sansInformation->CreerFrameParametres(fournisseur_.Get());
    auto* fiche = dynamic_cast<TFicheParametresClientOidc*>(forme.get());
    ASSERT_TRUE(fiche);
    EXPECT_FALSE(fiche->ModeServeurHttp());
    EXPECT_EQ(nullptr, sansInformation->CreerFrameParametres(nullptr));
}

// Made by the HTTP server's factory over the simulated server: the server's mode, the
// product's help sheets, the server's models, a model chosen and saved through the provider.
class FicheOidcServeur : public essais_ecrans::EcranServeurHttp {
protected:
    void SetUp() override {
        // Done before any test body runs, hence before Demarrer connects and the delegations'
        // settings are exchanged with the simulated server.
        ParametresASDelegationAuthentification::DeclarerClassesSerialisables();
    }
    void TearDown() override {
        // The dialog goes before the provider it was made from, and both before the base class
        // disconnects the entity and destroys the bench.
        f_.reset();
        fournisseur_ = nullptr;
        essais_ecrans::EcranServeurHttp::TearDown();
    }
    void Ouvrir() {
        auto* gestion = http.Entite->GetObjet<TGestionASDelegationsAuthentification>();
        ASSERT_TRUE(gestion);
        // The manager is refreshed at each opening and the provider taken again from it, so a
        // second call sees what has changed on the server since the first.
        gestion->Actualiser();
        fournisseur_ = gestion->GetPremierFournisseur(daOidc);
        ASSERT_TRUE(fournisseur_);
        std::unique_ptr<TKtSkinForm> forme = fournisseur_->CreerFrameConfiguration();
        // For a moment both pointers hold the form. If the cast fails, f_ is null, the ASSERT
        // leaves and forme still frees the form; if it succeeds, the release that follows prevents
        // it from being freed twice.
        f_.reset(dynamic_cast<TFicheParametresClientOidc*>(forme.get()));
        ASSERT_TRUE(f_);
        forme.release();
        f_->Initialiser(u"OpenID Connect", nullptr, u"https://h.essai/hp");
    }
    Ref<IFournisseurInformationDelegation> fournisseur_;
    std::unique_ptr<TFicheParametresClientOidc> f_;
};

const char* const kIdOidc = "{7B7B7B7B-2222-4333-8444-555566667777}";

TEST_F(FicheOidcServeur, ParLaFabriqueDuServeurHttp) {
    // The server starts with one delegation and two models, then marks its list as not up to date.
    // The fields are separated by tabs; the empty one in the line of model 3 is its missing
    // documentation address.
    ASSERT_NO_FATAL_FAILURE(Demarrer(
        {std::string("delegation ajouter oidc\t") + kIdOidc + "\tOpenID",
         "modeles ajouter oidc\t9\tNord\tL'ENT du nord\thttps://doc.nord.ex\tnord.ex",
         "modeles ajouter oidc\t3\tAcadémie Sud\tL'ENT du sud\t\tsud.ex", "modeles ajour oidc 0"}));
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    EXPECT_TRUE(f_->ModeServeurHttp());
    EXPECT_FALSE(f_->pnlUrlPublique->Visible());
    EXPECT_TRUE(f_->BtnAideLoginDirect->Visible());
    EXPECT_FALSE(f_->BtnAideUrlPublique->Visible());
    // Not up to date, the server's list is dated 0: nothing to choose.
    EXPECT_TRUE(f_->pnlSelectModel->Visible());
    EXPECT_EQ(0, f_->cbModelesENT->Items()->Count());
    // The click brings the server's list up to date, yet this dialog still offers nothing: its
    // combo box is filled at loading, hence the new dialog opened below.
    f_->btnMettreAJourModeles->Click();
    EXPECT_EQ("0", Etat("modelesmaj"));
    EXPECT_EQ(0, f_->cbModelesENT->Items()->Count());

    // Up to date now: a new dialog shows the models.
    ASSERT_NO_FATAL_FAILURE(Ouvrir());
    ASSERT_EQ(2, f_->cbModelesENT->Items()->Count());
    EXPECT_EQ(u"Académie Sud", f_->cbModelesENT->Items()->Strings(0));
    // Index 1 is "Nord", although the server was given it first, because the list is sorted. The
    // event is raised by hand, as in the other fixture.
    f_->cbModelesENT->SetItemIndex(1);
    f_->cbModelesENT->OnChange(f_->cbModelesENT);
    EXPECT_EQ(u"https://nord.ex/.well-known/openid-configuration", f_->EditUrlWellKnown->Text());
    EXPECT_EQ(u"L'ENT du nord", f_->LabelDescription->Caption());
    bool joue = false;
    // The click has to come from inside the modal loop, since Executer does not return before the
    // dialog closes. Nothing is done until the dialog is visible, and joue limits the gesture to a
    // single click even if further idle turns come before the closing.
    app->OnIdle = [&](TObject*, bool& ADone) {
        if (!f_->Visible() || joue) return;
        joue = true;
        f_->BtnOK->Click();
        ADone = false;
    };
    essais::TGardeBoucle garde;
    EXPECT_TRUE(f_->Executer());
    // The handler refers to local variables of this test, so it is removed as soon as the loop has
    // ended.
    app->OnIdle = nullptr;
    EXPECT_FALSE(garde.Declenchee());
    Ref<IFournisseurInformationOidc> oidc;
    // The manager gives the interface common to all delegations; the OpenID Connect settings are
    // reached by asking the same object for its wider one.
    ASSERT_TRUE(Supports(fournisseur_.Get(), oidc));
    const TypeParametresOidc p = oidc->GetParametres();
    EXPECT_EQ(9u, p.IDModeleConfig);
    // The name and the identity are still those of the delegation added at the start, although the
    // model's discovery address and number have been taken.
    EXPECT_EQ(u"OpenID", p.Nom);
    EXPECT_EQ(StringToGUID(plateforme::DeUtf8(kIdOidc)), p.IdParametres);
    EXPECT_EQ(u"https://nord.ex/.well-known/openid-configuration", p.UrlWellKnown);
    EXPECT_TRUE(banc->Boites.empty());
}

// The product's help sheets of the direct login; the identity provider's sheet always.
TEST(FournisseurFrameConfigOidcVar, FichesAideSelonLeProduit) {
    struct Cas {
        TypeProduitKorvaTessaline Produit;
        const char16_t* LoginDirect;
    };
    // The two Vellary products share one sheet. A product without a sheet gets an empty name,
    // which in the dialog means no help button.
    const Cas cas[] = {
        {PKT_Ormel, u"MFicheAuthentificationServeurOidcOrmel"},
        {PKT_Vellary, u"MFicheAuthentificationServeurOidcVY"},
        {PKT_VellaryPrimaire, u"MFicheAuthentificationServeurOidcVY"},
        {PKT_Zentaro, u""},
        {PKT_Aucun, u""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.Produit));
        Ref<TFournisseurFrameConfigOidcVar> fabrique(
            Creer<TFournisseurFrameConfigOidcVar>(nullptr, nullptr));
        // Set after construction, in place of what the factory chose by itself, so every product
        // can be tried without an application of that product.
        fabrique->Produit = c.Produit;
        const TypeTableauContexteAide fiches = fabrique->GetContextesAide();
        // The whole table is compared: apart from the direct login, the places must be the same
        // for every product, with the last two empty.
        EXPECT_EQ((TypeTableauContexteAide{c.LoginDirect, u"MFicheUrlServeurOidc", u"", u""}),
                  fiches);
    }
}

} // namespace

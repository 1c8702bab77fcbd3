// The CAS users' identification dialog: its captions with the product's name, the three
// panels sharing one place and the rule that shows them, the loading and reading back of the
// settings (";" lists, fields it does not show), the login attribute's edit following its
// radio button, the filters' caption following the profile attribute, and validation.

#include "administration/screens/FicheConfigClientCasVellaryAS.h"

#include "CommunProduits/Affichage/base/KtUtilitairesAffichage.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "tests/administration/screens/EssaisIdentificationUtilisateurs.h"
#include "tests/administration/servers/EssaisServeurAdministre.h"
#include "tests/support/EcransEssai.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace FicheConfigClientCasVellaryAS;

// Builds a fresh value on each call, so a test may alter its copy and still compare with an
// untouched second one. The texts differ from field to field, so two edits bound to each other's
// attribute would show up in the comparisons. It also fills fields that have no edit, such as Nom,
// the auLogin name and the puInconnu filter, to prove that Lire hands them back.
TypeParametresCas Parametres() {
    TypeParametresCas p;
    p.Nom = u"Cas académique";
    p.UrlDeService = u"https://sp.essai/cas";
    p.ParamAuthCas.UrlServeurCas = u"https://cas.essai";
    p.ParamAuthCas.UtiliserAttributLogin = true;
    p.ParamAuthCas.AttributLogin = u"uid";
    p.ParamAuthCas.ActiverEMail = true;
    p.ParamAuthCas.AdresseEMail = u"admin@essai";
    // A reference, not a copy: what is written through r lands in the p that is returned.
    TypePremiereReconnaissance& r = p.PremierReconnaissance;
    r.ModePremiereConnexion = mpcChercherParIdentite;
    r.NomsAttributs[auLogin] = u"login";
    r.NomsAttributs[auCategories] = u"profil";
    r.NomsAttributs[auNom] = u"sn";
    r.NomsAttributs[auPrenom] = u"givenName";
    r.NomsAttributs[auDateNaissance] = u"naissance";
    r.NomsAttributs[auCodePostal] = u"cp";
    r.NomsAttributs[auIdProduit] = u"idvellary";
    // Listed in ascending order because Lire returns sorted values; in another order the round
    // trip in ChargerEtLire would not compare equal.
    r.FiltresCategories[puProfesseurs].Valeurs = {u"National_ens", u"prof"};
    r.FiltresCategories[puEleves].Valeurs = {u"National_elv"};
    // This profile and puPersonnelsTechniques have no edit in the dialog; their values can only
    // come back if Lire starts from the loaded settings.
    r.FiltresCategories[puInconnu].Valeurs = {u"?"};
    r.FiltresCategories[puPersonnelsTechniques].Valeurs = {u"agent"};
    return p;
}

// Gives each test its own dialog, built after a known console is registered. The application, the
// main form and the list of message boxes come from the base class, so its SetUp has to run first
// and its TearDown last.
class FicheConfigClientCas : public essais::IdentificationEssai {
protected:
    void SetUp() override {
        IdentificationEssai::SetUp();
        // Any console already registered under this IID is removed first, so that the dialog can
        // only find the test's own.
        TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
        console_ = essais_serveurs::InformationConsole();
        // Must come before the dialog is created, since the captions take the product's name from
        // this console. console_ keeps its own reference for the length of the test.
        TSingletonDictionnaireExtensions::AjouterExtensions({IInformationApplication::IID},
                                                            console_.Get());
        f_ = Creer<TFicheConfigClientCasAS>(principale_);
    }
    void TearDown() override {
        // The dialog goes first, while its owner principale_ and the registered console still
        // exist. Freeing it also takes it off its owner's component list, so the owner will not
        // free it a second time.
        f_->Free();
        TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
        IdentificationEssai::TearDown();
    }

    Ref<IInformationApplication> console_;
    TFicheConfigClientCasAS* f_ = nullptr;
};

// The captions' %s is the console's product name ("Vellary" for the test's console); the
// fixed texts keep theirs.
TEST_F(FicheConfigClientCas, Creation) {
    // The dialog is given no console when it is created; the same pointer here proves that it
    // looked it up in the extensions dictionary.
    EXPECT_EQ(console_.Get(), f_->InformationApplication());
    EXPECT_EQ(static_cast<TComponent*>(principale_), f_->Owner());
    EXPECT_EQ(u"Identification des utilisateurs", f_->Caption());
    EXPECT_EQ(u"MFicheIdentificationENT", f_->FicheAide());
    EXPECT_EQ(u"Définition de l'identifiant commun à CAS et Vellary",
              f_->GroupBoxAttributLogin->Caption());
    EXPECT_EQ(u"Utiliser l'identifiant utilisateur CAS (Subject)", f_->rbSubject->Caption());
    EXPECT_EQ(u"Utiliser l'attribut CAS :", f_->rbAttributLogin->Caption());
    // Nothing has been loaded yet, so this is the choice that the dialog opens with by default.
    EXPECT_TRUE(f_->rbSubject->Checked());
    EXPECT_EQ(u"Reconnaissance de l'utilisateur dans Vellary à la première connexion",
              f_->GroupBoxPremiereConnexion->Caption());
    // The order is part of the contract: an item's index is the numeric value of its mode, and
    // PanneauxSelonLeMode casts one into the other. Moving a caption without moving the enum value
    // would select the wrong mode.
    const std::vector<String> modes{
        u"Avec l'identité de l'utilisateur", u"Avec l'identifiant VELLARY de l'utilisateur",
        u"Par double authentification", u"Avec l'identifiant CAS déjà renseigné dans Vellary"};
    // Fatal on a mismatch, so that the loop below does not ask the combo for an item it lacks.
    ASSERT_EQ(int32_t(modes.size()), f_->ComboPremiereConnexion->Items()->Count());
    for (size_t i = 0; i < modes.size(); ++i)
        EXPECT_EQ(modes[i], f_->ComboPremiereConnexion->Items()->Strings(int32_t(i)));
    EXPECT_EQ(u"Attributs CAS utilisés", f_->GroupBoxAutresAttributs->Caption());
    struct Libelle {
        TKtLabel* Label;
        const char16_t* Caption;
    };
    const Libelle libelles[] = {
        {f_->lblNomAttributNom, u"Nom :"},
        {f_->lblNomAttributPrenom, u"Prénom :"},
        {f_->lblNomAttributDateNaissance, u"Date de naissance :"},
        {f_->lblNomAttributCodePostal, u"Code Postal :"},
        {f_->lblNomAttributCategories, u"Profil d'utilisateur :"},
        {f_->lblCategorieProfesseurs, u"Enseignants :"},
        {f_->lblCategorieEleves, u"Élèves :"},
        {f_->lblCategorieParents, u"Parents :"},
        {f_->lblCategorieMaitresDeStage, u"Entreprise (Maîtres de stage) :"},
        {f_->lblCategorieInspecteurs, u"Académie (Inspecteurs pédagogiques) :"},
        {f_->lblCategoriePersonnels, u"Vie Scolaire ou Direction (Personnels) :"},
        {f_->lblNomAttributIdProduit, u"Attribut CAS contenant l'identifiant VELLARY :"},
        {f_->lblAccesRefuse,
         u"Ce choix nécessite que les identifiants CAS soient déjà renseignés dans VELLARY."},
    };
    for (const Libelle& l : libelles) {
        EXPECT_EQ(l.Caption, l.Label->Caption());
        // Each caption is shown whole (the last one wraps).
        if (l.Label != f_->lblAccesRefuse) {
            // Measures the caption in the label's own font, so a longer translation or a larger
            // font that no longer fits the label's width fails here. The UTF-8 text in the message
            // tells which label it was.
            EXPECT_LE(TKtRetaillageObjet::LargeurTexteSelonPolice(l.Label->Font(), l.Caption),
                      l.Label->Width())
                << plateforme::EnUtf8(l.Caption);
        }
    }
    // Needs one edit for each entry of KProfilsEdites, in the same order: the loop runs over that
    // list's size and pairs the two by index. A profile added there needs its edit added here.
    const TKtEdit* edits[] = {f_->edCategorieProfesseurs, f_->edCategorieEleves,
                              f_->edCategorieParents,     f_->edCategorieMaitresDeStage,
                              f_->edCategorieInspecteurs, f_->edCategoriePersonnels};
    for (size_t i = 0; i < KProfilsEdites.size(); ++i)
        EXPECT_EQ(edits[i], f_->EditProfil(KProfilsEdites[i]));
    // A profile without an edit gives null, so code that goes through every profile has to test
    // the result before using it.
    EXPECT_EQ(nullptr, f_->EditProfil(puInconnu));
    EXPECT_EQ(nullptr, f_->EditProfil(puPersonnelsTechniques));
    EXPECT_EQ(u"&Valider", f_->btnValider->Caption());
    EXPECT_EQ(u"&Annuler", f_->btnAnnuler->Caption());
    // Cancel makes the Escape key press this button, and its ModalResult then closes the dialog as
    // mrCancel.
    EXPECT_TRUE(f_->btnAnnuler->Cancel());
    EXPECT_EQ(mrCancel, f_->btnAnnuler->ModalResult());
}

// The two other panels take the top of PanelInfoAuth, and the box and the form lose what
// the design gave them below it.
TEST_F(FicheConfigClientCas, PanneauxSuperposes) {
    EXPECT_EQ(f_->PanelInfoAuth->Top(), f_->PanelIdProduit->Top());
    EXPECT_EQ(f_->PanelInfoAuth->Top(), f_->PanelAccesRefuse->Top());
    // Each height is derived from the one before: panel, then box, then buttons, then form. With a
    // panel at 40 that is 200 high, the bottom is 240 and the box 250; a box placed at 100 then
    // ends at 350 and the buttons start at 358.
    const int32_t basInfo = f_->PanelInfoAuth->Top() + f_->PanelInfoAuth->Height();
    EXPECT_EQ(basInfo + 10, f_->GroupBoxPremiereConnexion->Height());
    const int32_t basGroupe =
        f_->GroupBoxPremiereConnexion->Top() + f_->GroupBoxPremiereConnexion->Height();
    EXPECT_EQ(basGroupe + 8, f_->PanelBoutons->Top());
    EXPECT_EQ(f_->PanelBoutons->Top() + f_->PanelBoutons->Height(), f_->ClientHeight());
}

// Checks each mode by both ways in, the combo's change handler and Charger, because the panels
// must agree whichever one set the mode.
TEST_F(FicheConfigClientCas, PanneauxSelonLeMode) {
    struct Cas {
        int32_t Index;
        bool InfoAuth, IdProduit, AccesRefuse;
    };
    // At most one panel shows at a time, which is what lets the three share one place. Mode 2
    // needs no further setting and shows none.
    const Cas cas[] = {
        {0, true, false, false},
        {1, false, true, false},
        {2, false, false, false},
        {3, false, false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Index);
        f_->ComboPremiereConnexion->SetItemIndex(c.Index);
        // Called by hand, so the result does not depend on whether setting the index from code
        // fires the event. The null sender means the handler has to work without looking at it.
        f_->ComboPremiereConnexionChange(nullptr);
        EXPECT_EQ(c.InfoAuth, f_->PanelInfoAuth->Visible());
        EXPECT_EQ(c.IdProduit, f_->PanelIdProduit->Visible());
        EXPECT_EQ(c.AccesRefuse, f_->PanelAccesRefuse->Visible());
        // Loading the mode applies the same rule.
        TypeParametresCas p = Parametres();
        p.PremierReconnaissance.ModePremiereConnexion = TypeModePremiereConnexion(c.Index);
        // Clears the selection left by the first half of the loop; without this, the index check
        // below would pass even if Charger never touched the combo.
        f_->ComboPremiereConnexion->SetItemIndex(-1);
        f_->Charger(p);
        EXPECT_EQ(c.Index, f_->ComboPremiereConnexion->ItemIndex());
        EXPECT_EQ(c.InfoAuth, f_->PanelInfoAuth->Visible());
        EXPECT_EQ(c.IdProduit, f_->PanelIdProduit->Visible());
        EXPECT_EQ(c.AccesRefuse, f_->PanelAccesRefuse->Visible());
    }
    // No mode selected: the panels stay as they are, and the loaded mode is read back.
    f_->ComboPremiereConnexion->SetItemIndex(-1);
    // The last pass loaded mode 3, so its panel is the one that has to stay visible. Index -1
    // matches no mode, and Lire then keeps the loaded mpcRefuserAcces rather than casting -1 into
    // the enum.
    f_->ComboPremiereConnexionChange(nullptr);
    EXPECT_TRUE(f_->PanelAccesRefuse->Visible());
    EXPECT_EQ(mpcRefuserAcces, f_->Lire().PremierReconnaissance.ModePremiereConnexion);
}

// Loads, changes some of the fields, then reads back. Three groups are compared: fields changed
// here, fields shown but left alone, and fields that the dialog never shows.
TEST_F(FicheConfigClientCas, ChargerEtLire) {
    f_->Charger(Parametres());
    EXPECT_TRUE(f_->rbAttributLogin->Checked());
    EXPECT_TRUE(f_->edNomAttributLogin->Enabled());
    EXPECT_EQ(u"uid", f_->edNomAttributLogin->Text());
    EXPECT_EQ(u"sn", f_->edNomAttributNom->Text());
    EXPECT_EQ(u"givenName", f_->edNomAttributPrenom->Text());
    EXPECT_EQ(u"naissance", f_->edNomAttributDateNaissance->Text());
    EXPECT_EQ(u"cp", f_->edNomAttributCodePostal->Text());
    EXPECT_EQ(u"profil", f_->edNomAttributCategories->Text());
    EXPECT_EQ(u"idvellary", f_->edNomAttributIdProduit->Text());
    // Values are joined by a bare ";" with no blank, and a profile without values, like the
    // parents here, gives an empty text.
    EXPECT_EQ(u"National_ens;prof", f_->edCategorieProfesseurs->Text());
    EXPECT_EQ(u"National_elv", f_->edCategorieEleves->Text());
    EXPECT_EQ(u"", f_->edCategorieParents->Text());
    EXPECT_EQ(u"Personnalisation des valeurs de l'attribut CAS \"profil\"",
              f_->GroupBoxFiltres->Caption());

    // Split at ";", this gives "b ", " a", "" and " a". Blanks are trimmed, the empty piece is
    // dropped, the second "a" is merged with the first and the rest is sorted, leaving {a, b}.
    f_->edCategorieParents->SetText(u"b ; a;; a");
    // An emptied edit must read back as an empty list, not as a list holding one empty string.
    f_->edCategorieEleves->SetText(u"");
    f_->edNomAttributNom->SetText(u"nom");
    // An emptied name replaces the loaded "idvellary": empty counts as a value typed by the user,
    // not as a field left untouched.
    f_->edNomAttributIdProduit->SetText(u"");
    // The change handler is not called here, so Lire has to take the mode from the combo itself.
    f_->ComboPremiereConnexion->SetItemIndex(2);
    f_->rbSubject->SetChecked(true);
    const TypeParametresCas r = f_->Lire();
    const TypePremiereReconnaissance& pr = r.PremierReconnaissance;
    EXPECT_EQ((std::vector<String>{u"a", u"b"}), pr.FiltresCategories[puParents].Valeurs);
    EXPECT_TRUE(pr.FiltresCategories[puEleves].Valeurs.empty());
    EXPECT_EQ((std::vector<String>{u"National_ens", u"prof"}),
              pr.FiltresCategories[puProfesseurs].Valeurs);
    EXPECT_EQ(u"nom", pr.NomsAttributs[auNom]);
    EXPECT_EQ(u"", pr.NomsAttributs[auIdProduit]);
    EXPECT_EQ(u"profil", pr.NomsAttributs[auCategories]);
    EXPECT_EQ(mpcDoubleAuth, pr.ModePremiereConnexion);
    EXPECT_FALSE(r.ParamAuthCas.UtiliserAttributLogin);
    // The name survives although the Subject is now used, so going back to the attribute later
    // does not mean typing it again.
    EXPECT_EQ(u"uid", r.ParamAuthCas.AttributLogin);
    // What the dialog does not edit comes back as loaded.
    const TypeParametresCas p = Parametres();
    EXPECT_EQ(u"login", pr.NomsAttributs[auLogin]);
    EXPECT_EQ(std::vector<String>{u"?"}, pr.FiltresCategories[puInconnu].Valeurs);
    EXPECT_EQ(std::vector<String>{u"agent"}, pr.FiltresCategories[puPersonnelsTechniques].Valeurs);
    EXPECT_EQ(p.Nom, r.Nom);
    EXPECT_EQ(p.UrlDeService, r.UrlDeService);
    EXPECT_EQ(p.ParamAuthCas.UrlServeurCas, r.ParamAuthCas.UrlServeurCas);
    EXPECT_TRUE(r.ParamAuthCas.ActiverEMail);
    EXPECT_EQ(p.ParamAuthCas.AdresseEMail, r.ParamAuthCas.AdresseEMail);
    // Parametres does not set this field, so the comparison is between default values.
    EXPECT_EQ(p.ParamAuthCas.ErreursAEnvoyer, r.ParamAuthCas.ErreursAEnvoyer);
}

// The login attribute's edit follows its radio button, its text kept; the filters' caption
// names the profile attribute as it is typed.
TEST_F(FicheConfigClientCas, SuiviDesSaisies) {
    TypeParametresCas p = Parametres();
    // Starts from the other radio button, to show that Charger puts the attribute's name in the
    // edit even when that edit is disabled.
    p.ParamAuthCas.UtiliserAttributLogin = false;
    f_->Charger(p);
    EXPECT_TRUE(f_->rbSubject->Checked());
    EXPECT_FALSE(f_->rbAttributLogin->Checked());
    EXPECT_FALSE(f_->edNomAttributLogin->Enabled());
    EXPECT_EQ(u"uid", f_->edNomAttributLogin->Text());
    // No handler is called by hand in this test: the edit has to follow the change of the radio
    // button itself, and checking one button unchecks the other.
    f_->rbAttributLogin->SetChecked(true);
    EXPECT_TRUE(f_->edNomAttributLogin->Enabled());
    f_->rbSubject->SetChecked(true);
    EXPECT_FALSE(f_->edNomAttributLogin->Enabled());
    EXPECT_EQ(u"uid", f_->Lire().ParamAuthCas.AttributLogin);

    f_->edNomAttributCategories->SetText(u"eduPersonAffiliation");
    EXPECT_EQ(u"Personnalisation des valeurs de l'attribut CAS \"eduPersonAffiliation\"",
              f_->GroupBoxFiltres->Caption());
    // With no attribute name the quotes stay, with nothing between them; the caption does not fall
    // back to the previous name.
    f_->edNomAttributCategories->SetText(u"");
    EXPECT_EQ(u"Personnalisation des valeurs de l'attribut CAS \"\"",
              f_->GroupBoxFiltres->Caption());
}

TEST_F(FicheConfigClientCas, Validation) {
    f_->Charger(Parametres());
    // The click is passed as an action to run while the dialog is shown modally, since the call
    // returns only once the dialog has closed. The same form is then shown again, so closing it
    // must not free it.
    EXPECT_EQ(mrOk, essais::MontrerModale(*app_, *f_, [this] { f_->btnValider->Click(); }));
    EXPECT_EQ(mrCancel, essais::MontrerModale(*app_, *f_, [this] { f_->btnAnnuler->Click(); }));
    // Neither way out may raise a message box, whether a question or a warning.
    EXPECT_TRUE((*boites_)->Boites.empty());
}

TEST_F(FicheConfigClientCas, Capture) {
    f_->Charger(Parametres());
    f_->Show();
    essais::CapturerEcran("identite");
    TypeParametresCas p = Parametres();
    p.PremierReconnaissance.ModePremiereConnexion = mpcChercherParIdProduit;
    p.ParamAuthCas.UtiliserAttributLogin = false;
    // Reloads while the form is on screen, so the second capture also shows the panels being
    // swapped on a visible dialog.
    f_->Charger(p);
    essais::CapturerEcran("idproduit");
    f_->Hide();
}

} // namespace

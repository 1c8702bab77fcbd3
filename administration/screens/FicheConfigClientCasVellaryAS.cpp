#include "administration/screens/FicheConfigClientCasVellaryAS.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtForm.h"
#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/delegations/Type_ParamAuthCas.h"
#include "administration/delegations/UtilitaireAuthentification.h"
#include "administration/screens/BoutonsValidation.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/text/ChainesStd.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/RessourcesFiches.h"

KT_DEFINIR_CLASSE(TFicheConfigClientCasAS, TKtSkinForm)

namespace FicheConfigClientCasVellaryAS {
KT_CHAINE_RESSOURCE(RS_Titre, u"Identification des utilisateurs");
KT_CHAINE_RESSOURCE(RS_GroupBoxFiltres_S, u"Personnalisation des valeurs de l'attribut CAS \"%s\"");

bool PanneauxDuMode(int32_t AIndex, TypePanneauxVisibles& APanneaux) {
    switch (AIndex) {
    case mpcChercherParIdentite:
        APanneaux = {.InfoAuth = true};
        return true;
    case mpcChercherParIdProduit:
        APanneaux = {.IdProduit = true};
        return true;
    case mpcDoubleAuth:
        APanneaux = {};
        return true;
    case mpcRefuserAcces:
        APanneaux = {.AccesRefuse = true};
        return true;
    default:
        return false;
    }
}
} // namespace FicheConfigClientCasVellaryAS

namespace {

using namespace FicheConfigClientCasVellaryAS;
using plateforme::EnfantFiche;

KT_CHAINE_RESSOURCE(RS_GroupBoxAttributLogin, u"Définition de l'identifiant commun à CAS et %s");
KT_CHAINE_RESSOURCE(RS_Subject, u"Utiliser l'identifiant utilisateur CAS (Subject)");
KT_CHAINE_RESSOURCE(RS_AttributLogin, u"Utiliser l'attribut CAS :");
KT_CHAINE_RESSOURCE(RS_GroupBoxPremiereConnexion,
                    u"Reconnaissance de l'utilisateur dans %s à la première connexion");
KT_CHAINE_RESSOURCE(RS_ModeIdentite, u"Avec l'identité de l'utilisateur");
KT_CHAINE_RESSOURCE(RS_ModeIdProduit, u"Avec l'identifiant VELLARY de l'utilisateur");
KT_CHAINE_RESSOURCE(RS_ModeDoubleAuth, u"Par double authentification");
KT_CHAINE_RESSOURCE(RS_ModeAccesRefuse, u"Avec l'identifiant CAS déjà renseigné dans %s");
KT_CHAINE_RESSOURCE(RS_AutresAttributs, u"Attributs CAS utilisés");
KT_CHAINE_RESSOURCE(RS_AttributNom, u"Nom :");
KT_CHAINE_RESSOURCE(RS_AttributPrenom, u"Prénom :");
KT_CHAINE_RESSOURCE(RS_AttributDateNaissance, u"Date de naissance :");
KT_CHAINE_RESSOURCE(RS_AttributCodePostal, u"Code Postal :");
KT_CHAINE_RESSOURCE(RS_AttributCategories, u"Profil d'utilisateur :");
KT_CHAINE_RESSOURCE(RS_AttributIdProduit, u"Attribut CAS contenant l'identifiant VELLARY :");
KT_CHAINE_RESSOURCE(RS_AccesRefuse,
                    u"Ce choix nécessite que les identifiants CAS soient déjà renseignés dans "
                    u"VELLARY.");
KT_CHAINE_RESSOURCE(RS_BoutonValider, u"&Valider");
KT_CHAINE_RESSOURCE(RS_BoutonAnnuler, u"&Annuler");

constexpr int32_t KLargeur = 560;
constexpr int32_t KLargeurGroupe = KLargeur - 16;
constexpr int32_t KLargeurPanneau = KLargeurGroupe - 24;
constexpr int32_t KGaucheSaisie = 230;
constexpr int32_t KHauteurSaisie = 22;
constexpr int32_t KPasLigne = 26;
// In the design the two other panels lie under PanelInfoAuth; they are moved over it at
// creation and the form loses what they took.
constexpr int32_t KHautPanneaux = 52;
constexpr int32_t KHauteurInfoAuth = 2 * 8 + 5 * KPasLigne + 24 + 6 * KPasLigne + 24 + 8;
constexpr int32_t KHauteurIdProduit = 50;
constexpr int32_t KHauteurAccesRefuse = 40;
constexpr int32_t KHautIdProduitDessin = KHautPanneaux + KHauteurInfoAuth + 4;
constexpr int32_t KHautAccesRefuseDessin = KHautIdProduitDessin + KHauteurIdProduit + 4;
constexpr int32_t KHauteurPremiereConnexion = KHautAccesRefuseDessin + KHauteurAccesRefuse + 10;
constexpr int32_t KHautPremiereConnexion = 96;
constexpr int32_t KHauteurBoutons = 41;

// A label and its edit, the label right-aligned in front of the edit.
void Ligne(TFicheConfigClientCasAS& F, TWinControl* AParent, int32_t AHaut, int32_t ALargeur,
           TKtLabel*& ALabel, const Char* ANomLabel, TKtEdit*& AEdit, const Char* ANomEdit) {
    ALabel = EnfantFiche<TKtLabel>(F, AParent, ANomLabel, 8, AHaut + 3, KGaucheSaisie - 14, 16);
    ALabel->SetAutoSize(false);
    ALabel->SetAlignment(taRightJustify);
    AEdit = EnfantFiche<TKtEdit>(F, AParent, ANomEdit, KGaucheSaisie, AHaut,
                                 ALargeur - KGaucheSaisie - 10, KHauteurSaisie);
}

// Its design at 96 dpi.
void RessourceFicheConfigClientCasAS(TFicheConfigClientCasAS& F) {
    OuvrirFiche(F,
                {.BorderStyle = bsDialog,
                 .ClientSize = TSize{KLargeur, KHautPremiereConnexion + KHauteurPremiereConnexion +
                                                   8 + KHauteurBoutons},
                 .DefaultMonitor = dmMainForm,
                 .Position = poMainFormCenter,
                 .PopupMode = pmAuto});
    F.SetColor(clBtnFace);
    F.GroupBoxAttributLogin =
        EnfantFiche<TKtGroupBox>(F, &F, u"GroupBoxAttributLogin", 8, 8, KLargeurGroupe, 80);
    F.rbSubject = EnfantFiche<TKtRadioButton>(F, F.GroupBoxAttributLogin, u"rbSubject", 12, 24,
                                              KLargeurPanneau, 17);
    F.rbSubject->SetChecked(true);
    F.rbAttributLogin = EnfantFiche<TKtRadioButton>(F, F.GroupBoxAttributLogin, u"rbAttributLogin",
                                                    12, 50, 150, 17);
    F.edNomAttributLogin =
        EnfantFiche<TKtEdit>(F, F.GroupBoxAttributLogin, u"edNomAttributLogin", KGaucheSaisie, 47,
                             KLargeurGroupe - KGaucheSaisie - 12, KHauteurSaisie);

    F.GroupBoxPremiereConnexion =
        EnfantFiche<TKtGroupBox>(F, &F, u"GroupBoxPremiereConnexion", 8, KHautPremiereConnexion,
                                 KLargeurGroupe, KHauteurPremiereConnexion);
    TWinControl* const premiere = F.GroupBoxPremiereConnexion;
    F.ComboPremiereConnexion = EnfantFiche<TKtComboBox>(F, premiere, u"ComboPremiereConnexion", 12,
                                                        22, KLargeurPanneau, KHauteurSaisie);
    F.ComboPremiereConnexion->SetStyle(csDropDownList);

    F.PanelInfoAuth = EnfantFiche<TKtSkinPanel>(F, premiere, u"PanelInfoAuth", 12, KHautPanneaux,
                                                KLargeurPanneau, KHauteurInfoAuth);
    F.GroupBoxAutresAttributs =
        EnfantFiche<TKtGroupBox>(F, F.PanelInfoAuth, u"GroupBoxAutresAttributs", 0, 0,
                                 KLargeurPanneau, 24 + 5 * KPasLigne + 6);
    struct Attribut {
        TKtLabel*& Label;
        const Char* NomLabel;
        TKtEdit*& Edit;
        const Char* NomEdit;
    };
    const Attribut attributs[] = {
        {F.lblNomAttributNom, u"lblNomAttributNom", F.edNomAttributNom, u"edNomAttributNom"},
        {F.lblNomAttributPrenom, u"lblNomAttributPrenom", F.edNomAttributPrenom,
         u"edNomAttributPrenom"},
        {F.lblNomAttributDateNaissance, u"lblNomAttributDateNaissance",
         F.edNomAttributDateNaissance, u"edNomAttributDateNaissance"},
        {F.lblNomAttributCodePostal, u"lblNomAttributCodePostal", F.edNomAttributCodePostal,
         u"edNomAttributCodePostal"},
        {F.lblNomAttributCategories, u"lblNomAttributCategories", F.edNomAttributCategories,
         u"edNomAttributCategories"},
    };
    for (size_t i = 0; i < std::size(attributs); ++i)
        Ligne(F, F.GroupBoxAutresAttributs, 20 + int32_t(i) * KPasLigne, KLargeurPanneau,
              attributs[i].Label, attributs[i].NomLabel, attributs[i].Edit, attributs[i].NomEdit);
    const int32_t hautFiltres = F.GroupBoxAutresAttributs->Height() + 8;
    F.GroupBoxFiltres =
        EnfantFiche<TKtGroupBox>(F, F.PanelInfoAuth, u"GroupBoxFiltres", 0, hautFiltres,
                                 KLargeurPanneau, KHauteurInfoAuth - hautFiltres);
    const Attribut profils[] = {
        {F.lblCategorieProfesseurs, u"lblCategorieProfesseurs", F.edCategorieProfesseurs,
         u"edCategorieProfesseurs"},
        {F.lblCategorieEleves, u"lblCategorieEleves", F.edCategorieEleves, u"edCategorieEleves"},
        {F.lblCategorieParents, u"lblCategorieParents", F.edCategorieParents,
         u"edCategorieParents"},
        {F.lblCategorieMaitresDeStage, u"lblCategorieMaitresDeStage", F.edCategorieMaitresDeStage,
         u"edCategorieMaitresDeStage"},
        {F.lblCategorieInspecteurs, u"lblCategorieInspecteurs", F.edCategorieInspecteurs,
         u"edCategorieInspecteurs"},
        {F.lblCategoriePersonnels, u"lblCategoriePersonnels", F.edCategoriePersonnels,
         u"edCategoriePersonnels"},
    };
    for (size_t i = 0; i < std::size(profils); ++i)
        Ligne(F, F.GroupBoxFiltres, 20 + int32_t(i) * KPasLigne, KLargeurPanneau, profils[i].Label,
              profils[i].NomLabel, profils[i].Edit, profils[i].NomEdit);

    F.PanelIdProduit =
        EnfantFiche<TKtSkinPanel>(F, premiere, u"PanelIdProduit", 12, KHautIdProduitDessin,
                                  KLargeurPanneau, KHauteurIdProduit);
    F.lblNomAttributIdProduit = EnfantFiche<TKtLabel>(
        F, F.PanelIdProduit, u"lblNomAttributIdProduit", 0, 4, KLargeurPanneau, 16);
    F.edNomAttributIdProduit = EnfantFiche<TKtEdit>(F, F.PanelIdProduit, u"edNomAttributIdProduit",
                                                    0, 22, KLargeurPanneau, KHauteurSaisie);
    F.PanelAccesRefuse =
        EnfantFiche<TKtSkinPanel>(F, premiere, u"PanelAccesRefuse", 12, KHautAccesRefuseDessin,
                                  KLargeurPanneau, KHauteurAccesRefuse);
    F.lblAccesRefuse = EnfantFiche<TKtLabel>(F, F.PanelAccesRefuse, u"lblAccesRefuse", alClient);
    F.lblAccesRefuse->SetWordWrap(true);

    F.PanelBoutons = EnfantFiche<TKtSkinPanel>(F, &F, u"PanelBoutons", alBottom);
    F.PanelBoutons->SetHeight(KHauteurBoutons);
    F.BtnFicheAide = EnfantFiche<TKtFlatBoutonImage>(F, F.PanelBoutons, u"BtnFicheAide", alLeft);
    F.BtnFicheAide->SetWidth(24);
    F.BtnFicheAide->SetAlignWithMargins(true);
    F.BtnFicheAide->Margins()->SetBounds(8, 8, 0, 8);
    const TypeBoutonsValidation boutons =
        CreerBoutonsValidation(F, F.PanelBoutons, u"btnValider", u"btnAnnuler", 8);
    F.btnValider = boutons.Valider;
    F.btnAnnuler = boutons.Annuler;
}

} // namespace

KT_RESSOURCE_FICHE(TFicheConfigClientCasAS, RessourceFicheConfigClientCasAS)

TFicheConfigClientCasAS::TFicheConfigClientCasAS(TComponent* AOwner)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {
    OnCreate = [this](TObject* S) { FormCreate(S); };
}

TFicheConfigClientCasAS::~TFicheConfigClientCasAS() = default;

void TFicheConfigClientCasAS::FormCreate(TObject*) {
    FInformationApplication = TSingletonDictionnaireExtensions::Get<IInformationApplication>(true);
    const String produit =
        FInformationApplication ? FInformationApplication->GetNomProduit() : String();

    // The three alternative panels share one place; the room the design gave the two others
    // goes.
    const int32_t perte = PanelAccesRefuse->Top() + PanelAccesRefuse->Height() -
                          (PanelInfoAuth->Top() + PanelInfoAuth->Height());
    PanelIdProduit->SetTop(PanelInfoAuth->Top());
    PanelAccesRefuse->SetTop(PanelInfoAuth->Top());
    GroupBoxPremiereConnexion->SetHeight(GroupBoxPremiereConnexion->Height() - perte);
    SetHeight(Height() - perte);

    TKtEdit* const edits[] = {edCategorieProfesseurs, edCategorieEleves,
                              edCategorieParents,     edCategorieMaitresDeStage,
                              edCategorieInspecteurs, edCategoriePersonnels};
    TKtLabel* const labels[] = {lblCategorieProfesseurs, lblCategorieEleves,
                                lblCategorieParents,     lblCategorieMaitresDeStage,
                                lblCategorieInspecteurs, lblCategoriePersonnels};
    for (size_t i = 0; i < KProfilsEdites.size(); ++i) {
        FEditsProfils[i] = edits[i];
        edits[i]->Tag = intptr_t(KProfilsEdites[i]);
        labels[i]->SetCaption(ChainesStd::LibelleAvecDeuxPoints(
            Type_ParamAuthCas::LibelleProfilUtilisateur(KProfilsEdites[i])));
    }

    SetCaption(RS_Titre);
    GroupBoxAttributLogin->SetCaption(Format(RS_GroupBoxAttributLogin, {produit}));
    rbSubject->SetCaption(RS_Subject);
    rbAttributLogin->SetCaption(RS_AttributLogin);
    GroupBoxPremiereConnexion->SetCaption(Format(RS_GroupBoxPremiereConnexion, {produit}));
    GroupBoxAutresAttributs->SetCaption(RS_AutresAttributs);
    lblNomAttributNom->SetCaption(RS_AttributNom);
    lblNomAttributPrenom->SetCaption(RS_AttributPrenom);
    lblNomAttributDateNaissance->SetCaption(RS_AttributDateNaissance);
    lblNomAttributCodePostal->SetCaption(RS_AttributCodePostal);
    lblNomAttributCategories->SetCaption(RS_AttributCategories);
    GroupBoxFiltres->SetCaption(Format(RS_GroupBoxFiltres_S, {String()}));
    lblNomAttributIdProduit->SetCaption(RS_AttributIdProduit);
    lblAccesRefuse->SetCaption(RS_AccesRefuse);
    btnValider->SetCaption(RS_BoutonValider);
    btnAnnuler->SetCaption(RS_BoutonAnnuler);

    TStrings* items = ComboPremiereConnexion->Items();
    items->Add(RS_ModeIdentite);
    items->Add(RS_ModeIdProduit);
    items->Add(RS_ModeDoubleAuth);
    items->Add(Format(RS_ModeAccesRefuse, {produit}));
    SetFicheAide(KFicheAide, BtnFicheAide);

    ComboPremiereConnexion->OnChange = [this](TObject* S) { ComboPremiereConnexionChange(S); };
    btnValider->OnClick = [this](TObject* S) { btnValiderClick(S); };
    for (TKtRadioButton* rb : {rbSubject, rbAttributLogin})
        rb->OnClick = [this](TObject* S) { SurModificationParametre(S); };
    for (TKtEdit* e :
         {edNomAttributLogin, edNomAttributNom, edNomAttributPrenom, edNomAttributDateNaissance,
          edNomAttributCodePostal, edNomAttributCategories, edNomAttributIdProduit})
        e->OnChange = [this](TObject* S) { SurModificationParametre(S); };
    for (TKtEdit* e : FEditsProfils)
        e->OnChange = [this](TObject* S) { SurModificationParametre(S); };
}

void TFicheConfigClientCasAS::Charger(const TypeParametresCas& AParametres) {
    FCharge = false;
    FParametres = AParametres;
    const TypePremiereReconnaissance& reconnaissance = AParametres.PremierReconnaissance;
    ComboPremiereConnexion->SetItemIndex(int32_t(reconnaissance.ModePremiereConnexion));
    ComboPremiereConnexionChange(ComboPremiereConnexion);
    rbAttributLogin->SetChecked(AParametres.ParamAuthCas.UtiliserAttributLogin);
    if (!AParametres.ParamAuthCas.UtiliserAttributLogin) rbSubject->SetChecked(true);
    edNomAttributLogin->SetText(AParametres.ParamAuthCas.AttributLogin);
    const auto& noms = reconnaissance.NomsAttributs;
    edNomAttributNom->SetText(noms[auNom]);
    edNomAttributPrenom->SetText(noms[auPrenom]);
    edNomAttributDateNaissance->SetText(noms[auDateNaissance]);
    edNomAttributCodePostal->SetText(noms[auCodePostal]);
    edNomAttributCategories->SetText(noms[auCategories]);
    edNomAttributIdProduit->SetText(noms[auIdProduit]);
    for (size_t i = 0; i < KProfilsEdites.size(); ++i)
        FEditsProfils[i]->SetText(UtilitaireAuthentification::ValeursEnChaine(
            reconnaissance.FiltresCategories[KProfilsEdites[i]].Valeurs));
    FCharge = true;
    SurModificationParametre(this);
}

TypeParametresCas TFicheConfigClientCasAS::Lire() const {
    TypeParametresCas r = FParametres;
    r.ParamAuthCas.UtiliserAttributLogin = rbAttributLogin->Checked();
    r.ParamAuthCas.AttributLogin = edNomAttributLogin->Text();
    TypePremiereReconnaissance& reconnaissance = r.PremierReconnaissance;
    // With no mode chosen the loaded one stays: the index would name no mode.
    const int32_t mode = ComboPremiereConnexion->ItemIndex();
    if (mode >= mpcChercherParIdentite && mode <= mpcRefuserAcces)
        reconnaissance.ModePremiereConnexion = TypeModePremiereConnexion(mode);
    auto& noms = reconnaissance.NomsAttributs;
    noms[auNom] = edNomAttributNom->Text();
    noms[auPrenom] = edNomAttributPrenom->Text();
    noms[auDateNaissance] = edNomAttributDateNaissance->Text();
    noms[auCodePostal] = edNomAttributCodePostal->Text();
    noms[auCategories] = edNomAttributCategories->Text();
    noms[auIdProduit] = edNomAttributIdProduit->Text();
    for (size_t i = 0; i < KProfilsEdites.size(); ++i)
        reconnaissance.FiltresCategories[KProfilsEdites[i]].Valeurs =
            UtilitaireAuthentification::ChaineEnValeurs(FEditsProfils[i]->Text());
    return r;
}

void TFicheConfigClientCasAS::btnValiderClick(TObject*) {
    SetModalResult(mrOk);
}

void TFicheConfigClientCasAS::ComboPremiereConnexionChange(TObject*) {
    TypePanneauxVisibles panneaux;
    if (!PanneauxDuMode(ComboPremiereConnexion->ItemIndex(), panneaux)) return;
    PanelInfoAuth->SetVisible(panneaux.InfoAuth);
    PanelIdProduit->SetVisible(panneaux.IdProduit);
    PanelAccesRefuse->SetVisible(panneaux.AccesRefuse);
}

void TFicheConfigClientCasAS::SurModificationParametre(TObject*) {
    if (!FCharge) return;
    const TypeParametresCas p = Lire();
    edNomAttributLogin->SetEnabled(p.ParamAuthCas.UtiliserAttributLogin);
    GroupBoxFiltres->SetCaption(
        Format(RS_GroupBoxFiltres_S, {p.PremierReconnaissance.NomsAttributs[auCategories]}));
}

TKtEdit* TFicheConfigClientCasAS::EditProfil(TypeProfilUtilisateur AProfil) const {
    for (size_t i = 0; i < KProfilsEdites.size(); ++i)
        if (KProfilsEdites[i] == AProfil) return FEditsProfils[i];
    return nullptr;
}

IInformationApplication* TFicheConfigClientCasAS::InformationApplication() const {
    return FInformationApplication.Get();
}

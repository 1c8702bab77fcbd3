#include "administration/screens/FicheAS_ParametresClientOidc.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/screens/ListeModelesENT.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Format.h"
#include "platform/system/Processus.h"
#include "platform/vcl/RessourcesFiches.h"

KT_DEFINIR_CLASSE(TFicheParametresClientOidc, TFrameParametresClientDelegation)

namespace {

using plateforme::EnfantFiche;

KT_CHAINE_RESSOURCE(RS_NomDelegation, u"Nom de la délégation");
KT_CHAINE_RESSOURCE(RS_SelectModel, u"Mon fournisseur d'identité :");
KT_CHAINE_RESSOURCE(RS_ChoisirModele, u"Choisissez votre fournisseur d'identité");
KT_CHAINE_RESSOURCE(RS_MettreAJourModeles, u"Actualiser la liste des modèles disponibles");
KT_CHAINE_RESSOURCE(RS_Documentation,
                    u"Voir la documentation fournie par le fournisseur d'identité");
KT_CHAINE_RESSOURCE(RS_UrlWellKnown, u"Url du serveur OpenID Connect");
KT_CHAINE_RESSOURCE(RS_PasDeReponse, u"Uniquement lorsque le serveur OpenID Connect ne répond pas");
KT_CHAINE_RESSOURCE(RS_UrlPublique, u"URL de %0:s pour le serveur OpenID Connect :");

constexpr int32_t KHauteurLigne = 24;
constexpr int32_t KEcartPanneaux = 6;
constexpr int32_t KHauteurSaisie = 22;
constexpr int32_t KLargeurNom = 436;

void RessourceFicheParametresClientOidc(TFicheParametresClientOidc& F) {
    F.SetBorderStyle(bsSizeable);
    F.SetClientWidth(600);

    F.PanelEntete = EnfantFiche<TKtSkinPanel>(F, &F, u"PanelEntete", alTop);
    F.CreerSaisieNomDelegation(F.PanelEntete);
    F.EditNomDelegation->Constraints()->SetMaxWidth(KLargeurNom);

    F.pnlSelectModel = EnfantFiche<TKtSkinPanel>(F, &F, u"pnlSelectModel", alTop);
    F.pnlSelection = EnfantFiche<TKtSkinPanel>(F, F.pnlSelectModel, u"pnlSelection", alTop);
    F.pnlSelection->SetHeight(KHauteurLigne + 4);
    F.LabelSelectModel = EnfantFiche<TKtLabel>(F, F.pnlSelection, u"LabelSelectModel", alLeft);
    F.LabelSelectModel->SetLayout(tlCenter);
    F.LabelSelectModel->SetAlignWithMargins(true);
    F.LabelSelectModel->Margins()->SetBounds(0, 0, 6, 0);
    F.btnMettreAJourModeles =
        EnfantFiche<TKtFlatBoutonImage>(F, F.pnlSelection, u"btnMettreAJourModeles", alRight);
    F.btnMettreAJourModeles->SetWidth(KHauteurLigne);
    F.cbModelesENT = EnfantFiche<TKtComboBox>(F, F.pnlSelection, u"cbModelesENT", alClient);
    F.cbModelesENT->SetStyle(csDropDownList);
    F.cbModelesENT->SetAlignWithMargins(true);
    F.cbModelesENT->Margins()->SetBounds(0, 2, 4, 2);
    F.LabelDescription = EnfantFiche<TKtLabel>(F, F.pnlSelectModel, u"LabelDescription", alTop);
    F.LabelDescription->SetWordWrap(true);
    F.LabelDescription->SetAutoSize(true);
    F.LabelDocumentation = EnfantFiche<TKtLabel>(F, F.pnlSelectModel, u"LabelDocumentation", alTop);
    F.LabelDocumentation->SetLblStyle(lHyperText);

    F.pnlUrlServeurOidc = EnfantFiche<TKtSkinPanel>(F, &F, u"pnlUrlServeurOidc", alTop);
    F.lblTitreUrlWellKnown =
        EnfantFiche<TKtLabel>(F, F.pnlUrlServeurOidc, u"lblTitreUrlWellKnown", alTop);
    F.lblTitreUrlWellKnown->SetHeight(KHauteurLigne);
    F.lblTitreUrlWellKnown->SetLayout(tlCenter);
    F.EditUrlWellKnown = EnfantFiche<TKtEdit>(F, F.pnlUrlServeurOidc, u"EditUrlWellKnown", alTop);
    F.EditUrlWellKnown->SetHeight(KHauteurSaisie);
    F.EditUrlWellKnown->SetReadOnly(true);
    TControl* const wellKnown[] = {F.lblTitreUrlWellKnown, F.EditUrlWellKnown};
    OrdonnerControlesAlignes(wellKnown);

    F.pnlUrlPublique = EnfantFiche<TKtSkinPanel>(F, &F, u"pnlUrlPublique", alTop);
    auto* ligne = EnfantFiche<TKtSkinPanel>(F, F.pnlUrlPublique, u"pnlTitreUrlPublique", alTop);
    ligne->SetHeight(KHauteurLigne);
    F.BtnAideUrlPublique =
        EnfantFiche<TKtFlatBoutonImage>(F, ligne, u"BtnAideUrlPublique", alRight);
    F.BtnAideUrlPublique->SetWidth(KHauteurLigne);
    F.lblTitrelUrlPublique = EnfantFiche<TKtLabel>(F, ligne, u"lblTitrelUrlPublique", alClient);
    F.lblTitrelUrlPublique->SetLayout(tlCenter);
    F.LabelUrlService = F.lblTitrelUrlPublique;
    F.EditUrlService = EnfantFiche<TKtEdit>(F, F.pnlUrlPublique, u"EditUrlService", alTop);
    F.EditUrlService->SetHeight(KHauteurSaisie);
    TControl* const publique[] = {ligne, F.EditUrlService};
    OrdonnerControlesAlignes(publique);

    F.pnlUrlDirect = EnfantFiche<TKtSkinPanel>(F, &F, u"pnlUrlDirect", alTop);
    for (TKtSkinPanel* p :
         {F.pnlSelectModel, F.pnlUrlServeurOidc, F.pnlUrlPublique, F.pnlUrlDirect}) {
        p->SetAlignWithMargins(true);
        p->Margins()->SetBounds(0, KEcartPanneaux, 0, 0);
    }
    F.CreerBlocLoginDirect(F.pnlUrlDirect, u"EditUrlLoginDirect");
}

} // namespace

KT_RESSOURCE_FICHE(TFicheParametresClientOidc, RessourceFicheParametresClientOidc)

TFicheParametresClientOidc::TFicheParametresClientOidc(IFournisseurInformationOidc* AFournisseur,
                                                       IMonsieurFiche* AMonsieurFiche,
                                                       const TypeTableauContexteAide& AFichesAide,
                                                       bool AModeServeurHttp,
                                                       IInformationApplication* AInformation)
    : TFrameParametresClientDelegation(daOidc, AFournisseur, AMonsieurFiche, AModeServeurHttp,
                                       AFichesAide),
      FFournisseurOidc(AFournisseur) {
    SetNomApplication(FrameParametresClientDelegation::NomAffichageApplication(AInformation));
}

TFicheParametresClientOidc::~TFicheParametresClientOidc() = default;

void TFicheParametresClientOidc::DoCreate() {
    TFrameParametresClientDelegation::DoCreate();
    LabelNomDelegation->SetCaption(RS_NomDelegation);
    LabelSelectModel->SetCaption(RS_SelectModel);
    cbModelesENT->SetDefaultText(RS_ChoisirModele);
    cbModelesENT->OnChange = [this](TObject*) { ChoisirModele(); };
    ListeModelesENT::AfficherImageActualiser(*btnMettreAJourModeles);
    btnMettreAJourModeles->SetHint(RS_MettreAJourModeles);
    btnMettreAJourModeles->SetShowHint(true);
    btnMettreAJourModeles->OnClick = [this](TObject*) {
        if (FFournisseurOidc) FFournisseurOidc->MettreAJourModelesConfiguration(false);
    };
    LabelDescription->SetCaption(String());
    LabelDescription->SetVisible(false);
    LabelDocumentation->SetCaption(RS_Documentation);
    LabelDocumentation->SetVisible(false);
    LabelDocumentation->OnClick = [this](TObject*) {
        // The address comes from the server's models: no other scheme than http(s).
        plateforme::OuvrirPageWeb(LabelDocumentation->Hint());
    };
    lblTitreUrlWellKnown->SetCaption(RS_UrlWellKnown);
    rbPasDeReponse->SetCaption(RS_PasDeReponse);
    lblTitrelUrlPublique->SetCaption(Format(RS_UrlPublique, {NomApplication()}));
    chkLoginDirect->SetCaption(FrameParametresClientDelegation::CaptionLoginDirect(
        daOidc, ModeServeurHttp(), NomApplication()));
    rbToutLeTemps->SetVisible(!ModeServeurHttp());
    rbPasDeReponse->SetVisible(!ModeServeurHttp());
    EditUrlLoginDirect->SetVisible(ModeServeurHttp());
    EditUrlLoginDirect->SetReadOnly(true);
    pnlUrlPublique->SetVisible(!ModeServeurHttp());
    pnlSelectModel->SetVisible(false);
}

void TFicheParametresClientOidc::Initialiser(const String& ATitre,
                                             const Ref<ICertificat>& ACertificat,
                                             const String& AUrlPublique) {
    if (FFournisseurOidc) FModeles = FFournisseurOidc->GetInfosModelesConfiguration();
    RemplirModeles();
    // The name, the settings (LireParametres) and the direct-login block, as every window.
    TFrameParametresClientDelegation::Initialiser(ATitre, ACertificat, AUrlPublique);
    ChargerParametres(FParametres);
    SelectionnerModele(FParametres.IDModeleConfig);
    AfficherModele(FParametres.IDModeleConfig);
    Actualiser();
}

void TFicheParametresClientOidc::RemplirModeles() {
    // A list dated 0 was never fetched: it is not put in.
    if (FModeles.Date.Valeur == FDateModeles.Valeur) return;
    FDateModeles = FModeles.Date;
    FUrlDocumentation.clear();
    cbModelesENT->Clear();
    ListeModelesENT::Remplir(*cbModelesENT, FModeles);
}

TypeParametresCommunsDelegation TFicheParametresClientOidc::LireParametres() {
    FParametres = FFournisseurOidc ? FFournisseurOidc->GetParametres() : TypeParametresOidc{};
    TypeParametresCommunsDelegation p;
    p.LoginDirect = FParametres.LoginDirect;
    p.DirectToutLeTemps = FParametres.DirectToutLeTemps;
    p.DirectPasDeReponse = FParametres.DirectPasDeReponse;
    p.UrlDeService = FParametres.UrlDeService;
    return p;
}

void TFicheParametresClientOidc::ChargerParametres(const TypeParametresOidc& AParametres) {
    FParametres = AParametres;
    TypeParametresCommunsDelegation p;
    p.LoginDirect = AParametres.LoginDirect;
    p.DirectToutLeTemps = AParametres.DirectToutLeTemps;
    p.DirectPasDeReponse = AParametres.DirectPasDeReponse;
    p.UrlDeService = AParametres.UrlDeService;
    RechargerParametres(p);
    EditUrlWellKnown->SetText(AParametres.UrlWellKnown);
    // The edit is hidden and empty in the HTTP server's mode, so the closing check passes.
    EditUrlService->SetReadOnly(false);
    if (ModeServeurHttp()) EditUrlService->SetText(String());
}

String TFicheParametresClientOidc::UrlServiceCalculee(const String&) {
    return String();
}

void TFicheParametresClientOidc::SelectionnerModele(uint32_t AId) {
    ListeModelesENT::Selectionner(*cbModelesENT, AId);
}

uint32_t TFicheParametresClientOidc::ModeleSelectionne() {
    return ListeModelesENT::Choisi(*cbModelesENT);
}

void TFicheParametresClientOidc::AfficherModele(uint32_t AId) {
    FUrlDocumentation =
        ListeModelesENT::AfficherModele(FModeles, AId, *LabelDescription, *LabelDocumentation);
}

void TFicheParametresClientOidc::ChoisirModele() {
    const uint32_t courant = FModeles.Modeles.empty() ? 0 : FParametres.IDModeleConfig;
    const uint32_t choisi = ModeleSelectionne();
    if (choisi != 0 && choisi == courant) {
        SelectionnerModele(courant);
    } else if (choisi != 0 && FFournisseurOidc) {
        // The model's values replace what was filled in, without question; the delegation
        // keeps its identity and name.
        TypeParametresOidc p = FFournisseurOidc->GetModeleConfigurationOidc(choisi);
        p.IdParametres = FParametres.IdParametres;
        p.Nom = FParametres.Nom;
        ChargerParametres(p);
        AfficherModele(choisi);
    }
    Actualiser();
}

void TFicheParametresClientOidc::Actualiser() {
    pnlSelectModel->SetVisible(!FModeles.Modeles.empty());
    ActiverOptionsLoginDirect();
    AjusterDisposition();
}

std::vector<TWinControl*> TFicheParametresClientOidc::PanneauxAjustables() {
    std::vector<TWinControl*> r = TFrameParametresClientDelegation::PanneauxAjustables();
    for (TWinControl* p : {PanelEntete, pnlUrlServeurOidc, pnlUrlPublique, pnlUrlDirect})
        r.push_back(p);
    return r;
}

void TFicheParametresClientOidc::AjusterDisposition() {
    if (FDispositionEnCours || !pnlSelectModel) return;
    FDispositionEnCours = true;
    TControl* const modele[] = {pnlSelection, LabelDescription, LabelDocumentation};
    OrdonnerControlesAlignes(modele);
    pnlSelectModel->SetHeight(CalculerTailleContenu(pnlSelectModel, false).cy);
    TControl* const panneaux[] = {PanelEntete, pnlSelectModel, pnlUrlServeurOidc, pnlUrlPublique,
                                  pnlUrlDirect};
    OrdonnerControlesAlignes(panneaux);
    TFrameParametresClientDelegation::AjusterDisposition();
    FDispositionEnCours = false;
}

void TFicheParametresClientOidc::Resize() {
    TFrameParametresClientDelegation::Resize();
    AjusterDisposition();
}

void TFicheParametresClientOidc::EcrireParametres(const TypeParametresCommunsDelegation&) {}

bool TFicheParametresClientOidc::Executer() {
    if (ShowModal() != mrOk) return false;
    const TypeParametresCommunsDelegation saisis = ParametresSaisis();
    TypeParametresOidc p = FParametres;
    p.LoginDirect = saisis.LoginDirect;
    p.DirectToutLeTemps = saisis.DirectToutLeTemps;
    p.DirectPasDeReponse = saisis.DirectPasDeReponse;
    p.Nom = EditNomDelegation->Text();
    p.UrlDeService = saisis.UrlDeService;
    if (FFournisseurOidc) FFournisseurOidc->SetParametres(p);
    return true;
}

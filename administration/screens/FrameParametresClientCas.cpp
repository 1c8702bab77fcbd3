/*
 * Builds and runs the screen on which a CAS delegation is set up: the choice of a model, the CAS
 * server's addresses, the direct login and the full addresses computed from them. FParametres
 * holds the record last loaded; ParametresControles copies it and overlays what the controls show,
 * and that copy feeds the links, the comparison with the model and the write to the provider.
 * FCharge silences the change handling while the controls are filled. AjusterDisposition has to
 * follow changes of visibility or text, since it measures what is shown.
 */
#include "administration/screens/FrameParametresClientCas.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtForm.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtComboBox.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/screens/FicheConfigClientCasVellaryAS.h"
#include "administration/screens/ListeModelesENT.h"
#include "application/I_MessageSimple.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Format.h"
#include "platform/system/Processus.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/RessourcesFiches.h"

#include <algorithm>
#include <cstdint>
#include <memory>

KT_DEFINIR_CLASSE(TFrameParametresClientCas, TFrameParametresClientDelegation)

namespace FrameParametresClientCas {
KT_CHAINE_RESSOURCE(RS_NomDelegation, u"Nom de la délégation :");
KT_CHAINE_RESSOURCE(RS_Parametres, u"Paramètres");
KT_CHAINE_RESSOURCE(RS_PasDeReponseCas, u"Uniquement lorsque le serveur CAS ne répond pas");
KT_CHAINE_RESSOURCE(RS_ConfigurationManuelle, u"Configuration manuelle");
KT_CHAINE_RESSOURCE(RS_CAS_OU, u"ou");
KT_CHAINE_RESSOURCE(RS_MessageConfimationChangementModele_S,
                    u"Le choix d'une nouvelle configuration va supprimer les paramètres "
                    u"renseignés. \r\nConfirmez-vous l'application de la configuration \"%s\"");
// %s takes the accepted ending in quotes, or the three validation endings joined by RS_CAS_OU.
KT_CHAINE_RESSOURCE(RS_UrlCommencerEtTerminerPar_S,
                    u"Elle doit impérativement : \r\n - commencer par \"https://\" ou "
                    u"\"http://\"\r\n - se terminer par %s");
} // namespace FrameParametresClientCas

namespace {

using namespace FrameParametresClientCas;
using plateforme::EnfantFiche;

// An edit of 22 with margins of 2 above and below needs 26, which is the KHauteurLigne + 2 that
// LigneGrille gives its line.
constexpr int32_t KHauteurLigne = 24;
constexpr int32_t KHauteurSaisie = 22;
constexpr int32_t KLargeurLibelle = 160;
// The group box's frame under its client area.
constexpr int32_t KCadreGroupe = 2;
// The message facade's answer Yes.
constexpr int32_t KReponseOui = 6;
// The light red behind the double-authentication notice.
constexpr TColor KCouleurDoubleAuthentification = static_cast<TColor>(0xE6E6FF);

// Expects text already in capitals: "http:" in small letters would not match. VerifierUrlCas
// converts it first.
bool CommenceParSchemaHttp(const String& AMajuscules) {
    return AMajuscules.starts_with(u"HTTP:") || AMajuscules.starts_with(u"HTTPS:");
}

String EntreGuillemets(const String& ATexte) {
    return u"\"" + ATexte + u"\"";
}

TKtSkinPanel* Panneau(TFrameParametresClientCas& F, TWinControl* AParent, const Char* ANom) {
    return EnfantFiche<TKtSkinPanel>(F, AParent, ANom, alTop);
}

TKtEdit* Saisie(TFrameParametresClientCas& F, TWinControl* AParent, const Char* ANom,
                TAlign AAlign) {
    auto* e = EnfantFiche<TKtEdit>(F, AParent, ANom, AAlign);
    e->SetHeight(KHauteurSaisie);
    return e;
}

// One line of a grid: its label on the left, its edit filling the rest.
TKtSkinPanel* LigneGrille(TFrameParametresClientCas& F, TWinControl* AGrille, const Char* APanneau,
                          const Char* ANomLabel, TKtLabel*& ALabel, const Char* ANomEdit,
                          TKtEdit*& AEdit) {
    auto* ligne = Panneau(F, AGrille, APanneau);
    ligne->SetHeight(KHauteurLigne + 2);
    ALabel = EnfantFiche<TKtLabel>(F, ligne, ANomLabel, alLeft);
    // A fixed width instead of the caption's own keeps the edits of a grid in one column.
    ALabel->SetAutoSize(false);
    ALabel->SetWidth(KLargeurLibelle);
    ALabel->SetLayout(tlCenter);
    AEdit = Saisie(F, ligne, ANomEdit, alClient);
    AEdit->SetAlignWithMargins(true);
    AEdit->Margins()->SetBounds(0, 2, 0, 2);
    return ligne;
}

// Makes the controls in code and stores them in the frame's fields, under the names the fields
// have. The work goes from outside to inside: a parent exists before its children, and
// OrdonnerControlesAlignes then fixes the order of siblings.
void RessourceFrameParametresClientCas(TFrameParametresClientCas& F) {
    F.SetClientWidth(720);
    // The header: the name and the identification's button.
    F.PanelEntete = Panneau(F, &F, u"PanelEntete");
    F.LabelNomDelegation = EnfantFiche<TKtLabel>(F, F.PanelEntete, u"LabelNomDelegation", alTop);
    auto* ligneNom = Panneau(F, F.PanelEntete, u"PanelLigneNom");
    ligneNom->SetHeight(KHauteurLigne + 4);
    F.btnParametresIdentification =
        EnfantFiche<TKtButton>(F, ligneNom, u"btnParametresIdentification", alRight);
    F.btnParametresIdentification->SetWidth(100);
    F.btnParametresIdentification->SetAlignWithMargins(true);
    F.btnParametresIdentification->Margins()->SetBounds(8, 1, 0, 1);
    F.EditNomDelegation = Saisie(F, ligneNom, u"EditNomDelegation", alClient);
    F.EditNomDelegation->SetAlignWithMargins(true);
    F.EditNomDelegation->Margins()->SetBounds(0, 2, 0, 2);
    {
        TControl* const ordre[] = {F.LabelNomDelegation, ligneNom};
        OrdonnerControlesAlignes(ordre);
    }

    // The model selector.
    F.pnlSelectModel = Panneau(F, &F, u"pnlSelectModel");
    F.pnlSelection = Panneau(F, F.pnlSelectModel, u"pnlSelection");
    F.pnlSelection->SetHeight(KHauteurLigne + 6);
    F.LabelSelectModel = EnfantFiche<TKtLabel>(F, F.pnlSelection, u"LabelSelectModel", alLeft);
    F.LabelSelectModel->SetAutoSize(false);
    F.LabelSelectModel->SetWidth(80);
    F.LabelSelectModel->SetLayout(tlCenter);
    F.btnMettreAJourModeles =
        EnfantFiche<TKtFlatBoutonImage>(F, F.pnlSelection, u"btnMettreAJourModeles", alRight);
    F.btnMettreAJourModeles->SetWidth(KHauteurLigne + 4);
    F.cbModelesENT = EnfantFiche<TKtComboBox>(F, F.pnlSelection, u"cbModelesENT", alClient);
    F.cbModelesENT->SetStyle(csDropDownList);
    F.cbModelesENT->SetAlignWithMargins(true);
    F.cbModelesENT->Margins()->SetBounds(0, 3, 4, 3);
    F.LabelDescription = EnfantFiche<TKtLabel>(F, F.pnlSelectModel, u"LabelDescription", alTop);
    F.LabelDescription->SetWordWrap(true);
    F.LabelDocumentation = EnfantFiche<TKtLabel>(F, F.pnlSelectModel, u"LabelDocumentation", alTop);
    F.LabelDocumentation->SetLblStyle(lHyperText);
    F.LabelDoubleAuthentification =
        EnfantFiche<TKtLabel>(F, F.pnlSelectModel, u"LabelDoubleAuthentification", alTop);
    F.LabelDoubleAuthentification->SetWordWrap(true);
    for (TKtLabel* l : {F.LabelDescription, F.LabelDocumentation, F.LabelDoubleAuthentification}) {
        l->SetAlignWithMargins(true);
        l->Margins()->SetBounds(0, 2, 0, 2);
    }

    // The CAS server's addresses.
    F.grpURLCas = EnfantFiche<TKtGroupBox>(F, &F, u"grpURLCas", alTop);
    F.grpURLCas->SetAlignWithMargins(true);
    F.grpURLCas->Margins()->SetBounds(0, 4, 0, 4);
    F.grpURLCas->Padding()->SetBounds(8, 4, 8, 6);
    F.pnlAlertParametresPersonalise = Panneau(F, F.grpURLCas, u"pnlAlertParametresPersonalise");
    F.LabelAlertParametres =
        EnfantFiche<TKtLabel>(F, F.pnlAlertParametresPersonalise, u"LabelAlertParametres", alTop);
    F.LabelAlertParametres->SetWordWrap(true);
    F.LabelAlertParametres->SetLblStyle(lWarning);
    auto* ligneAlerte = Panneau(F, F.pnlAlertParametresPersonalise, u"PanelBoutonAppliquerModele");
    ligneAlerte->SetHeight(KHauteurLigne + 6);
    F.btnAppliquerModele = EnfantFiche<TKtButton>(F, ligneAlerte, u"btnAppliquerModele", alLeft);
    F.btnAppliquerModele->SetWidth(300);
    F.btnAppliquerModele->SetAlignWithMargins(true);
    F.btnAppliquerModele->Margins()->SetBounds(0, 3, 0, 3);
    {
        TControl* const ordre[] = {F.LabelAlertParametres, ligneAlerte};
        OrdonnerControlesAlignes(ordre);
    }
    F.pnlRadioConfig = Panneau(F, F.grpURLCas, u"pnlRadioConfig");
    F.pnlRadioConfig->SetHeight(KHauteurLigne + 2);
    F.rbConfigStd = EnfantFiche<TKtRadioButton>(F, F.pnlRadioConfig, u"rbConfigStd", alLeft);
    F.rbConfigStd->SetWidth(220);
    F.rbConfigPerso = EnfantFiche<TKtRadioButton>(F, F.pnlRadioConfig, u"rbConfigPerso", alClient);
    {
        TControl* const ordre[] = {F.rbConfigStd, F.rbConfigPerso};
        OrdonnerControlesAlignes(ordre);
    }
    F.GridConfigPerso = Panneau(F, F.grpURLCas, u"GridConfigPerso");
    TControl* const perso[] = {
        LigneGrille(F, F.GridConfigPerso, u"PanelUrlLoginCas", u"LabelUrlLoginCas",
                    F.LabelUrlLoginCas, u"EditUrlLoginCas", F.EditUrlLoginCas),
        LigneGrille(F, F.GridConfigPerso, u"PanelUrlLoginCasComplet", u"LabelUrlLoginCasComplet",
                    F.LabelUrlLoginCasComplet, u"EditUrlLoginCasComplet", F.EditUrlLoginCasComplet),
        LigneGrille(F, F.GridConfigPerso, u"PanelUrlValidationCas", u"LabelUrlValidationCas",
                    F.LabelUrlValidationCas, u"EditUrlValidationCas", F.EditUrlValidationCas),
        LigneGrille(F, F.GridConfigPerso, u"PanelUrlValidationCasComplet",
                    u"LabelUrlValidationCasComplet", F.LabelUrlValidationCasComplet,
                    u"EditUrlValidationCasComplet", F.EditUrlValidationCasComplet)};
    OrdonnerControlesAlignes(perso);
    F.EditUrlServeurCas = Saisie(F, F.grpURLCas, u"EditUrlServeurCas", alTop);
    F.EditUrlServeurCas->SetAlignWithMargins(true);
    F.EditUrlServeurCas->Margins()->SetBounds(0, 2, 0, 4);
    F.GridConfigStd = Panneau(F, F.grpURLCas, u"GridConfigStd");
    TControl* const standard[] = {LigneGrille(F, F.GridConfigStd, u"PanelUrlAuthServeurCas",
                                              u"LabelUrlAuthServeurCas", F.LabelUrlAuthServeurCas,
                                              u"EditUrlAuthServeurCas", F.EditUrlAuthServeurCas),
                                  LigneGrille(F, F.GridConfigStd, u"PanelUrlValidServeurCas",
                                              u"LabelUrlValidServeurCas", F.LabelUrlValidServeurCas,
                                              u"EditUrlValidServeurCas", F.EditUrlValidServeurCas)};
    OrdonnerControlesAlignes(standard);
    // Results of AfficherLiensComplets, not input: ParametresControles does not read these four
    // edits back.
    for (TKtEdit* e : {F.EditUrlAuthServeurCas, F.EditUrlValidServeurCas, F.EditUrlLoginCasComplet,
                       F.EditUrlValidationCasComplet})
        e->SetReadOnly(true);
    F.LabelAvertissementHttp =
        EnfantFiche<TKtLabel>(F, F.grpURLCas, u"LabelAvertissementHttp", alTop);
    F.LabelAvertissementHttp->SetWordWrap(true);
    F.LabelAvertissementHttp->SetLblStyle(lWarning);
    F.LabelAvertissementHttp->SetVisible(false);

    // The address to give the workspace, the direct login, the rest.
    F.pnlUrlPublique = Panneau(F, &F, u"pnlUrlPublique");
    F.CreerSaisieUrlService(F.pnlUrlPublique);
    F.pnlUrlDirect = Panneau(F, &F, u"pnlUrlDirect");
    F.CreerBlocLoginDirect(F.pnlUrlDirect, u"EditUrlLoginDirect");
    F.pnlAutre = Panneau(F, &F, u"pnlAutre");
    F.chkDebug = EnfantFiche<TKtCheckBox>(F, F.pnlAutre, u"chkDebug", alTop);
    F.chkDebug->SetVisible(false);
    F.chkDebug->SetEnabled(false);
}

} // namespace

KT_RESSOURCE_FICHE(TFrameParametresClientCas, RessourceFrameParametresClientCas)

namespace FrameParametresClientCas {

// Decides on the text alone, without touching a control, and returns three things: whether the
// entry is accepted, the message for a refusal and the text to put in place of an empty entry. The
// comparison runs on capitals, so "/Login" and "/login" are equal. An empty entry is accepted for
// the three fields.
TypeVerificationUrlCas VerifierUrlCas(TypeSaisieUrlCas ASaisie, const String& ATexte) {
    TypeVerificationUrlCas r;
    const String majuscules = plateforme::MajusculesAscii(ATexte);
    const bool schema = CommenceParSchemaHttp(majuscules);
    switch (ASaisie) {
    case suServeurCas:
        r.Acceptee = ATexte.empty() || schema;
        if (!r.Acceptee) r.Message = FrameParametresClientDelegation::RS_UrlCommencerParHttp;
        break;
    case suLoginCas:
        // Empty is accepted and replaced by the default. "/login" passes alone, but "/cas/login"
        // is refused: it is neither exactly that ending nor an address with a scheme.
        if (ATexte.empty()) r.Remplacement = KLoginParDefaut;
        r.Acceptee =
            ATexte.empty() || majuscules == u"/LOGIN" || (schema && majuscules.ends_with(u"LOGIN"));
        if (!r.Acceptee)
            r.Message = Format(RS_UrlCommencerEtTerminerPar_S, {EntreGuillemets(KLoginParDefaut)});
        break;
    case suValidationCas: {
        if (ATexte.empty()) r.Remplacement = KValidationParDefaut;
        // The three methods are accepted at the end of a full address; alone, "/samlValidate"
        // passes and "/serviceValidate" does not, because methode counts only together with
        // schema.
        const bool methode = majuscules.ends_with(u"SAMLVALIDATE") ||
                             majuscules.ends_with(u"SERVICEVALIDATE") ||
                             majuscules.ends_with(u"PROXYVALIDATE");
        r.Acceptee = ATexte.empty() || majuscules == u"/SAMLVALIDATE" || (schema && methode);
        if (!r.Acceptee) {
            const String ou = u" " + RS_CAS_OU.Texte() + u" ";
            r.Message =
                Format(RS_UrlCommencerEtTerminerPar_S, {EntreGuillemets(u"/samlValidate") + ou +
                                                        EntreGuillemets(u"/serviceValidate") + ou +
                                                        EntreGuillemets(u"/proxyValidate")});
        }
        break;
    }
    }
    return r;
}

} // namespace FrameParametresClientCas

// The same provider goes to the base and to FFournisseurCas, which is tested before each use
// because it may be null.
TFrameParametresClientCas::TFrameParametresClientCas(IMonsieurFiche* AMonsieurFiche,
                                                     IFournisseurInformationCas* AFournisseur,
                                                     bool AModeServeurHttp)
    : TFrameParametresClientDelegation(daCAS, AFournisseur, AMonsieurFiche, AModeServeurHttp,
                                       TypeTableauContexteAide{}),
      FFournisseurCas(AFournisseur) {}

TFrameParametresClientCas::~TFrameParametresClientCas() = default;

void TFrameParametresClientCas::DoCreate() {
    TFrameParametresClientDelegation::DoCreate();
    ListeModelesENT::AfficherImageActualiser(*btnMettreAJourModeles);
    InitialiserLibelles();
    rbToutLeTemps->SetCaption(FrameParametresClientDelegation::RS_ToutLeTemps);
    rbPasDeReponse->SetCaption(RS_PasDeReponseCas);
    LabelNomDelegation->SetCaption(RS_NomDelegation);
    btnParametresIdentification->SetCaption(RS_Parametres);
    // A transparent label does not paint its background, so without this line the colour would not
    // show.
    LabelDoubleAuthentification->SetTransparent(false);
    LabelDoubleAuthentification->SetColor(KCouleurDoubleAuthentification);
    BtnAideLoginDirect->SetVisible(AvecAideLoginDirect());
    BtnAideLoginDirect->SetGlyphe(KtForm::CodeGlypheAide, clNone);
    BtnAideLoginDirect->OnClick = [this](TObject*) { AfficherAideLoginDirect(); };
    pnlAlertParametresPersonalise->SetVisible(false);

    btnParametresIdentification->OnClick = [this](TObject*) { AfficherParametresIdentification(); };
    cbModelesENT->OnChange = [this](TObject* S) { cbModelesENTChange(S); };
    btnAppliquerModele->OnClick = [this](TObject* S) { btnAppliquerModeleClick(S); };
    btnMettreAJourModeles->OnClick = [this](TObject* S) { btnMettreAJourModelesClick(S); };
    LabelDocumentation->OnClick = [this](TObject* S) { LabelDocumentationClick(S); };
    // The two configuration buttons go through rbConfigClick because they also swap the grids; the
    // direct-login controls below need the recalculation alone.
    rbConfigStd->OnClick = [this](TObject* S) { rbConfigClick(S); };
    rbConfigPerso->OnClick = [this](TObject* S) { rbConfigClick(S); };
    EditUrlServeurCas->OnExit = [this](TObject* S) { EditUrlServeurCasExit(S); };
    EditUrlLoginCas->OnExit = [this](TObject* S) { EditUrlLoginCasExit(S); };
    EditUrlValidationCas->OnExit = [this](TObject* S) { EditUrlValidationCasExit(S); };
    for (TControl* c :
         std::initializer_list<TControl*>{rbToutLeTemps, rbPasDeReponse, chkLoginDirect})
        c->OnClick = [this](TObject* S) { SurModificationParametre(S); };
}

// The order matters. The models go into the combo first, so that SelectionnerModele can find the
// record's model there. The base then reads the record through LireParametres, which fills
// FParametres, and ChargerParametres shows it. The alert follows the stored ModelePersonnalisee,
// not a new comparison, because loading ends with fcLiensComplets. The layout comes last, when
// texts and visibility are settled. The third argument is not used.
void TFrameParametresClientCas::Initialiser(const String& ATitre,
                                            const Ref<ICertificat>& ACertificat, const String&) {
    // Keeps SurModificationParametre silent until ChargerParametres has filled the controls.
    FCharge = false;
    FModeles = FFournisseurCas ? FFournisseurCas->GetInfosModelesConfiguration()
                               : TypeInfosModelesConfiguration{};
    RemplirModeles();
    // The caption, the buttons, the certificate, the name and the record.
    TFrameParametresClientDelegation::Initialiser(ATitre, ACertificat, String());
    ChargerParametres(FParametres, fcLiensComplets);
    SelectionnerModele(FParametres.ParamAuthCas.IDModeleConfig);
    AfficherModele(FParametres.ParamAuthCas.IDModeleConfig);
    pnlAlertParametresPersonalise->SetVisible(FParametres.ParamAuthCas.IDModeleConfig != 0 &&
                                              FParametres.ParamAuthCas.ModelePersonnalisee);
    AjusterDisposition();
}

// Keeps the whole CAS record in FParametres and gives the base only the part common to the
// delegations. Without a provider the previous FParametres is used.
TypeParametresCommunsDelegation TFrameParametresClientCas::LireParametres() {
    if (FFournisseurCas) FParametres = FFournisseurCas->GetParametres();
    TypeParametresCommunsDelegation p;
    p.LoginDirect = FParametres.ParamAuthCas.LoginDirect;
    p.DirectToutLeTemps = FParametres.ParamAuthCas.DirectToutLeTemps;
    p.DirectPasDeReponse = FParametres.ParamAuthCas.DirectPasDeReponse;
    p.UrlDeService = FParametres.UrlDeService;
    return p;
}

void TFrameParametresClientCas::RemplirModeles() {
    cbModelesENT->Items()->Clear();
    ListeModelesENT::Remplir(*cbModelesENT, FModeles);
    // Added after the models but at index 0, so it stays first whatever order Remplir gives; its
    // object is null, since it has no model behind it.
    cbModelesENT->Items()->InsertObject(0, RS_ConfigurationManuelle, nullptr);
}

void TFrameParametresClientCas::SelectionnerModele(uint32_t AIdModele) {
    ListeModelesENT::Selectionner(*cbModelesENT, AIdModele);
}

uint32_t TFrameParametresClientCas::ModeleChoisi() {
    return ListeModelesENT::Choisi(*cbModelesENT);
}

void TFrameParametresClientCas::AfficherModele(uint32_t AIdModele) {
    FAdresseDocumentation = ListeModelesENT::AfficherModele(FModeles, AIdModele, *LabelDescription,
                                                            *LabelDocumentation);
}

// Makes AParametres the current record and shows it in the controls. AFin chooses the ending:
// fcLiensComplets computes the full addresses alone, for a record just read; the other value goes
// through SurModificationParametre, which also compares the record with its model, for values that
// come from a model or the identification dialog.
void TFrameParametresClientCas::ChargerParametres(const TypeParametresCas& AParametres,
                                                  TypeFinChargement AFin) {
    FCharge = false;
    FParametres = AParametres;
    const TypeParamAuthCas& p = FParametres.ParamAuthCas;
    KtRadioCheck::SetCheckedSansEvenement(chkLoginDirect, p.LoginDirect);
    rbToutLeTemps->SetCheckedSansEvenement(p.DirectToutLeTemps);
    rbPasDeReponse->SetCheckedSansEvenement(p.DirectPasDeReponse);
    // They exclude each other: the same state means neither is on.
    if (rbToutLeTemps->Checked() == rbPasDeReponse->Checked())
        rbToutLeTemps->SetCheckedSansEvenement(true);
    rbConfigStd->SetCheckedSansEvenement(p.ConfigStandard);
    rbConfigPerso->SetCheckedSansEvenement(!p.ConfigStandard);
    EditUrlServeurCas->SetText(p.UrlServeurCas);
    // An empty stored address is shown as the default, which ParametresControles then reads back
    // as if it had been typed.
    EditUrlLoginCas->SetText(p.UrlLoginCas.empty() ? String(KLoginParDefaut) : p.UrlLoginCas);
    EditUrlValidationCas->SetText(p.UrlValidationCas.empty() ? String(KValidationParDefaut)
                                                             : p.UrlValidationCas);
    AfficherUrlServiceCas();
    // Must come before the ending below: with FCharge still false SurModificationParametre would
    // return at once and the links would stay those of the old record.
    FCharge = true;
    if (AFin == fcLiensComplets)
        AfficherLiensComplets(FParametres.ParamAuthCas, FParametres.UrlDeService);
    else
        SurModificationParametre(nullptr);
}

void TFrameParametresClientCas::AfficherUrlServiceCas() {
    EditUrlService->SetText(FParametres.UrlDeService);
}

// Computes the two addresses once and writes them in both grids, so whichever grid is visible
// shows them. AParametres may hold unsaved values from the controls, which is why it is passed in
// and not read from FParametres.
void TFrameParametresClientCas::AfficherLiensComplets(const TypeParamAuthCas& AParametres,
                                                      const String& AUrlDeService) {
    const String auth = AParametres.GetUrlAuthServeurCas(AUrlDeService, u"/");
    const String valid =
        AParametres.GetUrlValidServeurCas(AUrlDeService, u"/", kReqValidationSaml, String());
    EditUrlAuthServeurCas->SetText(auth);
    EditUrlLoginCasComplet->SetText(auth);
    EditUrlValidServeurCas->SetText(valid);
    EditUrlValidationCasComplet->SetText(valid);
    ActiverOptionsLoginDirect();
    AfficherAvertissementHttp(AParametres);
}

void TFrameParametresClientCas::AfficherAvertissementHttp(const TypeParamAuthCas& AParametres) {
    const String avertissement = AParametres.AvertissementHttp();
    if (LabelAvertissementHttp->Caption() != avertissement)
        LabelAvertissementHttp->SetCaption(avertissement);
    // The layout is redone only when the label appears or disappears, with the new caption already
    // in place to be measured.
    if (LabelAvertissementHttp->Visible() != !avertissement.empty()) {
        LabelAvertissementHttp->SetVisible(!avertissement.empty());
        AjusterDisposition();
    }
}

// Starts from the loaded record, so what has no control here, such as the model's id and the
// first-recognition settings, is carried over. FParametres itself is not modified; a caller that
// wants the values kept passes them on to ChargerParametres or to the provider.
TypeParametresCas TFrameParametresClientCas::ParametresControles() {
    TypeParametresCas r = FParametres;
    TypeParamAuthCas& p = r.ParamAuthCas;
    p.LoginDirect = chkLoginDirect->Checked();
    p.DirectToutLeTemps = rbToutLeTemps->Checked();
    p.DirectPasDeReponse = rbPasDeReponse->Checked();
    p.ConfigStandard = rbConfigStd->Checked();
    p.UrlServeurCas = EditUrlServeurCas->Text();
    p.UrlLoginCas = EditUrlLoginCas->Text();
    p.UrlValidationCas = EditUrlValidationCas->Text();
    p.Corriger();
    return r;
}

// Recalculates what depends on the controls: the full addresses, the warning and, for a record
// with a model, the alert that it no longer matches the model. It works on a copy, and the record
// in FParametres stays as loaded.
void TFrameParametresClientCas::SurModificationParametre(TObject*) {
    if (!FCharge) return;
    TypeParametresCas p = ParametresControles();
    AfficherLiensComplets(p.ParamAuthCas, p.UrlDeService);
    // Id 0 means no model: there is nothing to compare with, and the alert keeps its state.
    if (p.ParamAuthCas.IDModeleConfig != 0) {
        const bool personnalise = FFournisseurCas && FFournisseurCas->EstUnModeleCasPersonnalise(
                                                         p, p.ParamAuthCas.IDModeleConfig);
        SurModePremiereConnexion(p.PremierReconnaissance.ModePremiereConnexion);
        pnlAlertParametresPersonalise->SetVisible(personnalise);
    }
}

// The mode is not looked at: this screen hides the notice in every case.
void TFrameParametresClientCas::SurModePremiereConnexion(TypeModePremiereConnexion) {
    LabelDoubleAuthentification->SetVisible(false);
}

// The dialog opens on the current entries, unsaved ones included, and its result is loaded only on
// mrOk; any other answer leaves the screen untouched.
void TFrameParametresClientCas::AfficherParametresIdentification() {
    if (!FFournisseurCas) return;
    // Owns the dialog for the length of the method: each return below destroys it, so
    // identification must not be kept.
    const std::unique_ptr<TForm> fiche(FFournisseurCas->GetFicheConfigClient(this));
    auto* identification = dynamic_cast<TFicheConfigClientCasAS*>(fiche.get());
    if (!identification) return;
    identification->Charger(ParametresControles());
    if (identification->ShowModal() != mrOk) return;
    TypeParametresCas p = identification->Lire();
    p.ParamAuthCas.Corriger();
    ChargerParametres(p, fcModification);
}

void TFrameParametresClientCas::AfficherAideLoginDirect() {}

// Replaces the current record by the model's, or by a default record when there is no provider.
void TFrameParametresClientCas::AppliquerModele(uint32_t AIdModele) {
    TypeParametresCas modele = FFournisseurCas
                                   ? FFournisseurCas->GetModeleConfigurationCas(AIdModele)
                                   : TypeParametresCas{};
    // ChargerParametres replaces FParametres as a whole, so the service address, the id and the
    // name are copied over first; otherwise applying a model would erase them.
    modele.UrlDeService = FParametres.UrlDeService;
    modele.IdParametres = FParametres.IdParametres;
    modele.Nom = FParametres.Nom;
    ChargerParametres(modele, fcModification);
    AjusterDisposition();
    // The description may change height after the layout just made, so the callers run
    // AjusterDisposition again when this returns.
    AfficherModele(AIdModele);
}

// Applies the model picked in the combo, with a question first when it would overwrite a filled-in
// address. With an address present and model 3 current, picking 5 asks: Yes applies 5, any other
// answer puts the combo back on 3. Picking 3 again asks nothing and just reselects it. With no
// address filled in, the choice is applied directly.
void TFrameParametresClientCas::cbModelesENTChange(TObject*) {
    // With no list of models the current one counts as 0, whatever the record says, as the combo
    // has no entry for it.
    const uint32_t courant = FModeles.Modeles.empty() ? 0 : FParametres.ParamAuthCas.IDModeleConfig;
    const uint32_t choisi = ModeleChoisi();
    // What is filled in now, not only what was loaded: a typed address is not dropped
    // without the question.
    if (choisi != 0 && (FParametres.ParamAuthCas.UrlCasEstRenseignee() ||
                        ParametresControles().ParamAuthCas.UrlCasEstRenseignee())) {
        if (choisi != courant &&
            I_MessageSimple::MessageConfirmation(
                Format(RS_MessageConfimationChangementModele_S, {cbModelesENT->Text()}),
                String()) == KReponseOui) {
            AppliquerModele(choisi);
            SurModePremiereConnexion(FParametres.PremierReconnaissance.ModePremiereConnexion);
            pnlAlertParametresPersonalise->SetVisible(false);
            AjusterDisposition();
            return;
        }
        // The combo already shows the refused choice, so it is set back; the return keeps the code
        // below from applying it.
        SelectionnerModele(courant);
        return;
    }
    AppliquerModele(choisi);
    SurModePremiereConnexion(FParametres.PremierReconnaissance.ModePremiereConnexion);
    pnlAlertParametresPersonalise->SetVisible(false);
    AjusterDisposition();
}

// Puts the selected model back without a question. The button sits in the alert panel, and once
// the entries are the model's again the alert has no more reason to show.
void TFrameParametresClientCas::btnAppliquerModeleClick(TObject*) {
    AppliquerModele(ModeleChoisi());
    pnlAlertParametresPersonalise->SetVisible(false);
    AjusterDisposition();
}

void TFrameParametresClientCas::btnMettreAJourModelesClick(TObject*) {
    if (FFournisseurCas) FFournisseurCas->MettreAJourModelesConfiguration(false);
}

void TFrameParametresClientCas::LabelDocumentationClick(TObject*) {
    // A server's text: only a web address goes to the desktop, as one argument.
    plateforme::OuvrirPageWeb(LabelDocumentation->Hint());
}

void TFrameParametresClientCas::rbConfigClick(TObject* Sender) {
    SurModificationParametre(Sender);
    AjusterDisposition();
}

// Shared end of the three address fields. A refused text stays in the edit for correction, with
// the focus put back, and neither links nor layout change. After an accepted one both are redone;
// an empty login address, for example, first receives the default, so the links are computed with
// it.
void TFrameParametresClientCas::QuitterSaisieUrl(TKtEdit* AEdit, TypeSaisieUrlCas ASaisie) {
    const TypeVerificationUrlCas v = VerifierUrlCas(ASaisie, AEdit->Text());
    if (!v.Acceptee) {
        I_MessageSimple::MessageInformation(v.Message,
                                            FrameParametresClientDelegation::RS_UrlSaisieInvalide);
        KtComCtrls::DonnerFocus(AEdit);
        return;
    }
    if (!v.Remplacement.empty()) AEdit->SetText(v.Remplacement);
    SurModificationParametre(AEdit);
    AjusterDisposition();
}

void TFrameParametresClientCas::EditUrlServeurCasExit(TObject*) {
    QuitterSaisieUrl(EditUrlServeurCas, suServeurCas);
}

void TFrameParametresClientCas::EditUrlLoginCasExit(TObject*) {
    QuitterSaisieUrl(EditUrlLoginCas, suLoginCas);
}

void TFrameParametresClientCas::EditUrlValidationCasExit(TObject*) {
    QuitterSaisieUrl(EditUrlValidationCas, suValidationCas);
}

// Writes the controls' values over the loaded record and passes the result to the provider. The
// argument is not used: the direct-login choices come from ParametresControles and the service
// address from ParametresSaisis.
void TFrameParametresClientCas::EcrireParametres(const TypeParametresCommunsDelegation&) {
    if (!FFournisseurCas) return;
    TypeParametresCas p = ParametresControles();
    // The flag is computed again at the time of writing, as Initialiser shows the alert from the
    // stored value.
    p.ParamAuthCas.ModelePersonnalisee =
        FFournisseurCas->EstUnModeleCasPersonnalise(p, p.ParamAuthCas.IDModeleConfig);
    p.UrlDeService = ParametresSaisis().UrlDeService;
    p.Nom = EditNomDelegation->Text();
    FFournisseurCas->SetParametres(p);
}

// The panels whose height the base fits to their content; pnlSelectModel, grpURLCas and
// pnlUrlDirect are left out because AjusterDisposition measures them itself.
std::vector<TWinControl*> TFrameParametresClientCas::PanneauxAjustables() {
    return {PanelEntete, PanelUrlService, pnlUrlPublique, pnlAutre};
}

// Works from the inside out: visibility first, then the wrapped labels, the grids, the panels that
// contain them, and finally the frame's own height. A container measured before its content is
// settled would get a height that is out of date.
void TFrameParametresClientCas::AjusterDisposition() {
    if (!grpURLCas) return;
    pnlSelectModel->SetVisible(!FModeles.Modeles.empty());
    SurModePremiereConnexion(FParametres.PremierReconnaissance.ModePremiereConnexion);
    const bool standard = rbConfigStd->Checked();
    GridConfigStd->SetVisible(standard);
    GridConfigPerso->SetVisible(!standard);
    // The server's base address goes with the standard configuration; the manual one has its own
    // login and validation addresses.
    EditUrlServeurCas->SetVisible(GridConfigStd->Visible());
    ActiverOptionsLoginDirect();

    // The wrapped texts take the height of their lines at the width they have.
    for (TKtLabel* l : {LabelDescription, LabelDoubleAuthentification, LabelAlertParametres,
                        LabelAvertissementHttp}) {
        TRect r;
        // r receives the size of the text wrapped at the label's present width, so the widths must
        // be right before this point.
        l->CalculerTaille(r, l->Width(), true);
        l->SetHeight(r.Height());
    }
    for (TWinControl* grille : {GridConfigStd, GridConfigPerso})
        grille->SetHeight(CalculerTailleContenu(grille, true).cy);
    {
        TControl* const ordre[] = {pnlSelection, LabelDescription, LabelDocumentation,
                                   LabelDoubleAuthentification};
        OrdonnerControlesAlignes(ordre);
        pnlSelectModel->SetHeight(CalculerTailleContenu(pnlSelectModel, false).cy);
    }
    pnlAlertParametresPersonalise->SetHeight(
        CalculerTailleContenu(pnlAlertParametresPersonalise, false).cy);
    {
        TControl* const ordre[] = {pnlAlertParametresPersonalise,
                                   pnlRadioConfig,
                                   GridConfigPerso,
                                   EditUrlServeurCas,
                                   GridConfigStd,
                                   LabelAvertissementHttp};
        OrdonnerControlesAlignes(ordre);
        // The group box's client area starts under its caption: it ends under the lowest
        // control it shows, its padding and frame below.
        int32_t bas = 0;
        for (int32_t i = 0; i < grpURLCas->ControlCount(); ++i) {
            TControl* c = grpURLCas->Controls(i);
            // A hidden control can keep an old position and would stretch the box.
            if (!c->Visible()) continue;
            const int32_t marge = c->AlignWithMargins() ? c->Margins()->Bottom() : 0;
            bas = std::max(bas, c->Top() + c->Height() + marge);
        }
        // If the lowest visible control is the server address at Top 100, with height 22 and
        // bottom margin 4, bas is 126; the padding of 6 and the frame of 2 make the box 134 high.
        grpURLCas->SetHeight(bas + grpURLCas->Padding()->Bottom() + KCadreGroupe);
    }
    {
        TControl* const ordre[] = {PanelEntete,    pnlSelectModel, grpURLCas,
                                   pnlUrlPublique, pnlUrlDirect,   pnlAutre};
        OrdonnerControlesAlignes(ordre);
    }
    // The direct-login block, the panels that follow their content, the client height.
    TFrameParametresClientDelegation::AjusterDisposition();
    // Measured after the base has laid out the direct-login block, whose height may have changed.
    pnlUrlDirect->SetHeight(CalculerTailleContenu(pnlUrlDirect, false).cy);
    // Comes last, as it depends on the heights set above.
    SetClientHeight(TailleContenuAvecMarges(this, false).cy);
}

/*
 * Carries the settings common to the delegation windows from the provider to the controls and
 * back. Initialiser reads them through LireParametres into FParametresLus and fills the controls;
 * Executer then runs the modal loop and, on mrOk, sends the name to the provider and the result of
 * ParametresSaisis to EcrireParametres. Between the two, CloseQuery can keep the window open
 * through VerifierUrlService, which may also release the certificate that CertificatAbandonne
 * looks at. Initialiser has to run before Executer, because FParametresLus is the base of what is
 * written.
 */
#include "administration/screens/FrameParametresClientDelegation.h"

#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtForm.h"
#include "CommunProduits/Affichage/base/KtFormeReference.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtFlatBoutonImage.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/delegations/UtilitaireAuthentification.h"
#include "administration/screens/BoutonsValidation.h"
#include "application/I_MessageSimple.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/RessourcesFiches.h"
#include "windows/Certificat.h"
#include "windows/TestCertificatServeur.h"

KT_DEFINIR_CLASSE(TFrameParametresClientDelegation, TKtSkinForm, IFrameASParametresDelegation)

namespace FrameParametresClientDelegation {
KT_CHAINE_RESSOURCE(RS_Valider, u"&Valider");
KT_CHAINE_RESSOURCE(RS_Annuler, u"&Annuler");
KT_CHAINE_RESSOURCE(RS_ToutLeTemps, u"Tout le temps");
KT_CHAINE_RESSOURCE(RS_UrlCommencerParHttp,
                    u"Elle doit impérativement commencer par \"https://\" ou \"http://\"");
KT_CHAINE_RESSOURCE(RS_UrlSaisieInvalide, u"L'URL saisie n'est pas valide");
KT_CHAINE_RESSOURCE(RS_CertificatNonUtilisable,
                    u"L'url de service a été modifiée. Le certificat actuellement sélectionné "
                    u"ne pourra pas être utilisé.\r\n\r\nSouhaitez-vous continuer?");
} // namespace FrameParametresClientDelegation

namespace {

using namespace FrameParametresClientDelegation;
using plateforme::EnfantFiche;

// The server and client wordings are formatted with the same single argument, the application
// name, so %s and %0:s both stand for it. A second placeholder would have no value to take.
KT_CHAINE_RESSOURCE(RS_LoginDirectServeurSaml,
                    u"Autoriser l'authentification directe par %s (sans interroger le serveur "
                    u"Saml) à l'URL :");
KT_CHAINE_RESSOURCE(RS_LoginDirectClientSaml,
                    u"Autoriser l'authentification par le %0:s, sans interroger le serveur Saml");
KT_CHAINE_RESSOURCE(RS_LoginDirectServeurWsFed,
                    u"Autoriser l'authentification directe par %s (sans interroger le serveur "
                    u"Ws-Federation) à l'URL :");
KT_CHAINE_RESSOURCE(RS_LoginDirectClientWsFed,
                    u"Autoriser l'authentification par le %0:s, sans interroger le serveur "
                    u"Ws-Federation");
KT_CHAINE_RESSOURCE(RS_LoginDirectServeurOidc,
                    u"Autoriser l'authentification directe par %s (sans interroger le serveur "
                    u"OpenID Connect) à l'URL :");
KT_CHAINE_RESSOURCE(RS_LoginDirectClientOidc,
                    u"Autoriser l'authentification par le %0:s, sans interroger le serveur "
                    u"OpenID Connect");
// Has no placeholder, so the application name given to Format goes unused here.
KT_CHAINE_RESSOURCE(RS_LoginDirectServeurCas,
                    u"Autoriser l'authentification directe par VELLARY.net. URL à communiquer "
                    u"aux utilisateurs de VELLARY pour une connexion directe :");

// The message facade's answer Yes.
constexpr int32_t KReponseOui = 6;
// Rows are 24 high and edits 22; KRetraitOptions indents the address and the radio buttons under
// the direct-login check box.
constexpr int32_t KHauteurLigne = 24;
constexpr int32_t KHauteurSaisie = 22;
constexpr int32_t KRetraitOptions = 20;

// The frame of every window: the buttons at the bottom; the window adds its content above.
void RessourceFrameParametresClientDelegation(TFrameParametresClientDelegation& F) {
    F.PanelBoutons = OuvrirDialogueAvecBoutons(F, TSize{560, 120}, 8);
    const TypeBoutonsValidation boutons =
        CreerBoutonsValidation(F, F.PanelBoutons, u"BtnOK", u"BtnCancel", 0);
    F.BtnOK = boutons.Valider;
    F.BtnCancel = boutons.Annuler;
    F.BtnOK->SetCaption(RS_Valider);
    // CloseQuery and Executer both test for this result: with another one, neither the address
    // check nor the writing takes place.
    F.BtnOK->SetModalResult(mrOk);
    F.BtnCancel->SetCaption(RS_Annuler);
}

TKtFlatBoutonImage* BoutonAide(TFrameParametresClientDelegation& F, TWinControl* AParent,
                               const Char* ANom) {
    // Only the width is set, since a right-aligned control takes its height from its parent. The
    // glyph, the visibility and the click handler come later, from PreparerBoutonsAide.
    auto* b = EnfantFiche<TKtFlatBoutonImage>(F, AParent, ANom, alRight);
    b->SetWidth(KHauteurLigne);
    return b;
}

} // namespace

KT_RESSOURCE_FICHE(TFrameParametresClientDelegation, RessourceFrameParametresClientDelegation)

namespace FrameParametresClientDelegation {

String CaptionLoginDirect(TypeDelegationAuthentification AProtocole, bool AModeServeurHttp,
                          const String& ANomApplication) {
    // Both stay null unless the protocol has a wording for that mode, and null is what later
    // yields the empty caption.
    const TChaineRessource* serveur = nullptr;
    const TChaineRessource* client = nullptr;
    switch (AProtocole) {
    case daSAML:
        serveur = &RS_LoginDirectServeurSaml;
        client = &RS_LoginDirectClientSaml;
        break;
    case daWsFed:
        serveur = &RS_LoginDirectServeurWsFed;
        client = &RS_LoginDirectClientWsFed;
        break;
    case daOidc:
        serveur = &RS_LoginDirectServeurOidc;
        client = &RS_LoginDirectClientOidc;
        break;
    // CAS has a server wording only: with AModeServeurHttp false, client stays null and the
    // caption comes out empty.
    case daCAS:
        serveur = &RS_LoginDirectServeurCas;
        break;
    default:
        break;
    }
    const TChaineRessource* choisi = AModeServeurHttp ? serveur : client;
    if (!choisi) return String();
    return Format(*choisi, {ANomApplication});
}

String NomAffichageApplication(IInformationApplication* AInformation) {
    return AInformation ? AInformation->GetLibelleApplication() : String();
}

bool SchemaUrlServiceAccepte(const String& AUrl) {
    if (AUrl.empty()) return true;
    const String majuscules = plateforme::MajusculesAscii(AUrl);
    return majuscules.starts_with(u"HTTP:") || majuscules.starts_with(u"HTTPS:");
}

} // namespace FrameParametresClientDelegation

// Protocol, mode and help sheets are fixed for the window's life; the title, the certificate and
// the public address arrive later through Initialiser. The application name is no parameter
// either: SetNomApplication has to come before Initialiser for the first caption to carry it.
TFrameParametresClientDelegation::TFrameParametresClientDelegation(
    TypeDelegationAuthentification AProtocole, IFournisseurInformationDelegation* AFournisseur,
    IMonsieurFiche* AMonsieurFiche, bool AModeServeurHttp,
    const TypeTableauContexteAide& AFichesAide)
    : TKtSkinForm(TrouverFormeReference(nullptr), KtSkinForm::GenreSkinDefaut),
      FProtocole(AProtocole), FFournisseur(AFournisseur), FMonsieurFiche(AMonsieurFiche),
      FModeServeurHttp(AModeServeurHttp), FFichesAide(AFichesAide) {}

TFrameParametresClientDelegation::~TFrameParametresClientDelegation() = default;

void TFrameParametresClientDelegation::CreerSaisieNomDelegation(TWinControl* AParent) {
    PanelNomDelegation = EnfantFiche<TKtSkinPanel>(*this, AParent, u"PanelNomDelegation", alTop);
    // A starting height of 24 + 22 + 4 = 50. AjusterDisposition refits the panel afterwards, as
    // PanneauxAjustables lists it.
    PanelNomDelegation->SetHeight(KHauteurLigne + KHauteurSaisie + 4);
    LabelNomDelegation =
        EnfantFiche<TKtLabel>(*this, PanelNomDelegation, u"LabelNomDelegation", alTop);
    EditNomDelegation =
        EnfantFiche<TKtEdit>(*this, PanelNomDelegation, u"EditNomDelegation", alTop);
    EditNomDelegation->SetHeight(KHauteurSaisie);
    // Controls aligned at the top stack by their position, so the wanted order, label above edit,
    // is stated explicitly.
    TControl* const ordre[] = {LabelNomDelegation, EditNomDelegation};
    OrdonnerControlesAlignes(ordre);
}

// Unlike the two other builders, this one neither orders its controls nor sizes its panel:
// AjusterDisposition does both, so the block is not laid out until that has run.
void TFrameParametresClientDelegation::CreerBlocLoginDirect(TWinControl* AParent,
                                                            const Char* ANomEdit) {
    PanelBlocLoginDirect =
        EnfantFiche<TKtSkinPanel>(*this, AParent, u"PanelBlocLoginDirect", alTop);
    PanelLoginDirect =
        EnfantFiche<TKtSkinPanel>(*this, PanelBlocLoginDirect, u"PanelLoginDirect", alTop);
    PanelLoginDirect->SetHeight(KHauteurLigne);
    BtnAideLoginDirect = BoutonAide(*this, PanelLoginDirect, u"BtnAideLoginDirect");
    chkLoginDirect = EnfantFiche<TKtCheckBox>(*this, PanelLoginDirect, u"chkLoginDirect", alClient);
    EditUrlLoginDirect = EnfantFiche<TKtEdit>(*this, PanelBlocLoginDirect, ANomEdit, alTop);
    EditUrlLoginDirect->SetHeight(KHauteurSaisie);
    rbToutLeTemps =
        EnfantFiche<TKtRadioButton>(*this, PanelBlocLoginDirect, u"rbToutLeTemps", alTop);
    rbPasDeReponse =
        EnfantFiche<TKtRadioButton>(*this, PanelBlocLoginDirect, u"rbPasDeReponse", alTop);
    for (TControl* c :
         std::initializer_list<TControl*>{EditUrlLoginDirect, rbToutLeTemps, rbPasDeReponse}) {
        // Margins count only once this is on. With 1 above and 1 below, a control 22 high fills a
        // row of 24, the same as the check box's row.
        c->SetAlignWithMargins(true);
        c->Margins()->SetBounds(KRetraitOptions, 1, 0, 1);
    }
    rbToutLeTemps->SetHeight(KHauteurSaisie);
    rbPasDeReponse->SetHeight(KHauteurSaisie);
    rbToutLeTemps->SetCaption(RS_ToutLeTemps);
}

void TFrameParametresClientDelegation::CreerSaisieUrlService(TWinControl* AParent) {
    PanelUrlService = EnfantFiche<TKtSkinPanel>(*this, AParent, u"PanelUrlService", alTop);
    // This row is kept in a local variable only; the help button takes its right end and the label
    // fills what remains.
    auto* ligne =
        EnfantFiche<TKtSkinPanel>(*this, PanelUrlService, u"PanelLibelleUrlService", alTop);
    ligne->SetHeight(KHauteurLigne);
    BtnAideUrlPublique = BoutonAide(*this, ligne, u"BtnAideUrlPublique");
    LabelUrlService = EnfantFiche<TKtLabel>(*this, ligne, u"LabelUrlService", alClient);
    LabelUrlService->SetLayout(tlCenter);
    EditUrlService = EnfantFiche<TKtEdit>(*this, PanelUrlService, u"EditUrlService", alTop);
    EditUrlService->SetHeight(KHauteurSaisie);
    TControl* const ordre[] = {ligne, EditUrlService};
    OrdonnerControlesAlignes(ordre);
}

void TFrameParametresClientDelegation::DoCreate() {
    // Needs the controls to exist already: the buttons and the check box are tested for null here,
    // and one built later would get no handler.
    PreparerBoutonsAide();
    if (chkLoginDirect)
        chkLoginDirect->OnClick = [this](TObject*) {
            // Ticking the box changes which options are enabled, then the layout is computed
            // again. AfficherLoginDirect sets the box without an event, so filling the window does
            // not come through here.
            ActiverOptionsLoginDirect();
            AjusterDisposition();
        };
    TKtSkinForm::DoCreate();
}

void TFrameParametresClientDelegation::PreparerBoutonsAide() {
    // The two server address buttons share one help place, so a single sheet serves both
    // protocols.
    const std::pair<TKtFlatBoutonImage*, TypeContexteAide> liens[] = {
        {BtnAideLoginDirect, CA_LoginDirect},
        {BtnAideUrlServeurSaml, CA_UrlServeurIdp},
        {BtnAideUrlServeurWsFed, CA_UrlServeurIdp},
        {BtnAideUrlPublique, CA_UrlPublique},
        {BtnAideTelechargerMetadata, CA_TelechargerMetadata},
    };
    for (const auto& [bouton, contexte] : liens) {
        // A window creates only some of these buttons; the pointers of the others are still null.
        if (!bouton) continue;
        bouton->SetVisible(!FicheAide(contexte).empty());
        bouton->SetGlyphe(KtForm::CodeGlypheAide, clNone);
        // The copy gives the lambda an ordinary variable to capture by value: before C++20 a
        // structured binding could not be captured, and the array itself is gone when the click
        // comes.
        const TypeContexteAide c = contexte;
        bouton->OnClick = [this, c](TObject*) { AfficherAide(c); };
    }
}

const String& TFrameParametresClientDelegation::FicheAide(TypeContexteAide AContexte) const {
    // The enumeration value is used directly as the index, so it must lie within the table. The
    // reference returned points into this window's own table and must not outlive the window.
    return FFichesAide[size_t(AContexte)];
}

void TFrameParametresClientDelegation::AfficherAide(TypeContexteAide AContexte) {
    const String& nom = FicheAide(AContexte);
    if (nom.empty() || !FMonsieurFiche) return;
    FMonsieurFiche->AfficherFiche(nom);
}

bool TFrameParametresClientDelegation::CertificatAbandonne() {
    // Also true when Initialiser was given no certificate, or has not run yet, and not only after
    // the user agreed to drop one in VerifierUrlService.
    return !FCertificat;
}

void TFrameParametresClientDelegation::Initialiser(const String& ATitre,
                                                   const Ref<ICertificat>& ACertificat,
                                                   const String& AUrlPublique) {
    SetCaption(ATitre);
    if (BtnOK) BtnOK->SetCaption(RS_Valider);
    if (BtnCancel) BtnCancel->SetCaption(RS_Annuler);
    // The certificate and the public address are stored before anything is displayed:
    // AfficherLoginDirect reaches FUrlPublique through AdresseBaseLoginDirect and would otherwise
    // show an address built on an empty base.
    FCertificat = ACertificat;
    FUrlPublique = AUrlPublique;
    FParametresLus = LireParametres();
    if (EditNomDelegation)
        EditNomDelegation->SetText(FFournisseur ? FFournisseur->GetNom() : String());
    AfficherLoginDirect();
    AfficherUrlService();
    // Comes last because the display calls above decide which controls are visible and what the
    // captions say.
    AjusterDisposition();
}

void TFrameParametresClientDelegation::RechargerParametres(
    const TypeParametresCommunsDelegation& AParametres) {
    // Replacing the read settings also changes what ParametresSaisis starts from and which address
    // VerifierUrlService puts back on refusal. The delegation's name and the certificate are not
    // touched.
    FParametresLus = AParametres;
    AfficherLoginDirect();
    AfficherUrlService();
}

void TFrameParametresClientDelegation::AfficherLoginDirect() {
    if (chkLoginDirect) {
        // Set without an event, so that the click handler does not compute the layout while the
        // block is still being filled.
        KtRadioCheck::SetCheckedSansEvenement(chkLoginDirect, FParametresLus.LoginDirect);
        chkLoginDirect->SetCaption(
            CaptionLoginDirect(FProtocole, FModeServeurHttp, FNomApplication));
    }
    if (rbToutLeTemps && rbPasDeReponse) {
        // Two stored flags at false give equal states, so rbToutLeTemps is switched on.
        // ParametresSaisis then returns DirectToutLeTemps as true even if the user touched
        // nothing.
        rbToutLeTemps->SetCheckedSansEvenement(FParametresLus.DirectToutLeTemps);
        rbPasDeReponse->SetCheckedSansEvenement(FParametresLus.DirectPasDeReponse);
        // They exclude each other: the same state means neither is on.
        if (rbToutLeTemps->Checked() == rbPasDeReponse->Checked())
            rbToutLeTemps->SetCheckedSansEvenement(true);
        // The radio buttons and the read-only address replace each other according to the mode.
        // Hidden buttons keep their states, which ParametresSaisis still reads.
        rbToutLeTemps->SetVisible(!FModeServeurHttp);
        rbPasDeReponse->SetVisible(!FModeServeurHttp);
    }
    if (EditUrlLoginDirect) {
        EditUrlLoginDirect->SetVisible(FModeServeurHttp);
        EditUrlLoginDirect->SetReadOnly(true);
        EditUrlLoginDirect->SetText(
            FModeServeurHttp
                ? UtilitaireAuthentification::AdresseLoginDirect(AdresseBaseLoginDirect())
                : String());
    }
    // The box was set silently above, so its click handler has not run and the radio buttons must
    // be brought in line here.
    ActiverOptionsLoginDirect();
}

void TFrameParametresClientDelegation::AfficherUrlService() {
    if (!EditUrlService) return;
    // Being read-only is also what makes VerifierUrlService skip the address, so a computed
    // address is never tested when the window closes.
    EditUrlService->SetReadOnly(FModeServeurHttp);
    EditUrlService->SetText(FModeServeurHttp ? UrlServiceCalculee(FParametresLus.UrlDeService)
                                             : FParametresLus.UrlDeService);
}

void TFrameParametresClientDelegation::ActiverOptionsLoginDirect() {
    // A window without the check box counts as unticked, which leaves its radio buttons disabled.
    const bool actif = chkLoginDirect && chkLoginDirect->Checked();
    for (TKtRadioButton* rb : {rbToutLeTemps, rbPasDeReponse})
        if (rb) rb->SetEnabled(actif);
}

String TFrameParametresClientDelegation::UrlServiceCalculee(const String& AUrlDeService) {
    return AUrlDeService;
}

String TFrameParametresClientDelegation::AdresseBaseLoginDirect() {
    return FUrlPublique;
}

// An override replaces this list, so it has to include these two panels if they are still to be
// fitted.
std::vector<TWinControl*> TFrameParametresClientDelegation::PanneauxAjustables() {
    std::vector<TWinControl*> r;
    for (TWinControl* p : std::initializer_list<TWinControl*>{PanelNomDelegation, PanelUrlService})
        if (p) r.push_back(p);
    return r;
}

// Works from the inside out: the direct-login block, then the other panels, then the form. Each
// height is measured from contents already sized, so changing the order would fit the form to old
// heights.
void TFrameParametresClientDelegation::AjusterDisposition() {
    if (PanelBlocLoginDirect) {
        std::vector<TControl*> ordre;
        for (TControl* c : std::initializer_list<TControl*>{PanelLoginDirect, EditUrlLoginDirect,
                                                            rbToutLeTemps, rbPasDeReponse})
            if (c) ordre.push_back(c);
        OrdonnerControlesAlignes(ordre);
        PanelBlocLoginDirect->SetHeight(CalculerTailleContenu(PanelBlocLoginDirect, false).cy);
    }
    for (TWinControl* p : PanneauxAjustables())
        p->SetHeight(CalculerTailleContenu(p, true).cy);
    SetClientHeight(TailleContenuAvecMarges(this, false).cy);
}

TypeParametresCommunsDelegation TFrameParametresClientDelegation::ParametresSaisis() {
    // Starting from a copy of the read settings means that a control the window lacks leaves its
    // field at the stored value instead of resetting it to false or empty.
    TypeParametresCommunsDelegation p = FParametresLus;
    if (chkLoginDirect) p.LoginDirect = chkLoginDirect->Checked();
    if (rbToutLeTemps) p.DirectToutLeTemps = rbToutLeTemps->Checked();
    if (rbPasDeReponse) p.DirectPasDeReponse = rbPasDeReponse->Checked();
    // In the HTTP server's mode the edit shows a computed address: the stored one stays.
    if (EditUrlService && !FModeServeurHttp) p.UrlDeService = EditUrlService->Text();
    return p;
}

bool TFrameParametresClientDelegation::VerifierUrlService() {
    if (!EditUrlService || EditUrlService->ReadOnly()) return true;
    const String texte = EditUrlService->Text();
    // An empty address is accepted and ends the check here, so the certificate is kept without
    // being tested.
    if (texte.empty()) return true;
    // The scheme is checked first, so that the certificate test gets only http or https addresses.
    // On refusal the typed text stays in the edit to be corrected.
    if (!SchemaUrlServiceAccepte(texte)) {
        I_MessageSimple::MessageInformation(RS_UrlCommencerParHttp, RS_UrlSaisieInvalide);
        return false;
    }
    if (!FCertificat) return true;
    try {
        // The outcome is told by exception: returning normally means the certificate suits the
        // address, and any Exception leads to the question below.
        TestCertificatServeur::TesterCertificatPourUrl(texte, FCertificat);
        return true;
    } catch (const Exception&) {
        if (I_MessageSimple::MessageConfirmation(RS_CertificatNonUtilisable, String()) ==
            KReponseOui) {
            // Releasing the certificate is how the user's consent reaches the caller, since
            // CertificatAbandonne returns true from now on.
            FCertificat = nullptr;
            return true;
        }
        // With any answer but Yes the typed address is lost: the stored one returns, the
        // certificate is kept and the window stays open.
        EditUrlService->SetText(FParametresLus.UrlDeService);
        return false;
    }
}

bool TFrameParametresClientDelegation::CloseQuery() {
    if (!TKtSkinForm::CloseQuery()) return false;
    // A cancelled window skips the address check, so the user can leave even with an unacceptable
    // address typed in.
    if (ModalResult() != mrOk) return true;
    return VerifierUrlService();
}

bool TFrameParametresClientDelegation::Executer() {
    // Leaving without mrOk writes neither the name nor the settings. After mrOk the address has
    // already passed through CloseQuery, so it is not checked again here.
    if (ShowModal() != mrOk) return false;
    if (FFournisseur && EditNomDelegation) FFournisseur->SetNom(EditNomDelegation->Text());
    EcrireParametres(ParametresSaisis());
    return true;
}

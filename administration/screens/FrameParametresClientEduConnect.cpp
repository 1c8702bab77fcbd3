/*
 * Shows whether the EduConnect service address is declared and lets the user request the
 * declaration. Initialiser copies the provider's settings into FParametres, and AfficherEtat turns
 * two of its flags into visible labels and a button state. A click runs Declarer, which subscribes
 * a TAbonne and then asks the provider; the answer passes through TAbonne to
 * SurResulatDeclarationUrl, which ends the subscription and refreshes the display. FAbonne holds
 * at most one subscription at a time, and the destructor ends any that is left.
 */
#include "administration/screens/FrameParametresClientEduConnect.h"

#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtFormeReference.h"
#include "CommunProduits/Affichage/controls/KtGroupBox.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "administration/delegations/FournisseurInformationDelegation.h"
#include "administration/screens/BoutonsValidation.h"
#include "communication/InvocateurMultiple.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/NotifAS_IntegrationEduConnect.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/RessourcesFiches.h"

KT_DEFINIR_CLASSE(TFrameParametresClientEduConnect, TKtSkinForm, IFrameASParametresDelegation)

namespace {

using plateforme::EnfantFiche;

KT_CHAINE_RESSOURCE(RS_Description,
                    u"EduConnect est le service de délégation d'identification pour les services "
                    u"numériques des établissements scolaires.\r\nIl permet aux parents et aux "
                    u"élèves de se connecter à %0:s en utilisant leur identifiant EduConnect.\r\n"
                    u"Pour le moment, il n'est accessible qu'aux établissements pilotes.");
KT_CHAINE_RESSOURCE(RS_Declaration, u"Déclaration de l'URL d'interconnexion");
KT_CHAINE_RESSOURCE(RS_DeclarationInconnue,
                    u"Cliquez sur le bouton de déclaration pour établir l'interconnexion");
KT_CHAINE_RESSOURCE(RS_DeclarationOk,
                    u"La déclaration d'URL est effective. Vous pouvez activer la délégation.");
KT_CHAINE_RESSOURCE(RS_DeclarationNonPilote,
                    u"Déclaration impossible. Vous ne faites pas parti des établissements "
                    u"pilotes.\r\nRapprochez-vous du service EduConnect.");
KT_CHAINE_RESSOURCE(RS_Declarer, u"Déclarer l'URL");
KT_CHAINE_RESSOURCE(RS_Valider, u"&Valider");

// The window's subscriber to the declaration's answer; the window forgets it before it goes.
class TAbonne : public TObjetInterfacable, public virtual INotifASIntegrationEduConnect {
    KT_CLASSE(TAbonne, TObjetInterfacable)
public:
    explicit TAbonne(TFrameParametresClientEduConnect* AFenetre)
        : TObjetInterfacable(true), FFenetre(AFenetre) {}
    // Once this is called, an answer still on its way finds a null window and is ignored instead
    // of reaching a destroyed one.
    void Oublier() { FFenetre = nullptr; }
    void SurResulatDeclarationUrl(bool AUrlDeclaree, bool AEstPilote) override {
        // The window drops this subscriber while it handles the answer.
        const Ref<INotifASIntegrationEduConnect> garde(this);
        // This call leads to Desabonner, which calls Oublier on this very object and releases the
        // window's reference to it. FFenetre may therefore be null on return.
        if (FFenetre) FFenetre->SurResulatDeclarationUrl(AUrlDeclaree, AEstPilote);
    }

private:
    // A plain pointer, because the window already holds the subscriber by reference and a counted
    // one back would form a cycle.
    TFrameParametresClientEduConnect* FFenetre;
};

KT_DEFINIR_CLASSE(TAbonne, TObjetInterfacable, INotifASIntegrationEduConnect)

TKtLabel* Texte(TFrameParametresClientEduConnect& F, TWinControl* AParent, const Char* ANom) {
    auto* l = EnfantFiche<TKtLabel>(F, AParent, ANom, alTop);
    // With wrapping and automatic size together, the label's height follows its text and width;
    // AfficherEtat then fits the group and the form around it.
    l->SetWordWrap(true);
    l->SetAutoSize(true);
    l->SetAlignWithMargins(true);
    l->Margins()->SetBounds(0, 2, 0, 6);
    return l;
}

void RessourceFrameParametresClientEduConnect(TFrameParametresClientEduConnect& F) {
    F.PanelBoutons = OuvrirDialogueAvecBoutons(F, TSize{520, 240}, 8);
    F.BtnOk = EnfantFiche<TKtButton>(F, F.PanelBoutons, u"BtnOk", alRight);
    F.BtnOk->SetWidth(88);
    F.BtnOk->SetAlignWithMargins(true);
    F.BtnOk->Margins()->SetBounds(6, 8, 0, 8);
    // The result that Executer compares with; this is the only button placed in the bottom panel.
    F.BtnOk->SetModalResult(mrOk);
    F.BtnOk->SetDefault(true);
    F.lblDescription = Texte(F, &F, u"lblDescription");
    F.grpDeclaration = EnfantFiche<TKtGroupBox>(F, &F, u"grpDeclaration", alTop);
    F.lblDeclarationInconnue = Texte(F, F.grpDeclaration, u"lblDeclarationInconnue");
    F.lblDeclarationOk = Texte(F, F.grpDeclaration, u"lblDeclarationOk");
    F.lblDeclarationNonPilote = Texte(F, F.grpDeclaration, u"lblDeclarationNonPilote");
    F.pnlBoutonDeclaration =
        EnfantFiche<TKtSkinPanel>(F, F.grpDeclaration, u"pnlBoutonDeclaration", alTop);
    // A height of 33 less the button's margins of 4 above and 4 below leaves 25 for the button.
    F.pnlBoutonDeclaration->SetHeight(33);
    F.btnDeclaration = EnfantFiche<TKtButton>(F, F.pnlBoutonDeclaration, u"btnDeclaration", alLeft);
    F.btnDeclaration->SetWidth(120);
    F.btnDeclaration->SetAlignWithMargins(true);
    F.btnDeclaration->Margins()->SetBounds(0, 4, 0, 4);
}

} // namespace

KT_RESSOURCE_FICHE(TFrameParametresClientEduConnect, RessourceFrameParametresClientEduConnect)

TFrameParametresClientEduConnect::TFrameParametresClientEduConnect(
    TInvocateur* AInvocateur, IMonsieurFiche* AMonsieurFiche, IInformationApplication* AInformation,
    IFournisseurInformationsEduConnect* AFournisseur)
    : TKtSkinForm(TrouverFormeReference(nullptr), KtSkinForm::GenreSkinDefaut),
      FInvocateur(AInvocateur), FMonsieurFiche(AMonsieurFiche), FInformation(AInformation),
      FFournisseur(AFournisseur) {}

TFrameParametresClientEduConnect::~TFrameParametresClientEduConnect() {
    // The subscriber is a separate counted object that may outlive the window, so its pointer back
    // must be cleared before the window goes.
    Desabonner();
}

void TFrameParametresClientEduConnect::DoCreate() {
    // Without application information the product name is empty and the description is shown with
    // nothing in its place.
    lblDescription->SetCaption(
        Format(RS_Description, {FInformation ? FInformation->GetNomProduit() : String()}));
    grpDeclaration->SetCaption(RS_Declaration);
    lblDeclarationInconnue->SetCaption(RS_DeclarationInconnue);
    lblDeclarationOk->SetCaption(RS_DeclarationOk);
    lblDeclarationNonPilote->SetCaption(RS_DeclarationNonPilote);
    btnDeclaration->SetCaption(RS_Declarer);
    btnDeclaration->OnClick = [this](TObject*) { Declarer(); };
    BtnOk->SetCaption(RS_Valider);
    TKtSkinForm::DoCreate();
}

bool TFrameParametresClientEduConnect::CertificatAbandonne() {
    // This window ignores the certificate passed to Initialiser, so there is never one to give up.
    return false;
}

void TFrameParametresClientEduConnect::Initialiser(const String& ATitre, const Ref<ICertificat>&,
                                                   const String&) {
    SetCaption(ATitre);
    // Without a provider FParametres keeps the values it had, and the state is displayed from
    // those.
    if (FFournisseur) FParametres = FFournisseur->GetParametres();
    AfficherEtat();
}

bool TFrameParametresClientEduConnect::Executer() {
    // Nothing is written on validation: the declaration is requested as soon as its button is
    // clicked, and the result only says how the window was closed.
    return ShowModal() == mrOk;
}

void TFrameParametresClientEduConnect::AfficherEtat() {
    const bool pilote = FParametres.EstPilote;
    const bool declaree = FParametres.UrlDeServiceDeclaree;
    // For a pilot school with no declared address, the button is enabled and the invitation to
    // declare is shown. Once the address is declared, the button is disabled and lblDeclarationOk
    // replaces the invitation.
    btnDeclaration->SetEnabled(pilote && !declaree);
    lblDeclarationInconnue->SetVisible(pilote && !declaree);
    lblDeclarationOk->SetVisible(declaree);
    lblDeclarationNonPilote->SetVisible(!pilote);
    // Showing and hiding labels disturbs the stacking of top-aligned controls, so the order is set
    // again at each refresh, with the button's row last.
    TControl* const ordre[] = {lblDeclarationInconnue, lblDeclarationOk, lblDeclarationNonPilote,
                               pnlBoutonDeclaration};
    OrdonnerControlesAlignes(ordre);
    // The group is fitted before the form, whose height depends on it.
    grpDeclaration->AjusterHauteurAuContenu();
    SetClientHeight(TailleContenuAvecMarges(this, false).cy);
}

void TFrameParametresClientEduConnect::Desabonner() {
    if (!FAbonne) return;
    // The reference has the interface's type, which lacks Oublier, hence the cast. Forgetting the
    // window comes first, so an answer arriving during the unsubscription does nothing.
    if (auto* a = dynamic_cast<TAbonne*>(FAbonne.Get())) a->Oublier();
    if (FInvocateur) FInvocateur->Desabonner(FAbonne);
    FAbonne = nullptr;
}

void TFrameParametresClientEduConnect::Declarer() {
    // A second click before the answer replaces the earlier subscription, so one answer is not
    // handled twice.
    Desabonner();
    FAbonne = Ref<INotifASIntegrationEduConnect>(Creer<TAbonne>(this));
    // The subscription precedes the request, so that an answer arriving during the call to the
    // provider is not missed.
    if (FInvocateur) FInvocateur->Abonner(FAbonne, false);
    if (FFournisseur) FFournisseur->DeclarerUrlDeService();
}

void TFrameParametresClientEduConnect::SurResulatDeclarationUrl(bool AUrlDeclaree,
                                                                bool AEstPilote) {
    // One request expects one answer, so the subscription ends here; the next click creates a new
    // subscriber.
    Desabonner();
    // The answer updates the window's own copy and the provider is not read again. With both
    // values true, the refresh disables the button and shows lblDeclarationOk.
    FParametres.EstPilote = AEstPilote;
    FParametres.UrlDeServiceDeclaree = AUrlDeclaree;
    AfficherEtat();
}

#include "sessions/dialogs/Fiche_VerificationMDP.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtEditPassword.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "application/GestionSaisies.h"
#include "application/I_MessageSimple.h"
#include "platform/vcl/RessourcesFiches.h"
#include "sessions/passwords/UtilitaireMotDePasse.h"

KT_DEFINIR_CLASSE(TDlgVerificationMDP, TKtSkinForm)
KT_DEFINIR_MESSAGES(TDlgVerificationMDP, KT_MESSAGE(CM_CHILDKEY, CMChildKey))

namespace Fiche_VerificationMDP {
KT_CHAINE_RESSOURCE(RS_Identification, u"Identification");
KT_CHAINE_RESSOURCE(RS_Connexion, u"Connexion");
KT_CHAINE_RESSOURCE(RS_MotDePasse, u"Mot de passe");
KT_CHAINE_RESSOURCE(RS_IdentifiantDeConnexion, u"Identifiant de connexion");
KT_CHAINE_RESSOURCE(RS_Valider, u"Valider");
KT_CHAINE_RESSOURCE(RS_Annuler, u"Annuler");
KT_CHAINE_RESSOURCE(RS_SaisieIdentifiantObligatoire,
                    u"La saisie de votre idenfiant est obligatoire");
KT_CHAINE_RESSOURCE(RS_SaisieMotDePasseObligatoire, u"La saisie du mot de passe est obligatoire");
} // namespace Fiche_VerificationMDP

namespace {

using namespace Fiche_VerificationMDP;

template <class C>
C* Enfant(TDlgVerificationMDP& AFiche, TWinControl* AParent, const Char* ANom, int32_t ATop) {
    auto* c = plateforme::EnfantFiche<C>(AFiche, AParent, ANom, alTop);
    c->SetTop(ATop);
    c->SetAlignWithMargins(true);
    return c;
}

TKtButton* Bouton(TDlgVerificationMDP& AFiche, const Char* ANom, int32_t ALeft) {
    auto* b = plateforme::EnfantFiche<TKtButton>(AFiche, AFiche.PanelBouton, ANom, alRight);
    b->SetAlignWithMargins(true);
    b->SetBounds(ALeft, 0, 69, 22);
    b->SetGroupeAlignementIndex(1);
    b->OnMouseDown = [&AFiche](TObject* S, TMouseButton B, TShiftState Sh, int32_t X, int32_t Y) {
        AFiche.SurMouseDown(S, B, Sh, X, Y);
    };
    return b;
}

// Its design at 96 dpi.
void RessourceDlgVerificationMDP(TDlgVerificationMDP& AFiche) {
    OuvrirFiche(AFiche, {.ClientSize = TSize{216, 131},
                         .MinSize = TSize{100, 100},
                         .DefaultMonitor = dmMainForm,
                         .Position = poMainFormCenter,
                         .PopupMode = pmAuto});
    AFiche.DisableAlign();
    AFiche.OnCreate = [&AFiche](TObject* S) { AFiche.FormCreate(S); };
    AFiche.OnShow = [&AFiche](TObject* S) { AFiche.FormShow(S); };

    // Top-aligned controls keep the order of their tops.
    AFiche.LabelExplication = Enfant<TKtLabel>(AFiche, &AFiche, u"LabelExplication", 0);
    AFiche.LabelExplication->SetWordWrap(true);
    AFiche.LabelExplication->SetVisible(false);
    AFiche.LUserName = Enfant<TKtLabel>(AFiche, &AFiche, u"LUserName", 20);
    AFiche.PUserName = Enfant<TKtEdit>(AFiche, &AFiche, u"PUserName", 40);
    AFiche.PUserName->SetTabOrder(0);
    AFiche.PUserName->OnKeyDown = [&AFiche](TObject* S, uint16_t& K, TShiftState Sh) {
        AFiche.PUserNameKeyDown(S, K, Sh);
    };
    AFiche.Label1 = Enfant<TKtLabel>(AFiche, &AFiche, u"Label1", 66);
    AFiche.Label1->Margins()->SetTop(6);
    AFiche.EditMotDePasse = Enfant<TKtEditPassword>(AFiche, &AFiche, u"EditMotDePasse", 86);
    AFiche.EditMotDePasse->SetTabOrder(1);
    AFiche.PanelBouton = Enfant<TKtSkinPanel>(AFiche, &AFiche, u"PanelBouton", 112);
    AFiche.PanelBouton->SetHeight(28);
    AFiche.PanelBouton->SetTabOrder(2);

    // Right-aligned controls, placed together, keep the order of their lefts: OK right-most.
    AFiche.PanelBouton->DisableAlign();
    AFiche.BtnCancel = Bouton(AFiche, u"BtnCancel", 60);
    AFiche.BtnCancel->SetCancel(true);
    AFiche.BtnCancel->SetModalResult(mrCancel);
    AFiche.BtnOK = Bouton(AFiche, u"BtnOK", 140);
    AFiche.BtnOK->SetDefault(true);
    AFiche.BtnOK->OnClick = [&AFiche](TObject* S) { AFiche.BtnOKClick(S); };
    AFiche.BtnOK->SetTabOrder(0);
    AFiche.BtnCancel->SetTabOrder(1);
    AFiche.PanelBouton->EnableAlign();
    AFiche.SetAutoSize(true);
    AFiche.EnableAlign();
}

// The title-less message; the focus then goes back to the edit at fault.
void Refuser(const String& AMessage, TWinControl* AEdit) {
    I_MessageSimple::MessageSansTitre(AMessage);
    if (AEdit->CanFocus()) AEdit->SetFocus();
}

} // namespace

KT_RESSOURCE_FICHE(TDlgVerificationMDP, RessourceDlgVerificationMDP)

TDlgVerificationMDP::TDlgVerificationMDP(TComponent* AOwner)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {
    FMotDePasseFerme.Affecter(String());
}

TDlgVerificationMDP::~TDlgVerificationMDP() {
    if (EditMotDePasse) EditMotDePasse->EffacerMotDePasse();
}

void TDlgVerificationMDP::FormCreate(TObject* /*Sender*/) {
    PUserName->SetMaxLength(TailleMaxIdentifiant);
    SetCaption(RS_Connexion);
}

void TDlgVerificationMDP::FormShow(TObject* /*Sender*/) {
    Label1->SetCaption(String(RS_MotDePasse) + u" :");
    BtnOK->SetCaption(RS_Valider);
    BtnCancel->SetCaption(RS_Annuler);
    LUserName->SetCaption(String(RS_IdentifiantDeConnexion) + u" :");
    AutoriserSaisie();
    if (FEditInitial) {
        TWinControl* edit = FEditInitial;
        FEditInitial = nullptr;
        SetActiveControl(edit);
        if (edit->CanFocus()) edit->SetFocus();
    }
}

void TDlgVerificationMDP::PUserNameKeyDown(TObject* /*Sender*/, uint16_t& Key,
                                           TShiftState /*Shift*/) {
    if (Key != VK_RETURN) return;
    // Enter moves on to the password; it does not validate the dialog from here.
    Key = 0;
    if (EditMotDePasse->CanFocus()) EditMotDePasse->SetFocus();
}

void TDlgVerificationMDP::CMChildKey(TMessage& AMessage) {
    if (reinterpret_cast<TWinControl*>(AMessage.LParam) == PUserName) {
        uint16_t touche = static_cast<uint16_t>(AMessage.WParam);
        PUserNameKeyDown(PUserName, touche, {});
        if (touche == 0) {
            AMessage.Result = 1;
            return;
        }
    }
    DispatchHerite(TDlgVerificationMDP::ClassInfo(), AMessage);
}

void TDlgVerificationMDP::SurMouseDown(TObject* /*Sender*/, TMouseButton /*Button*/,
                                       TShiftState /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {
    TSingletonGestionSaisies::SortirSiEnSaisie(false);
}

void TDlgVerificationMDP::BtnOKClick(TObject* /*Sender*/) {
    if (PUserName->Visible() && Trim(PUserName->Text()).empty()) {
        Refuser(RS_SaisieIdentifiantObligatoire, PUserName);
        return;
    }
    // Trimmed only to tell a blank password; the password itself stays as typed.
    if (Trim(EditMotDePasse->Text()).empty()) {
        Refuser(RS_SaisieMotDePasseObligatoire, EditMotDePasse);
        return;
    }
    // Half a surrogate pair would reach the server as U+FFFD: another password than typed.
    if (TUtilitaireMotDePasse::ContientDemiPaire(EditMotDePasse->Text())) {
        Refuser(UtilitaireMotDePasse::RS_MotDePasseCaractereInvalide, EditMotDePasse);
        return;
    }
    SetModalResult(mrOk);
    InterdireSaisie();
}

String TDlgVerificationMDP::GetLoginSaisi() const {
    return PUserName->Text();
}

TypeMotDePasseOffusque TDlgVerificationMDP::GetMotDePasseSaisi() const {
    return FFerme ? FMotDePasseFerme.Dupliquer() : EditMotDePasse->MotDePasseOffusque();
}

void TDlgVerificationMDP::ActiverSaisie(bool AValeur) {
    BtnOK->SetEnabled(AValeur);
    BtnCancel->SetEnabled(AValeur);
    EditMotDePasse->SetEnabled(AValeur);
    SetEnabled(AValeur);
}

void TDlgVerificationMDP::InterdireSaisie() {
    ActiverSaisie(false);
}

void TDlgVerificationMDP::AutoriserSaisie() {
    ActiverSaisie(true);
}

void TDlgVerificationMDP::DoShow() {
    FFerme = false;
    TKtSkinForm::DoShow();
}

void TDlgVerificationMDP::DoHide() {
    FMotDePasseFerme = EditMotDePasse->MotDePasseOffusque();
    FFerme = true;
    EditMotDePasse->EffacerMotDePasse();
    TKtSkinForm::DoHide();
}

namespace Fiche_VerificationMDP {

bool SaisirLoginEtMotDePasse(const String& ATitre, const String& AExplication,
                             const String& ALoginInitial, String& ALogin,
                             TypeMotDePasseOffusque& AMotDePasse) {
    ALogin.clear();
    AMotDePasse.Affecter(String());
    auto* dlg = Creer<TDlgVerificationMDP>(nullptr);
    try {
        dlg->SetCaption(ATitre.empty() ? String(RS_Identification) : ATitre);
        // Shown first: it wraps at the width its alignment gives it.
        dlg->LabelExplication->SetVisible(!AExplication.empty());
        dlg->LabelExplication->SetCaption(AExplication);
        dlg->LUserName->SetVisible(true);
        dlg->PUserName->SetVisible(true);
        if (!ALoginInitial.empty()) dlg->PUserName->SetText(ALoginInitial);
        dlg->PUserName->SetEnabled(true);
        dlg->EditMotDePasse->EffacerMotDePasse();
        dlg->AffecterEditInitial(ALoginInitial.empty()
                                     ? static_cast<TWinControl*>(dlg->PUserName)
                                     : static_cast<TWinControl*>(dlg->EditMotDePasse));
        dlg->AutoriserSaisie();
        const bool ok = dlg->ShowModal() == mrOk;
        if (ok) {
            ALogin = dlg->GetLoginSaisi();
            AMotDePasse = dlg->GetMotDePasseSaisi();
        }
        dlg->Free();
        return ok;
    } catch (...) {
        dlg->Free();
        throw;
    }
}

} // namespace Fiche_VerificationMDP

#include "sessions/dialogs/Fiche_CreationNouvelUtilisateur.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtComCtrls.h"
#include "CommunProduits/Affichage/controls/KtEditPassword.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "application/I_MessageSimple.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/RessourcesFiches.h"
#include "sessions/dialogs/Fiche_VerificationMDP.h"
#include "sessions/passwords/LabelLienPolitiqueMdP.h"
#include "sessions/passwords/UtilitaireMotDePasseFrame.h"
#include "sessions/passwords/ViewerContraintesMotDePasse.h"

#include <algorithm>
#include <type_traits>

KT_DEFINIR_CLASSE(TFicheCreationNouvelUtilisateur, TKtSkinForm)

namespace Fiche_CreationNouvelUtilisateur {
KT_CHAINE_RESSOURCE(RS_CreationPremierSuperAdministrateur,
                    u"Création du premier superadministrateur");
KT_CHAINE_RESSOURCE(RS_Nom, u"Nom :");
KT_CHAINE_RESSOURCE(RS_Prenom, u"Prénom :");
KT_CHAINE_RESSOURCE(RS_SaisieMotDePasse_D, u"Saisie du mot de passe (au moins %d caractères ) :");
KT_CHAINE_RESSOURCE(RS_ConfirmationMotDePasse, u"Confirmation du mot de passe :");
KT_CHAINE_RESSOURCE(RS_MotDePasseAvecEspacesAuxBords,
                    u"Le mot de passe ne doit ni commencer ni se terminer par un espace");
} // namespace Fiche_CreationNouvelUtilisateur

namespace {

using namespace Fiche_CreationNouvelUtilisateur;
using TFiche = TFicheCreationNouvelUtilisateur;

template <class C>
C* Enfant(TFiche& AFiche, TWinControl* AParent, const Char* ANom, TAlign AAlign, int32_t ATop) {
    auto* c = plateforme::EnfantFiche<C>(AFiche, AParent, ANom, AAlign);
    c->SetTop(ATop);
    return c;
}

// The panel's top-aligned controls: a left margin of 10, the edits a right margin of 15.
template <class C>
C* Champ(TFiche& AFiche, const Char* ANom, int32_t ATop, int32_t ATabOrder = -1) {
    auto* c = Enfant<C>(AFiche, AFiche.PanelMotDePasse, ANom, alTop, ATop);
    c->SetAlignWithMargins(true);
    c->Margins()->SetLeft(10);
    if constexpr (std::is_base_of_v<TCustomEdit, C>) {
        c->Margins()->SetRight(15);
        c->SetTabOrder(ATabOrder);
        c->OnChange = [&AFiche](TObject* S) { AFiche.EditChange(S); };
    }
    return c;
}

TKtButton* Bouton(TFiche& AFiche, const Char* ANom, TModalResult AModal, int32_t ALeft) {
    auto* b = Enfant<TKtButton>(AFiche, AFiche.PanelBouton, ANom, alRight, 0);
    b->SetAlignWithMargins(true);
    b->Margins()->SetTop(2);
    b->Margins()->SetBottom(2);
    b->SetBounds(ALeft, 0, 69, 22);
    b->SetGroupeAlignementIndex(1);
    b->SetModalResult(AModal);
    return b;
}

// Its design at 96 dpi.
void RessourceFicheCreationNouvelUtilisateur(TFiche& AFiche) {
    OuvrirFiche(AFiche, {.ClientSize = TSize{751, 297},
                         .MinSize = TSize{100, 100},
                         .DefaultMonitor = dmMainForm,
                         .Position = poMainFormCenter});
    AFiche.DisableAlign();
    AFiche.OnShow = [&AFiche](TObject* S) { AFiche.FormShow(S); };

    AFiche.PanelBouton = Enfant<TKtSkinPanel>(AFiche, &AFiche, u"PanelBouton", alBottom, 271);
    AFiche.PanelBouton->SetHeight(26);
    AFiche.PanelBouton->SetTabOrder(2);
    // Right-aligned controls, placed together, keep the order of their lefts: OK right-most.
    AFiche.PanelBouton->DisableAlign();
    AFiche.BtnCancel = Bouton(AFiche, u"BtnCancel", mrCancel, 600);
    AFiche.BtnCancel->SetCancel(true);
    AFiche.BtnOK = Bouton(AFiche, u"BtnOK", mrOk, 680);
    AFiche.BtnOK->OnClick = [&AFiche](TObject* S) { AFiche.BtnOKClick(S); };
    AFiche.BtnCancel->SetTabOrder(0);
    AFiche.BtnOK->SetTabOrder(1);
    AFiche.PanelBouton->EnableAlign();

    AFiche.PanelMotDePasse = Enfant<TKtSkinPanel>(AFiche, &AFiche, u"PanelMotDePasse", alLeft, 0);
    AFiche.PanelMotDePasse->SetWidth(297);
    AFiche.PanelMotDePasse->SetTabOrder(0);
    AFiche.LabelExplication = Champ<TKtLabel>(AFiche, u"LabelExplication", 0);
    AFiche.LabelExplication->SetVisible(false);
    AFiche.LabelExplication->SetWordWrap(true);
    AFiche.LabelExplication->SetAutoSize(false);
    AFiche.LabelNom = Champ<TKtLabel>(AFiche, u"LabelNom", 20);
    AFiche.EditNom = Champ<TKtEdit>(AFiche, u"EditNom", 40, 0);
    AFiche.LabelPrenom = Champ<TKtLabel>(AFiche, u"LabelPrenom", 66);
    AFiche.EditPrenom = Champ<TKtEdit>(AFiche, u"EditPrenom", 86, 1);
    AFiche.LabelLogin = Champ<TKtLabel>(AFiche, u"LabelLogin", 112);
    AFiche.EditLogin = Champ<TKtEdit>(AFiche, u"EditLogin", 132, 2);
    AFiche.LblMotDePasse = Champ<TKtLabel>(AFiche, u"LblMotDePasse", 158);
    AFiche.EditMotDePasse = Champ<TKtEditPassword>(AFiche, u"EditMotDePasse", 178, 3);
    AFiche.LblConfirmationMDP = Champ<TKtLabel>(AFiche, u"LblConfirmationMDP", 204);
    AFiche.EditMotDePasseConf = Champ<TKtEditPassword>(AFiche, u"EditMotDePasseConf", 224, 4);

    AFiche.PanelMessages = Enfant<TKtSkinPanel>(AFiche, &AFiche, u"PanelMessages", alClient, 0);
    AFiche.PanelMessages->SetAlignWithMargins(true);
    AFiche.PanelMessages->Margins()->SetLeft(10);
    AFiche.PanelMessages->SetTabOrder(1);
    AFiche.EnableAlign();
}

// A clear copy wiped whatever way the check leaves.
struct TClair {
    String Texte;
    ~TClair() { OffuscationMemoire::Effacer(Texte); }
};

String Rogne(const String& ATexte) {
    return String(Trim(ATexte));
}

bool AvecEspacesAuxBords(const String& ATexte) {
    return Trim(ATexte).size() != ATexte.size();
}

String EnClairOuVide(const TypeLoginOffusque& AValeur) {
    return AValeur.ValeurOffusquee.empty() ? String() : AValeur.EnClair();
}

} // namespace

KT_RESSOURCE_FICHE(TFicheCreationNouvelUtilisateur, RessourceFicheCreationNouvelUtilisateur)

TFicheCreationNouvelUtilisateur::TFicheCreationNouvelUtilisateur(TComponent* AOwner)
    : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {
    FMotDePasseFerme.Affecter(String());
}

TFicheCreationNouvelUtilisateur::~TFicheCreationNouvelUtilisateur() {
    if (EditMotDePasse) EditMotDePasse->EffacerMotDePasse();
    if (EditMotDePasseConf) EditMotDePasseConf->EffacerMotDePasse();
}

void TFicheCreationNouvelUtilisateur::Preparer(TypeOptionsGenerationMotDePasse AOptions,
                                               int32_t ATailleMin,
                                               IInformationApplication* AInformationApplication) {
    FOptionsGenerationMotDePasse = AOptions;
    FTailleMinMotDePasse = ATailleMin;
    LabelNom->SetCaption(RS_Nom);
    LabelPrenom->SetCaption(RS_Prenom);
    LabelLogin->SetCaption(Fiche_VerificationMDP::RS_IdentifiantDeConnexion);
    LblMotDePasse->SetCaption(Format(RS_SaisieMotDePasse_D, {ATailleMin}));
    LblConfirmationMDP->SetCaption(RS_ConfirmationMotDePasse);
    FLabelLien = Creer<TLabelLienPolitiqueMdP>(this, AInformationApplication);
    // Over the left of the buttons' panel: on the form, that panel would cover it.
    FLabelLien->SetParent(PanelBouton);
    BtnOK->SetCaption(Fiche_VerificationMDP::RS_Valider);
    BtnCancel->SetCaption(Fiche_VerificationMDP::RS_Annuler);
    SetActiveControl(EditMotDePasse);
    BtnOK->SetEnabled(false);
    SetClientWidth(LblConfirmationMDP->Width() + PanelMotDePasse->Width() + 10);
    PanelBouton->SetLeft(5);
}

void TFicheCreationNouvelUtilisateur::FormShow(TObject* /*Sender*/) {
    TKtEditPassword* conf = EditMotDePasseConf;
    SetClientHeight(conf->Top() + conf->Height() + conf->Margins()->Bottom() +
                    PanelMotDePasse->Margins()->Bottom() + PanelBouton->Height() +
                    PanelBouton->Margins()->Top() + PanelBouton->Margins()->Bottom());
    if (FLabelLien) {
        // The gap between the confirmation's label and its edit, below the edit; in the
        // buttons' panel, no higher than its top.
        const int32_t ecart =
            conf->Top() - (LblConfirmationMDP->Top() + LblConfirmationMDP->Height());
        const int32_t haut = conf->Top() + conf->Height() + ecart - PanelBouton->Top();
        FLabelLien->SetLeft(conf->Left());
        FLabelLien->SetTop(std::max(0, haut));
    }
    if (!FViewer) {
        FViewer = TUtilitaireMotDePasseFrame::CreateViewerInitialiseSansCoches(
            PanelMessages, FTailleMinMotDePasse, FOptionsGenerationMotDePasse, false, false);
        FViewer->SetAlign(alTop);
    }
    SetActiveControl(EditNom);
}

void TFicheCreationNouvelUtilisateur::EditChange(TObject* /*Sender*/) {
    if (!BtnOK) return;
    const TClair mdp{Rogne(EditMotDePasse->Text())};
    const TClair conf{Rogne(EditMotDePasseConf->Text())};
    BtnOK->SetEnabled(!Trim(EditNom->Text()).empty() && !Trim(EditPrenom->Text()).empty() &&
                      Trim(EditLogin->Text()).size() >= TailleMinIdentifiant &&
                      !mdp.Texte.empty() && !conf.Texte.empty() && mdp.Texte == conf.Texte);
}

void TFicheCreationNouvelUtilisateur::BtnOKClick(TObject* /*Sender*/) {
    const TClair mdp{EditMotDePasse->Text()};
    if (mdp.Texte != EditMotDePasseConf->Text()) {
        SetModalResult(mrNone);
        return;
    }
    // Too long to judge, or a character that could not be kept as typed: said in words, the
    // rules are not looked at.
    const String defaut = TUtilitaireMotDePasse::DefautSaisie(mdp.Texte);
    if (!defaut.empty()) {
        SetModalResult(mrNone);
        I_MessageSimple::MessageSansTitre(defaut);
        if (EditMotDePasse->CanFocus()) EditMotDePasse->SetFocus();
        return;
    }
    // Stored as typed, a password with blanks at its ends could not be typed back by a user
    // who did not see them; trimmed, it would not be the one typed.
    if (AvecEspacesAuxBords(mdp.Texte)) {
        SetModalResult(mrNone);
        I_MessageSimple::MessageSansTitre(RS_MotDePasseAvecEspacesAuxBords);
        if (EditMotDePasse->CanFocus()) EditMotDePasse->SetFocus();
        return;
    }
    if (!FViewer) return;
    if (!TUtilitaireMotDePasseFrame::VerifContraintesUpdateFrame(
            FTailleMinMotDePasse, FOptionsGenerationMotDePasse, mdp.Texte, {}, true, false,
            FViewer))
        SetModalResult(mrNone);
}

TypeMotDePasseOffusque TFicheCreationNouvelUtilisateur::MotDePasseSaisi() const {
    return FFerme ? FMotDePasseFerme.Dupliquer() : EditMotDePasse->MotDePasseOffusque();
}

void TFicheCreationNouvelUtilisateur::DoShow() {
    FFerme = false;
    TKtSkinForm::DoShow();
}

void TFicheCreationNouvelUtilisateur::DoHide() {
    FMotDePasseFerme = EditMotDePasse->MotDePasseOffusque();
    FFerme = true;
    EditMotDePasse->EffacerMotDePasse();
    EditMotDePasseConf->EffacerMotDePasse();
    TKtSkinForm::DoHide();
}

namespace Fiche_CreationNouvelUtilisateur {

bool SaisirPremierSuperAdministrateur(const String& ATitre, const String& AExplication,
                                      TypeOptionsGenerationMotDePasse AOptionsGenerationMotDePasse,
                                      int32_t ATailleMinMotDePasse,
                                      IInformationApplication* AInformationApplication,
                                      String& ANom, String& APrenom, TypeLoginOffusque& ALogin,
                                      TypeMotDePasseOffusque& AMotDePasse) {
    auto* fiche = Creer<TFicheCreationNouvelUtilisateur>(nullptr);
    try {
        fiche->SetCaption(ATitre.empty() ? String(RS_CreationPremierSuperAdministrateur) : ATitre);
        fiche->Preparer(AOptionsGenerationMotDePasse, ATailleMinMotDePasse,
                        AInformationApplication);
        if (!AExplication.empty()) {
            // Shown first: it wraps at the width its alignment gives it.
            fiche->LabelExplication->SetVisible(true);
            fiche->LabelExplication->SetCaption(AExplication);
            fiche->LabelExplication->SetAutoSize(true);
        }
        fiche->EditNom->SetText(ANom);
        fiche->EditPrenom->SetText(APrenom);
        String login = EnClairOuVide(ALogin);
        fiche->EditLogin->SetText(login);
        OffuscationMemoire::Effacer(login);
        if (!AMotDePasse.ValeurOffusquee.empty()) {
            fiche->EditMotDePasse->AffecterMotDePasse(AMotDePasse);
            fiche->EditMotDePasseConf->AffecterMotDePasse(AMotDePasse);
        }
        const bool ok = fiche->ShowModal() == mrOk;
        if (ok) {
            ANom = Rogne(fiche->EditNom->Text());
            APrenom = Rogne(fiche->EditPrenom->Text());
            String identifiant = Rogne(fiche->EditLogin->Text());
            ALogin = TypeLoginOffusque::Create(identifiant);
            OffuscationMemoire::Effacer(identifiant);
            AMotDePasse = fiche->MotDePasseSaisi();
        }
        fiche->Free();
        return ok;
    } catch (...) {
        fiche->Free();
        throw;
    }
}

} // namespace Fiche_CreationNouvelUtilisateur

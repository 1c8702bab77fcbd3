/*
 * Shows a modal form for typing or reading a multi-line text and gives the result back to its
 * caller. SaisirMemo creates the form, Preparer fills it before it is shown, and the text is read
 * back only when it closes with mrOk. Unless the caller asks otherwise, Enter validates and
 * Shift+Enter starts a new line; the key-down and key-press handlers share FEntreeValidee to
 * achieve this. The resize handler keeps a minimum room for the memo.
 */
#include "CommunProduits/Affichage/dialogs/FicheMemo.h"

#include "CommunProduits/Affichage/base/KtOuvertureFiche.h"
#include "CommunProduits/Affichage/controls/KtLabel.h"
#include "CommunProduits/Affichage/controls/KtSkinPanel.h"
#include "CommunProduits/Affichage/controls/KtStdCtrls.h"
#include "CommunProduits/Affichage/dialogs/KtSpellRichEdit.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/RessourcesFiches.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TFicheMemo, TKtSkinForm)

KT_CHAINE_RESSOURCE(RS_SaisirMemoValider, u"Valider");
KT_CHAINE_RESSOURCE(RS_SaisirMemoAnnuler, u"Annuler");
KT_CHAINE_RESSOURCE(RS_SaisirMemoAideRetourChariot,
                    u"Pour insérer un retour à la ligne taper Maj. + Entrée");

namespace {

// The memo keeps at least this height when the form is made smaller.
constexpr int32_t kHauteurMinMemo = 60;

// PanelBas must exist first, as it is the parent. AModal is what ShowModal returns when the button
// is clicked, so no click handler is needed.
TKtButton* Bouton(TFicheMemo& AFiche, const Char* ANom, TModalResult AModal, int32_t ALeft) {
    auto* b = plateforme::EnfantFiche<TKtButton>(AFiche, AFiche.PanelBas, ANom, alRight);
    b->SetAlignWithMargins(true);
    b->SetBounds(ALeft, 0, 69, 22);
    b->SetModalResult(AModal);
    b->SetGroupeAlignementIndex(0);
    return b;
}

// Its design at 96 dpi.
void RessourceFicheMemo(TFicheMemo& AFiche) {
    OuvrirFiche(AFiche, {.Caption = u"Mémo",
                         .Resizeable = true,
                         .HorzScrollBarVisible = false,
                         .ClientSize = TSize{539, 165},
                         .MinSize = TSize{100, 100},
                         .DefaultMonitor = dmMainForm});
    // Held until the last control is in place, so that the layout is computed from the final
    // order. It must stay paired with the EnableAlign that closes the function.
    AFiche.DisableAlign();
    AFiche.OnCanResize = [&AFiche](TObject* S, int32_t& W, int32_t& H, bool& R) {
        AFiche.FormCanResize(S, W, H, R);
    };
    AFiche.OnCreate = [&AFiche](TObject* S) { AFiche.FormCreate(S); };
    AFiche.OnDestroy = [&AFiche](TObject* S) { AFiche.KtSkinFormArrondieDestroy(S); };
    AFiche.OnShow = [&AFiche](TObject* S) { AFiche.FormShow(S); };

    // Bottom-aligned panels keep the order of their tops: the buttons lowest.
    AFiche.PanelMilieu =
        plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelMilieu", alBottom);
    // The heights add up to the client height: this panel ends at 111 + 26 = 137, where PanelBas
    // starts, and that one ends at 137 + 28 = 165.
    AFiche.PanelMilieu->SetBounds(0, 111, 539, 26);
    AFiche.PanelMilieu->OnClick = [&AFiche](TObject* S) { AFiche.PanelMilieuClick(S); };
    AFiche.PanelBas = plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelBas", alBottom);
    AFiche.PanelBas->SetBounds(0, 137, 539, 28);
    AFiche.PanelTitreEtMemo =
        plateforme::EnfantFiche<TKtSkinPanel>(AFiche, &AFiche, u"PanelTitreEtMemo", alClient);
    AFiche.PanelTitreEtMemo->SetBorderWidth(8);

    AFiche.LabelRetourALaLigne = plateforme::EnfantFiche<TKtLabel>(
        AFiche, AFiche.PanelTitreEtMemo, u"LabelRetourALaLigne", alBottom);
    AFiche.LabelRetourALaLigne->SetAlignWithMargins(true);
    AFiche.LabelRetourALaLigne->Margins()->SetBottom(0);
    AFiche.PanelTitre = plateforme::EnfantFiche<TKtSkinPanel>(AFiche, AFiche.PanelTitreEtMemo,
                                                              u"PanelTitre", alTop);
    AFiche.PanelTitre->SetHeight(17);
    AFiche.LabelMemo =
        plateforme::EnfantFiche<TKtLabel>(AFiche, AFiche.PanelTitre, u"LabelMemo", alNone);
    AFiche.LabelMemo->SetLeft(0);
    AFiche.LabelMemo->SetTop(2);
    AFiche.LabelMemo->SetCaption(u"Mémo :");
    // Takes what is left between the title above and the hint below, so hiding the title gives the
    // memo its height.
    AFiche.MemoTexte = plateforme::EnfantFiche<TKtSpellRichEdit>(AFiche, AFiche.PanelTitreEtMemo,
                                                                 u"MemoTexte", alClient);
    AFiche.MemoTexte->SetHideScrollBars(false);
    AFiche.MemoTexte->SetShowCharCount(false);
    AFiche.MemoTexte->OnKeyDown = [&AFiche](TObject* S, uint16_t& K, TShiftState Sh) {
        AFiche.MemoTexteKeyDown(S, K, Sh);
    };
    AFiche.MemoTexte->OnKeyPress = [&AFiche](TObject* S, Char& K) {
        AFiche.MemoTexteKeyPress(S, K);
    };

    // Right-aligned controls, placed together, keep the order of their lefts: "Valider" right-most.
    AFiche.PanelBas->DisableAlign();
    // 390 and 465 set the order only: cancel on the left, validate on the right.
    AFiche.BtnAnnule = Bouton(AFiche, u"BtnAnnule", mrCancel, 390);
    AFiche.BtnAnnule->SetCancel(true);
    AFiche.BtnValider = Bouton(AFiche, u"BtnValider", mrOk, 465);
    AFiche.BtnValider->Margins()->SetRight(6);
    AFiche.PanelBas->EnableAlign();
    AFiche.EnableAlign();
}

} // namespace

KT_RESSOURCE_FICHE(TFicheMemo, RessourceFicheMemo)

TFicheMemo::TFicheMemo(TComponent* AOwner) : TKtSkinForm(AOwner, KtSkinForm::GenreSkinDefaut) {}

void TFicheMemo::FormCreate(TObject* /*Sender*/) {
    BtnValider->SetCaption(RS_SaisirMemoValider);
    BtnAnnule->SetCaption(RS_SaisirMemoAnnuler);
    LabelRetourALaLigne->SetCaption(RS_SaisirMemoAideRetourChariot);
    // The default until Preparer gives the caller's choice.
    FEntreeSansValidation = false;
}

// To be called before the form is shown. A read-only text also disables the validate button,
// leaving cancel as the way out.
void TFicheMemo::Preparer(const String& ACaption, const String& ATitre, int32_t AMaxLength,
                          const String& AText, bool AEditable, const String& AAide,
                          bool AEntreeSansValidation) {
    MemoTexte->SetReadOnly(!AEditable);
    BtnValider->SetEnabled(AEditable);
    SetCaption(ACaption);
    LabelMemo->SetCaption(ATitre);
    MemoTexte->SetTexte(AText);
    MemoTexte->SetMaxLength(AMaxLength);
    // After the last character, counted as the window counts (a line break is one).
    MemoTexte->SetSelStart(MemoTexte->GetTextLen());
    FEntreeSansValidation = AEntreeSansValidation;
    String aide = AAide;
    // The hint about Shift+Enter is added only when Enter validates. With a help text of "Abc" the
    // label shows "Abc", then the hint on the next line; with none, the hint stands alone without
    // an empty first line.
    if (!FEntreeSansValidation) {
        if (!aide.empty()) aide += u"\r\n";
        aide += String(RS_SaisirMemoAideRetourChariot);
    }
    // Adds italic to the style in place, keeping whatever else the font already has.
    LabelRetourALaLigne->Font()->SetStyle(LabelRetourALaLigne->Font()->Style() +
                                          TFontStyles{fsItalic});
    LabelRetourALaLigne->SetCaption(aide);
    PanelMilieu->SetVisible(false);
}

String TFicheMemo::GetTexteFinal() const {
    return MemoTexte->GetTexteFinal();
}

// Decides the title's visibility from the caption set by Preparer: an empty one hides the whole
// panel. Focus goes to the memo, or to the cancel button for a read-only text, since the validate
// button is then disabled.
void TFicheMemo::FormShow(TObject* /*Sender*/) {
    PanelTitre->SetVisible(!LabelMemo->Caption().empty());
    TWinControl* focus = MemoTexte->ReadOnly() ? static_cast<TWinControl*>(BtnAnnule)
                                               : static_cast<TWinControl*>(MemoTexte);
    SetActiveControl(focus);
    // Focusing a control that is hidden or disabled raises an exception, hence the test.
    if (focus->CanFocus()) focus->SetFocus();
}

void TFicheMemo::FormCanResize(TObject* /*Sender*/, int32_t& NewWidth, int32_t& NewHeight,
                               bool& Resize) {
    Resize = true;
    PanelTitre->SetVisible(!LabelMemo->Caption().empty());
    // The form's height less the memo's is what everything else takes; the minimum is added to it.
    // With a form 200 high and a memo of 80, the floor is 200 - 80 + 60 = 180, so a request for
    // 150 becomes 180.
    NewHeight = std::max(NewHeight, Height() - MemoTexte->Height() + kHauteurMinMemo);
    NewWidth =
        std::max(NewWidth, LabelRetourALaLigne->Left() + LabelRetourALaLigne->Width() + Width() -
                               PanelMilieu->Width() + 2 * PanelMilieu->BorderWidth());
}

// Leaves the key to the memo in three cases: Enter is meant to insert lines, the key is another
// one, or Shift is held. Otherwise Enter acts as a click on the validate button.
void TFicheMemo::MemoTexteKeyDown(TObject* /*Sender*/, uint16_t& Key, TShiftState Shift) {
    if (FEntreeSansValidation || Key != VK_RETURN || Shift.Contient(ssShift)) return;
    // The memo does not receive the key's new line: its character is dropped as it comes.
    Key = 0;
    // Clearing the key does not stop the character message that Windows has already queued for it,
    // so the flag tells the key-press handler to expect it. It is set before the click, which may
    // begin closing the form.
    FEntreeValidee = true;
    BtnValider->Click();
}

void TFicheMemo::MemoTexteKeyPress(TObject* /*Sender*/, Char& Key) {
    if (FEntreeValidee && Key == u'\r') Key = 0;
    // Reset whatever the character was, so that one key-down can suppress one carriage return at
    // most, and a later Shift+Enter still gets its line.
    FEntreeValidee = false;
}

namespace FicheMemo {

// Returns true only when the form was validated. AText is an input and an output: it is replaced
// on validation and left alone on cancel or exception. AModifie is true only when the validated
// text differs from the one given.
bool SaisirMemo(const String& ACaption, const String& ATitre, int32_t AMaxLength, String& AText,
                bool& AModifie, bool AEditable, const String& AAide, bool AEntreeSansValidation) {
    AModifie = false;
    auto* fiche = Creer<TFicheMemo>(Application ? Application->MainForm() : nullptr);
    try {
        fiche->SetPosition(poMainFormCenter);
        fiche->Preparer(ACaption, ATitre, AMaxLength, AText, AEditable, AAide,
                        AEntreeSansValidation);
        const bool ok = fiche->ShowModal() == mrOk;
        if (ok) {
            const String texte = fiche->GetTexteFinal();
            // Compared before AText is overwritten on the next line; the other way round, no
            // change would ever be seen.
            AModifie = AText != texte;
            AText = texte;
        }
        fiche->Free();
        return ok;
    } catch (...) {
        fiche->Free();
        throw;
    }
}

// For callers that do not need to know whether the text changed: the flag is received in a local
// and dropped.
bool SaisirMemo(const String& ACaption, const String& ATitre, int32_t AMaxLength, String& AText,
                bool AEditable, const String& AAide, bool AEntreeSansValidation) {
    bool modifie = false;
    return SaisirMemo(ACaption, ATitre, AMaxLength, AText, modifie, AEditable, AAide,
                      AEntreeSansValidation);
}

} // namespace FicheMemo

/*
 * Builds the spelling-correction form, copies the caller's settings into it, shows it modally and
 * hands back its text only when it closes with mrOk. While the form is up, FDialogueOuvert refers
 * to it, so that code running during the modal loop can read and replace its text through
 * EchangerTexte; outside that time the exchange is refused with an empty old text.
 */
#include "CommunProduits/Affichage/dialogs/InstanciateurSpellRichEditDialog.h"

#include "CommunProduits/Affichage/dialogs/FicheCP_SpellRichEdit.h"
#include "CommunProduits/Affichage/dialogs/KtSpellRichEdit.h"
#include "platform/vcl/Application.h"

KT_DEFINIR_CLASSE(TInstanciateurRichEditDialog, TObjetInterfacable,
                  IInstanciateurSpellRichEditDialog)

TInstanciateurRichEditDialog::TInstanciateurRichEditDialog() : TObjetInterfacable(true) {}

bool TInstanciateurRichEditDialog::Executer(
    TControl* AControle, int32_t ALimite, const TRect& ARect, uint8_t AAlignH, uint8_t AAlignV,
    const String& ATexte, String& AResultat, const TOnCountCharProc& AOnCountChar,
    const TOnVerifierFermetureDialogue& AOnVerifierFermeture, const TNotifyEvent& AOnErreurAffichee,
    bool AToujoursAfficher) {
    // Emptied first, so a cancelled dialog leaves no stale text; ATexte and AResultat must
    // therefore be two distinct strings.
    AResultat.clear();
    TComponent* proprietaire = AControle ? GetParentForm(AControle) : nullptr;
    if (!proprietaire && Application) proprietaire = Application->MainForm();
    auto* dialogue = Creer<TFormSpellRichEdit>(proprietaire);
    // The factory may go with the caller's last reference while the dialog is up.
    const Ref<IInstanciateurSpellRichEditDialog> garde(this);
    // Cleans up on every way out, exceptions included. It is declared after garde and so destroyed
    // before it: the factory still exists when FDialogueOuvert is reset, and that reference is
    // dropped before the form is freed.
    struct TFin {
        TInstanciateurRichEditDialog* Instanciateur;
        TFormSpellRichEdit* Dialogue;
        ~TFin() {
            Instanciateur->FDialogueOuvert = nullptr;
            Dialogue->Free();
        }
    } fin{this, dialogue};
    dialogue->RectAncre = ARect;
    dialogue->AlignementH = AAlignH;
    dialogue->AlignementV = AAlignV;
    dialogue->OnVerifierFermeture = AOnVerifierFermeture;
    dialogue->OnErreurAffichee = AOnErreurAffichee;
    dialogue->ToujoursAfficher = AToujoursAfficher;
    dialogue->SetTexte(ATexte);
    dialogue->RichEditCorrecteurSaisie->SetLimiteSouple(ALimite);
    dialogue->RichEditCorrecteurSaisie->OnCountChar = AOnCountChar;
    FDialogueOuvert = Ref<ISpellRichEditDialog>(dialogue);
    if (dialogue->ShowModal() != mrOk) return false;
    AResultat = dialogue->GetTexte();
    return true;
}

bool TInstanciateurRichEditDialog::EchangerTexte(const String& ANouveauTexte,
                                                 String& AAncienTexte) {
    AAncienTexte.clear();
    if (!FDialogueOuvert) return false;
    AAncienTexte = FDialogueOuvert->GetTexte();
    FDialogueOuvert->SetTexte(ANouveauTexte);
    return true;
}

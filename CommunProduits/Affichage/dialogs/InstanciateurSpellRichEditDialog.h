#pragma once
// The factory of the spelling-correction dialog that the component-services holder hands
// out: it shows one dialog at a time and lets its caller swap the text of the dialog shown.

#include "CommunProduits/Affichage/dialogs/I_SpellRichEditDialog.h"
#include "foundation/objects/ObjetInterfacable.h"

class TInstanciateurRichEditDialog : public TObjetInterfacable,
                                     public virtual IInstanciateurSpellRichEditDialog {
    KT_CLASSE(TInstanciateurRichEditDialog, TObjetInterfacable)
public:
    // Freed with its last reference.
    TInstanciateurRichEditDialog();

    // The dialog is owned by AControle's form, else by the application's main form.
    bool Executer(TControl* AControle, int32_t ALimite, const TRect& ARect, uint8_t AAlignH,
                  uint8_t AAlignV, const String& ATexte, String& AResultat,
                  const TOnCountCharProc& AOnCountChar,
                  const TOnVerifierFermetureDialogue& AOnVerifierFermeture,
                  const TNotifyEvent& AOnErreurAffichee, bool AToujoursAfficher) override;
    bool EchangerTexte(const String& ANouveauTexte, String& AAncienTexte) override;

    // The dialog being shown, or null.
    const Ref<ISpellRichEditDialog>& DialogueOuvert() const { return FDialogueOuvert; }

private:
    Ref<ISpellRichEditDialog> FDialogueOuvert;
};

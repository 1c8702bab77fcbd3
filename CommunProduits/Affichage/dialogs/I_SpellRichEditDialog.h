#pragma once
// The counter of the spell-checking rich edit as its owner may change it, the correction
// dialog and its factory, as the component-services holder hands it out.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Persistant.h"

#include <cstdint>
#include <functional>

class TControl;

// The colour of the counter's text, mapped to the toolkit's colours by the rich edit.
enum TypeMemoFontColor : uint8_t { mfcDefault, mfcRed, mfcGreen, mfcBlue, mfcOrange, mfcGrayed };

// The counter shown in the rich edit's counter band.
struct TCountCharInfo {
    int32_t FTxtLength = 0; // characters, a line break counting one
    String FCaption;
    TypeMemoFontColor FCaptionClr = mfcDefault;
};

// Lets the owner change the counter; AText is the text as GetTexteFinal gives it.
using TOnCountCharProc =
    std::function<void(TObject* ASender, const String& AText, TCountCharInfo& AInfos)>;

// The correction dialog, while its factory shows it.
class ISpellRichEditDialog : public virtual IInterface {
    KT_INTERFACE(ISpellRichEditDialog, "{92E8971C-5710-4D1B-9466-C4FFFD6E81CD}")
public:
    // Sets the editor's text without change events; the editor then counts as unmodified.
    virtual void SetTexte(const String& ATexte) = 0;
    // The editor's text, trimmed and cut to the limit.
    virtual String GetTexte() = 0;
    virtual bool EstModifie() = 0;
    // The editor's soft limit; 0 none.
    virtual void SetLimite(int32_t ALimite) = 0;
};

// Answers True when the dialog may close with the corrected text.
using TOnVerifierFermetureDialogue =
    std::function<bool(const Ref<ISpellRichEditDialog>& ADialogue)>;

class IInstanciateurSpellRichEditDialog : public virtual IInterface {
    KT_INTERFACE(IInstanciateurSpellRichEditDialog, "{2A6EE5C1-74F9-4F95-B31F-3E9C325E9847}")
public:
    // Shows the dialog modally, placed by ARect and the alignment codes of
    // KtDrawTypes::RectAligne, over ATexte; True with the corrected text in AResultat when
    // it closed with OK, else False and an empty AResultat. Without AToujoursAfficher the
    // dialog shows only once an error is to be shown.
    virtual bool Executer(TControl* AControle, int32_t ALimite, const TRect& ARect, uint8_t AAlignH,
                          uint8_t AAlignV, const String& ATexte, String& AResultat,
                          const TOnCountCharProc& AOnCountChar,
                          const TOnVerifierFermetureDialogue& AOnVerifierFermeture,
                          const TNotifyEvent& AOnErreurAffichee, bool AToujoursAfficher) = 0;
    // While a dialog is shown: its text goes to AAncienTexte and ANouveauTexte takes its
    // place, True. Otherwise an empty AAncienTexte and False.
    virtual bool EchangerTexte(const String& ANouveauTexte, String& AAncienTexte) = 0;
};

#include "application/I_MessageSimple.h"

#include "platform/rtl/Synchro.h"
#include "platform/vcl/Dialogues.h"

namespace I_MessageSimple {

int32_t MessageInformation(const String& ATexte, const String& ATitre) {
    if (!plateforme::EstThreadPrincipal() || !plateforme::RepondeurDialoguesInstalle())
        return mrYes;
    return MessageDlg(ATitre, ATexte, mtInformation, TMsgDlgButtons{mbClose});
}

int32_t MessageSansTitre(const String& ATexte) {
    return MessageInformation(ATexte, String());
}

} // namespace I_MessageSimple

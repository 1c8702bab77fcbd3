/*
 * Routes each message box to one process-wide responder kept behind a mutex. Installing a
 * responder swaps it under the lock, and MessageDlg copies it under that lock before calling the
 * copy with the request. With none installed, nothing is displayed.
 */
#include "platform/vcl/Dialogs.h"

#include <mutex>
#include <utility>

namespace plateforme {

namespace {
std::mutex& Verrou() {
    static std::mutex verrou;
    return verrou;
}
TRepondeurDialogues& Repondeur() {
    static TRepondeurDialogues repondeur;
    return repondeur;
}
} // namespace

TRepondeurDialogues InstallerRepondeurDialogues(TRepondeurDialogues ARepondeur) {
    std::lock_guard<std::mutex> garde(Verrou());
    return std::exchange(Repondeur(), std::move(ARepondeur));
}

bool RepondeurDialoguesInstalle() {
    std::lock_guard<std::mutex> garde(Verrou());
    return static_cast<bool>(Repondeur());
}

} // namespace plateforme

int32_t MessageDlg(const String& ATitre, const String& AMessage, TMsgDlgType AType,
                   TMsgDlgButtons ABoutons, int32_t /*AAideContexte*/) {
    plateforme::TRepondeurDialogues repondeur;
    {
        std::lock_guard<std::mutex> garde(plateforme::Verrou());
        repondeur = plateforme::Repondeur();
    }
    // The lock is already released here, so a responder may open another dialog or install a
    // replacement without deadlocking.
    if (!repondeur) return mrNone;
    return repondeur(plateforme::TDemandeDialogue{ATitre, AMessage, AType, ABoutons});
}

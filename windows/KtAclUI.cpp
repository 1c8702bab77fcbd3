#include "windows/KtAclUI.h"

#include "platform/rtl/ErreursSysteme.h"

#include <atomic>

namespace {

std::atomic<IEditeurSecurite*> gEditeur{nullptr};

} // namespace

namespace KtAclUI {

void InstallerEditeur(IEditeurSecurite* AEditeur) {
    gEditeur.store(AEditeur);
}

} // namespace KtAclUI

plateforme::BOOL EditSecurity(HWND hwndOwner, ISecurityInformation* psi) {
    IEditeurSecurite* editeur = gEditeur.load();
    if (editeur == nullptr) {
        plateforme::SetLastError(plateforme::ERROR_NOT_SUPPORTED);
        return 0;
    }
    if (psi == nullptr) {
        plateforme::SetLastError(plateforme::ERROR_INVALID_PARAMETER);
        return 0;
    }
    return editeur->EditSecurity(hwndOwner, psi) ? 1 : 0;
}

/*
 * Creates toast windows on request and hands them out as counted interface references.
 */
#include "CommunProduits/Affichage/base/InstanciateurToast.h"

#include "CommunProduits/Affichage/base/KtToastForm.h"

KT_DEFINIR_CLASSE(TInstanciateurToast, TObjetInterfacable, IInstanciateurToast)

TInstanciateurToast::TInstanciateurToast() : TObjetInterfacable(true) {}

void TInstanciateurToast::Instancier(Ref<IToast>& AToast, TControl* AControle) {
    AToast = nullptr;
    if (!AControle) return;
    auto* toast = Creer<TKtToastForm>(AControle);
    // Comes before the interface reference is taken, so the count already governs the window's
    // life.
    toast->LibererAvecDerniereReference();
    AToast = static_cast<IToast*>(toast);
}

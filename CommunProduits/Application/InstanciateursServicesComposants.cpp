/*
 * Hands out the component factories on demand and keeps none of them. A getter that has a factory
 * builds a new one at every call and gives it in a counted reference, so two calls return two
 * distinct objects and the references held by callers are what keep them alive.
 */
#include "CommunProduits/Application/InstanciateursServicesComposants.h"

#include "CommunProduits/Affichage/base/InstanciateurToast.h"
#include "CommunProduits/Affichage/dialogs/InstanciateurSearchPopupMenuItem.h"
#include "CommunProduits/Affichage/dialogs/InstanciateurSpellRichEditDialog.h"
#include "CommunProduits/Affichage/html/I_KtHtmlDebugger.h"

KT_DEFINIR_CLASSE(TInstanciateursServicesComposants, TObjetInterfacable,
                  IInstanciateursServicesComposants)

TInstanciateursServicesComposants::TInstanciateursServicesComposants() : TObjetInterfacable(true) {}

Ref<IInstanciateurToast> TInstanciateursServicesComposants::GetInstanciateurToast() {
    return Ref<IInstanciateurToast>(Creer<TInstanciateurToast>());
}

Ref<IInstanciateurSpellRichEditDialog>
TInstanciateursServicesComposants::GetInstanciateurSpellRichEditDialog() {
    return Ref<IInstanciateurSpellRichEditDialog>(Creer<TInstanciateurRichEditDialog>());
}

Ref<IInstanciateurMemoDebugger> TInstanciateursServicesComposants::GetInstanciateurMemoDebugger() {
    // There is no factory to give here, so callers must test the reference before using it.
    return nullptr;
}

Ref<IInstanciateurTVDebugger> TInstanciateursServicesComposants::GetInstanciateurTVDebugger() {
    return nullptr;
}

Ref<IInstanciateurSearchPopupMenuItem>
TInstanciateursServicesComposants::GetInstanciateurSearchPopupMenuItem() {
    return Ref<IInstanciateurSearchPopupMenuItem>(Creer<TInstanciateurSearchPopupMenuItem>());
}

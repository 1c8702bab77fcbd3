#pragma once
// The holder of the component-service factories that the application setup keeps in the
// process-wide reference of I_InstanciateursServicesComposants. The toast's, the popup
// menus' search windows and the spelling-correction dialog are part of the program so far:
// the other factories answer null until their windows come.

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"
#include "foundation/objects/ObjetInterfacable.h"

class TInstanciateursServicesComposants : public TObjetInterfacable,
                                          public virtual IInstanciateursServicesComposants {
    KT_CLASSE(TInstanciateursServicesComposants, TObjetInterfacable)
public:
    // Freed with its last reference.
    TInstanciateursServicesComposants();

    Ref<IInstanciateurToast> GetInstanciateurToast() override;
    Ref<IInstanciateurSpellRichEditDialog> GetInstanciateurSpellRichEditDialog() override;
    Ref<IInstanciateurMemoDebugger> GetInstanciateurMemoDebugger() override;
    Ref<IInstanciateurTVDebugger> GetInstanciateurTVDebugger() override;
    Ref<IInstanciateurSearchPopupMenuItem> GetInstanciateurSearchPopupMenuItem() override;
};

#pragma once
// The toast factory the component-services holder hands out.

#include "CommunProduits/Affichage/base/I_Toast.h"
#include "foundation/objects/ObjetInterfacable.h"

class TInstanciateurToast : public TObjetInterfacable, public virtual IInstanciateurToast {
    KT_CLASSE(TInstanciateurToast, TObjetInterfacable)
public:
    // Freed with its last reference.
    TInstanciateurToast();

    // A new toast window for the control, freed with its last interface reference; null
    // without a control.
    void Instancier(Ref<IToast>& AToast, TControl* AControle) override;
};

#pragma once
// The holder of the component-service factories (the toast's among them), kept in a
// process-wide reference that the application setup sets: null before it and after its end.
// The factories live here so that the toolkit's units reach the windows of later units
// without including them.

#include "platform/rtl/Interfaces.h"

class IInstanciateurMemoDebugger;
class IInstanciateurSearchPopupMenuItem;
class IInstanciateurSpellRichEditDialog;
class IInstanciateurToast;
class IInstanciateurTVDebugger;

class IInstanciateursServicesComposants : public virtual IInterface {
    KT_INTERFACE(IInstanciateursServicesComposants, "{C1FEE749-6666-474A-B75A-3FD35CEA462A}")
public:
    // Each operation gives a new default factory; null for a service whose windows are not
    // part of the program.
    virtual Ref<IInstanciateurToast> GetInstanciateurToast() = 0;
    virtual Ref<IInstanciateurSpellRichEditDialog> GetInstanciateurSpellRichEditDialog() = 0;
    virtual Ref<IInstanciateurMemoDebugger> GetInstanciateurMemoDebugger() = 0;
    virtual Ref<IInstanciateurTVDebugger> GetInstanciateurTVDebugger() = 0;
    virtual Ref<IInstanciateurSearchPopupMenuItem> GetInstanciateurSearchPopupMenuItem() = 0;
};

namespace I_InstanciateursServicesComposants {

// Main thread only, as the windows the factories make.
Ref<IInstanciateursServicesComposants> InstanciateursServicesComposants();
void DefinirInstanciateursServicesComposants(const Ref<IInstanciateursServicesComposants>& AValeur);

} // namespace I_InstanciateursServicesComposants

#pragma once
// The control-tree inspector that F11 opens when the libraries' option asks for it. Its
// window belongs to the debug tools, above this floor: the program hands in the factory.

#include "platform/rtl/Interfaces.h"

#include <functional>

class IInstanciateurFicheEspionStructureF11 : public virtual IInterface {
    KT_INTERFACE(IInstanciateurFicheEspionStructureF11, "{C75BA4AD-2FFA-44AD-85FF-58BFBBD1F939}")
public:
    // Opens the inspector on the control under the cursor when none is open; whether it did.
    virtual bool AfficherEspionStructure() = 0;
};

namespace I_InstanciateurFicheEspionStructureF11 {

using TFabrique = std::function<Ref<IInstanciateurFicheEspionStructureF11>()>;
// Main thread only; an empty factory (the default) makes no inspector.
void DefinirFabrique(TFabrique AFabrique);
Ref<IInstanciateurFicheEspionStructureF11> CreerInstanciateur();

} // namespace I_InstanciateurFicheEspionStructureF11

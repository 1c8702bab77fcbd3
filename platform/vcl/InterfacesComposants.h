#pragma once
// Interfaces implemented by components: as the class library's TComponent, a component
// answers QueryInterface from the interfaces its class declares (KT_DEFINIR_CLASSE) and
// counts no reference, since its owner frees it. A class derives from TInterfacesComposant
// beside the interfaces it implements.

#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Objets.h"

#include <cstdint>

class TInterfacesComposant : public virtual IInterface {
public:
    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override { return -1; }
    int32_t _Release() override { return -1; }

protected:
    ~TInterfacesComposant() = default;
};

namespace plateforme {

// The interface of an object among those its class and ancestors declare, not counted; null
// for a null object or a class that declares none such.
void* InterfaceDeclaree(TObject* AObjet, const TGUID& AIID);

template <class I>
I* InterfaceDeclaree(TObject* AObjet) {
    return static_cast<I*>(InterfaceDeclaree(AObjet, I::IID));
}

} // namespace plateforme

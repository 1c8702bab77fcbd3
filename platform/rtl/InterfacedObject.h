#pragma once
// The run time's standard reference-counted interfaced object: an atomic count, destroyed
// by its last release once its construction is complete.

#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Objets.h"

#include <atomic>

class TInterfacedObject : public TObject, public virtual IInterface {
    KT_CLASSE(TInterfacedObject, TObject)
public:
    TInterfacedObject() = default;

    HRESULT QueryInterface(const TGUID& AIID, void** AObj) override;
    int32_t _AddRef() override;
    int32_t _Release() override;

    void AfterConstruction() override;
    int32_t RefCount() const { return refCount_.load(); }

private:
    // One reference during construction, so that references taken and dropped by a
    // constructor never destroy a half-built object.
    std::atomic<int32_t> refCount_{1};
};

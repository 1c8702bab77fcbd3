#pragma once
// The rights of an API session: the set of rights names it was granted.

#include "foundation/containers/GenericsEnsemble.h"
#include "foundation/declarations/Droit.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

class IDroitsApi : public virtual IInterface {
    KT_INTERFACE(IDroitsApi, "{5DEE2F79-03CD-4B51-BFAC-3381C44B4A5C}")
public:
    // A copy: changing it leaves the rights unchanged.
    virtual TypeEnsemble<String> GetDroits() = 0;
};

class TDroitsApi : public TDroit, public virtual IDroitsApi {
    KT_CLASSE(TDroitsApi, TDroit)
public:
    explicit TDroitsApi(const TypeEnsemble<String>& ADroits);

    TypeEnsemble<String> GetDroits() override;

private:
    TypeEnsemble<String> FDroits;
};

namespace I_DroitsApi {

// A new TDroitsApi holding a copy of the set.
Ref<IDroitsApi> CreerDroitsApi(const TypeEnsemble<String>& ADroits);

} // namespace I_DroitsApi

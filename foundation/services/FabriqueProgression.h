#pragma once
// The synchronous progress factory over an asynchronous one.

#include "foundation/declarations/KtPatience.h"
#include "foundation/objects/ObjetInterfacable.h"

class TFabriqueProgression : public TObjetInterfacable, public virtual IFabriqueProgression {
    KT_CLASSE(TFabriqueProgression, TObjetInterfacable)
public:
    explicit TFabriqueProgression(IFabriqueProgressionAsync* AFabriqueAsync);

    Ref<IFabriqueProgressionAsync> GetFabriqueAsync() override { return FFabriqueAsync; }

private:
    Ref<IFabriqueProgressionAsync> FFabriqueAsync;
};

namespace FabriqueProgression {
// A new factory wrapping AFabriqueAsync (which may be null).
Ref<IFabriqueProgression> CreerFabriqueProgression(IFabriqueProgressionAsync* AFabriqueAsync);
} // namespace FabriqueProgression

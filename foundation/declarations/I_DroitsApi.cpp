#include "foundation/declarations/I_DroitsApi.h"

KT_DEFINIR_CLASSE(TDroitsApi, TDroit, IDroitsApi)

// The sets are values, shared only until one side changes: a plain copy is a true copy.
TDroitsApi::TDroitsApi(const TypeEnsemble<String>& ADroits) : FDroits(ADroits) {}

TypeEnsemble<String> TDroitsApi::GetDroits() {
    return FDroits;
}

namespace I_DroitsApi {

Ref<IDroitsApi> CreerDroitsApi(const TypeEnsemble<String>& ADroits) {
    return Ref<IDroitsApi>(Creer<TDroitsApi>(ADroits));
}

} // namespace I_DroitsApi

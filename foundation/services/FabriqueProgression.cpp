#include "foundation/services/FabriqueProgression.h"

KT_DEFINIR_CLASSE(TFabriqueProgression, TObjetInterfacable, IFabriqueProgression)

TFabriqueProgression::TFabriqueProgression(IFabriqueProgressionAsync* AFabriqueAsync)
    : TObjetInterfacable(true), FFabriqueAsync(AFabriqueAsync) {}

Ref<IFabriqueProgression>
FabriqueProgression::CreerFabriqueProgression(IFabriqueProgressionAsync* AFabriqueAsync) {
    return Ref<IFabriqueProgression>(Creer<TFabriqueProgression>(AFabriqueAsync));
}

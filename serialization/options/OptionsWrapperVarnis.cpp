#include "serialization/options/OptionsWrapperVarnis.h"

// The template has no descriptor of its own.
KT_DEFINIR_CLASSE(TOptionsWrapperVarnis, TOptionsWrapperRTTIBase)
KT_DEFINIR_CLASSE(TOptionsWrapperVarnisAS, TOptionsWrapperRTTIBase)

TOptionsWrapperVarnis::TOptionsWrapperVarnis() {
    Initialiser(&OptionsVarnisCourantes, DefautOptionsVarnis());
}

TOptionsWrapperVarnisAS::TOptionsWrapperVarnisAS() {
    Initialiser(&FOptionsServeur, DefautOptionsVarnis());
}

namespace OptionsWrapperVarnis {

void Initialiser() {
    OptionsWrapper::EnregistrerClasseWrapper(TOptionsWrapperVarnis::ClassInfo());
}

} // namespace OptionsWrapperVarnis

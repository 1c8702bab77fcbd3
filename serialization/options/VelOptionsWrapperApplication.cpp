/*
 * Binds each wrapper to the record it edits, the live values or a private copy, and registers the
 * local class.
 */
#include "serialization/options/VelOptionsWrapperApplication.h"

// The template has no descriptor of its own.
KT_DEFINIR_CLASSE(TOptionsWrapperVELLARY, TOptionsWrapperRTTIBase)
KT_DEFINIR_CLASSE(TOptionsWrapperVELLARYAS, TOptionsWrapperRTTIBase)

TOptionsWrapperVELLARY::TOptionsWrapperVELLARY() {
    Initialiser(&OptionsApplicationCourantes, DefautOptionsApplication());
}

TOptionsWrapperVELLARYAS::TOptionsWrapperVELLARYAS() {
    // Bound in the body because FOptionsServeur is constructed after the base class.
    Initialiser(&FOptionsServeur, DefautOptionsApplication());
}

namespace VelOptionsWrapperApplication {

void Initialiser() {
    // The remote wrapper is not registered, since it plays no part in start-up reading.
    OptionsWrapper::EnregistrerClasseWrapper(TOptionsWrapperVELLARY::ClassInfo());
}

} // namespace VelOptionsWrapperApplication

#include "serialization/options/OptionsWrapperLibrairies.h"

// The template has no descriptor of its own.
KT_DEFINIR_CLASSE(TOptionsWrapperLibrairies, TOptionsWrapperRTTIBase)
KT_DEFINIR_CLASSE(TOptionsWrapperLibrairiesAS, TOptionsWrapperRTTIBase)

TOptionsWrapperLibrairies::TOptionsWrapperLibrairies() {
    Initialiser(&OptionsLibrairiesCourantes, DefautOptionsLibrairies());
}

TOptionsWrapperLibrairiesAS::TOptionsWrapperLibrairiesAS() {
    Initialiser(&FOptionsServeur, DefautOptionsLibrairies());
}

namespace OptionsWrapperLibrairies {

void Initialiser() {
    OptionsWrapper::EnregistrerClasseWrapper(TOptionsWrapperLibrairies::ClassInfo());
}

} // namespace OptionsWrapperLibrairies

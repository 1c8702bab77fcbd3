#include "serialization/options/OptionsWrapperDarudEreradu.h"

// The template has no descriptor of its own.
KT_DEFINIR_CLASSE(TOptionsWrapperDarudEreradu, TOptionsWrapperRTTIBase)

TOptionsWrapperDarudEreradu::TOptionsWrapperDarudEreradu() {
    Initialiser(&OptionsDarudEreraduCourantes, DefautOptionsDarudEreradu());
}

namespace OptionsWrapperDarudEreradu {

void Initialiser() {
    OptionsWrapper::EnregistrerClasseWrapper(TOptionsWrapperDarudEreradu::ClassInfo());
}

} // namespace OptionsWrapperDarudEreradu

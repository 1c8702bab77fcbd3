/*
 * Ties two wrappers to the same defaults but different storage: the process's global values, or a
 * member of the wrapper itself. Only the first class is registered here.
 */
#include "serialization/options/VarOptionsWrapperApplicationServeurHttp.h"

// The template has no descriptor of its own.
KT_DEFINIR_CLASSE(TOptionsWrapperServeurHttp, TOptionsWrapperRTTIBase)
KT_DEFINIR_CLASSE(TOptionsWrapperServeurHttpAS, TOptionsWrapperRTTIBase)

TOptionsWrapperServeurHttp::TOptionsWrapperServeurHttp() {
    Initialiser(&OptionsApplicationServeurHttpCourantes, DefautOptionsApplicationServeurHttp());
}

TOptionsWrapperServeurHttpAS::TOptionsWrapperServeurHttpAS() {
    // The bound address lies inside this object, so it is valid only while the wrapper lives.
    Initialiser(&FOptionsServeur, DefautOptionsApplicationServeurHttp());
}

namespace VarOptionsWrapperApplicationServeurHttp {

void Initialiser() {
    OptionsWrapper::EnregistrerClasseWrapper(TOptionsWrapperServeurHttp::ClassInfo());
}

} // namespace VarOptionsWrapperApplicationServeurHttp

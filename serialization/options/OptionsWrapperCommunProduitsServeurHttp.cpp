#include "serialization/options/OptionsWrapperCommunProduitsServeurHttp.h"

// The template has no descriptor of its own.
KT_DEFINIR_CLASSE(TOptionsWrapperCommunProduitsServeurHttp, TOptionsWrapperRTTIBase)
KT_DEFINIR_CLASSE(TOptionsWrapperCommunProduitsServeurHttpAS, TOptionsWrapperRTTIBase)

TOptionsWrapperCommunProduitsServeurHttp::TOptionsWrapperCommunProduitsServeurHttp() {
    Initialiser(&OptionsCommunProduitsServeurHttpCourantes,
                DefautOptionsCommunProduitsServeurHttp());
}

TOptionsWrapperCommunProduitsServeurHttpAS::TOptionsWrapperCommunProduitsServeurHttpAS() {
    Initialiser(&FOptionsServeur, DefautOptionsCommunProduitsServeurHttp());
}

namespace OptionsWrapperCommunProduitsServeurHttp {

void Initialiser() {
    OptionsWrapper::EnregistrerClasseWrapper(TOptionsWrapperCommunProduitsServeurHttp::ClassInfo());
}

} // namespace OptionsWrapperCommunProduitsServeurHttp

#include "serialization/options/OptionsWrapperCommunProduits.h"

// The template has no descriptor of its own.
KT_DEFINIR_CLASSE(TOptionsWrapperCommunProduits, TOptionsWrapperRTTIBase)
KT_DEFINIR_CLASSE(TOptionsWrapperCommunProduitsAS, TOptionsWrapperRTTIBase)

TOptionsWrapperCommunProduits::TOptionsWrapperCommunProduits() {
    Initialiser(&OptionsCommunProduitsCourantes, DefautOptionsCommunProduits());
}

TOptionsWrapperCommunProduitsAS::TOptionsWrapperCommunProduitsAS() {
    Initialiser(&FOptionsServeur, DefautOptionsCommunProduits());
}

namespace OptionsWrapperCommunProduits {

void Initialiser() {
    OptionsWrapper::EnregistrerClasseWrapper(TOptionsWrapperCommunProduits::ClassInfo());
}

} // namespace OptionsWrapperCommunProduits

#include "serialization/options/OptionsWrapperCommunProduitsFichiersInternet.h"

// The template has no descriptor of its own.
KT_DEFINIR_CLASSE(TOptionsWrapperCommunProduitsFichiersInternet, TOptionsWrapperRTTIBase)
KT_DEFINIR_CLASSE(TOptionsWrapperCommunProduitsFichiersInternetAS, TOptionsWrapperRTTIBase)

TOptionsWrapperCommunProduitsFichiersInternet::TOptionsWrapperCommunProduitsFichiersInternet() {
    Initialiser(&OptionsCommunProduitsFichiersInternetCourantes,
                DefautOptionsCommunProduitsFichiersInternet());
}

TOptionsWrapperCommunProduitsFichiersInternetAS::TOptionsWrapperCommunProduitsFichiersInternetAS() {
    Initialiser(&FOptionsServeur, DefautOptionsCommunProduitsFichiersInternet());
}

namespace OptionsWrapperCommunProduitsFichiersInternet {

void Initialiser() {
    OptionsWrapper::EnregistrerClasseWrapper(
        TOptionsWrapperCommunProduitsFichiersInternet::ClassInfo());
}

} // namespace OptionsWrapperCommunProduitsFichiersInternet

/*
 * Binds the printing option wrappers to their records, the live values or a private copy, and
 * registers the local class.
 */
#include "serialization/options/VelOptionsWrapperApplicationImpression.h"

// The template has no descriptor of its own.
KT_DEFINIR_CLASSE(TOptionsWrapperImpressionVELLARY, TOptionsWrapperRTTIBase)
KT_DEFINIR_CLASSE(TOptionsWrapperImpressionVELLARYAS, TOptionsWrapperRTTIBase)

TOptionsWrapperImpressionVELLARY::TOptionsWrapperImpressionVELLARY() {
    Initialiser(&OptionsApplicationImpressionCourantes, DefautOptionsApplicationImpression());
}

TOptionsWrapperImpressionVELLARYAS::TOptionsWrapperImpressionVELLARYAS() {
    // The defaults are passed for reference; FOptionsServeur itself is zeroed, so its
    // ActiverExportLSL begins false.
    Initialiser(&FOptionsServeur, DefautOptionsApplicationImpression());
}

namespace VelOptionsWrapperApplicationImpression {

void Initialiser() {
    // Only the class descriptor is handed over; no wrapper is built here.
    OptionsWrapper::EnregistrerClasseWrapper(TOptionsWrapperImpressionVELLARY::ClassInfo());
}

} // namespace VelOptionsWrapperApplicationImpression

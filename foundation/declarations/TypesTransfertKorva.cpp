/*
 * Tests a transfer request against the two Selec values; any other gives false.
 */
#include "foundation/declarations/TypesTransfertKorva.h"

namespace TypesTransfertKorva {

bool RequeteSurSelection(TypeRequete ARequete) {
    return ARequete == SelecVersOrig || ARequete == SelecVersDest;
}

} // namespace TypesTransfertKorva

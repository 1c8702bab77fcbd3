#pragma once
// Transfers between the two lists of a chooser: the origin list and the selection.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeListeSelection : uint8_t {
    Origine,
    Destination,
};
KT_INFOS_ENUMERATION(TypeListeSelection, Origine, Destination)

enum TypeRequete : uint8_t {
    SelecVersOrig,
    SelecVersDest,
    ToutVersOrig,
    ToutVersDest,
};
KT_INFOS_ENUMERATION(TypeRequete, SelecVersOrig, SelecVersDest, ToutVersOrig, ToutVersDest)

namespace TypesTransfertKorva {

// True for the two requests that move only the selected items.
bool RequeteSurSelection(TypeRequete ARequete);

} // namespace TypesTransfertKorva

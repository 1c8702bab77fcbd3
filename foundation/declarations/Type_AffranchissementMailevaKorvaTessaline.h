#pragma once
// The postage kinds of letters sent through the postal-mail service.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeAffranchissementMailevaKorvaTessaline : uint8_t {
    AMKT_LETTRE_GRAND_COMPTE,
    AMKT_ECOPLI_GRAND_COMPTE,
    AMKT_LETTRE_VERTE,
    AMKT_ECOPLI_ECONOMIQUE,
    AMKT_STD_LETTRE_PRIORITAIRE,
};
KT_INFOS_ENUMERATION(TypeAffranchissementMailevaKorvaTessaline, AMKT_LETTRE_GRAND_COMPTE,
                     AMKT_ECOPLI_GRAND_COMPTE, AMKT_LETTRE_VERTE, AMKT_ECOPLI_ECONOMIQUE,
                     AMKT_STD_LETTRE_PRIORITAIRE)

namespace Type_AffranchissementMailevaKorvaTessaline {

// The ordinal: the code the postal-mail service receives.
int32_t CodeAffranchissement(TypeAffranchissementMailevaKorvaTessaline AAffranchissement);
// The label; empty for a byte outside the enumeration.
String LibelleAffranchissement(TypeAffranchissementMailevaKorvaTessaline AAffranchissement);
// Every kind is offered.
bool AffranchissementDisponible();

} // namespace Type_AffranchissementMailevaKorvaTessaline

#pragma once
// The countries where the suite is distributed, with their two-letter codes.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <array>
#include <cstdint>

enum TypePaysDistribution : uint8_t {
    FRANCE,
    ITALIE,
    BELGIQUE,
    SUISSE,
    PAYSBAS,
    ALLEMAGNE,
    ANGLETERRE,
    MAROC,
    CANADA,
    USA,
};
KT_INFOS_ENUMERATION(TypePaysDistribution, FRANCE, ITALIE, BELGIQUE, SUISSE, PAYSBAS, ALLEMAGNE,
                     ANGLETERRE, MAROC, CANADA, USA)

using TypePaysDistributions = Ensemble<TypePaysDistribution>;

// Indexed by the country.
inline constexpr std::array<const Char*, 10> CodesPaysDistribution = {
    u"FR", u"IT", u"BE", u"CH", u"NL", u"DE", u"GB", u"MA", u"CA", u"US"};

namespace Type_PaysDistribution {

// "flag" followed by the country's code: the name of its flag image. A value outside the
// enumeration gives "flag" alone.
String NomImageDrapeau(TypePaysDistribution APays);
// True for every country but FRANCE.
bool EstHorsFrance(TypePaysDistribution APays);

} // namespace Type_PaysDistribution

#pragma once
// Durations written by their unit in the tests: a duration is a number of days.

#include "foundation/values/Duree.h"

namespace essais {

inline TypeDuree Minutes(double AMinutes) {
    return AMinutes / 1440;
}

inline TypeDuree Secondes(double ASecondes) {
    return ASecondes / 86400;
}

} // namespace essais

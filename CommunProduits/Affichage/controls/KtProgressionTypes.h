#pragma once
// The looks of the waiting animations and the texts they may show beside them.

// The types themselves are the foundation's: the skin data carry them too.
#include "foundation/declarations/KtProgressionTypes.h"

#include <cstdint>

namespace KtProgressionTypes {

// The time between two steps of the animation, in milliseconds.
uint32_t PeriodeAnimation(TProgressionAnimation AType);

} // namespace KtProgressionTypes

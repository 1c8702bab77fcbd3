#pragma once
// The looks of the waiting animations and the texts they may show beside them.

#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TProgressionAnimation : uint8_t {
    at3CarresAdmin,
    atRotate,
    atAlternate,
    atSpeedVariation,
    atComboPapillon,
    atComboAbeille,
    atCarreKorva
};
KT_INFOS_ENUMERATION(TProgressionAnimation, at3CarresAdmin, atRotate, atAlternate, atSpeedVariation,
                     atComboPapillon, atComboAbeille, atCarreKorva)

enum TProgressCaption : uint8_t { pcPerCent, pcElapsed, pcMinMax };
KT_INFOS_ENUMERATION(TProgressCaption, pcPerCent, pcElapsed, pcMinMax)
using TProgressCaptions = Ensemble<TProgressCaption>;

namespace KtProgressionTypes {

// The time between two steps of the animation, in milliseconds.
uint32_t PeriodeAnimation(TProgressionAnimation AType);

} // namespace KtProgressionTypes

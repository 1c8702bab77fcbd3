/*
 * Declares the caption and animation choices of a progress gauge with their type information.
 */
#pragma once
// What a progress gauge writes on itself, and its animations.

#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

// Used through the set type below, so several captions can be chosen together; the animations have
// no such set.
enum TProgressCaption : uint8_t {
    pcPerCent,
    pcElapsed,
    pcMinMax,
};
KT_INFOS_ENUMERATION(TProgressCaption, pcPerCent, pcElapsed, pcMinMax)

using TProgressCaptions = Ensemble<TProgressCaption>;

enum TProgressionAnimation : uint8_t {
    at3CarresAdmin,
    atRotate,
    atAlternate,
    atSpeedVariation,
    atComboPapillon,
    atComboAbeille,
    atCarreKorva,
};
KT_INFOS_ENUMERATION(TProgressionAnimation, at3CarresAdmin, atRotate, atAlternate, atSpeedVariation,
                     atComboPapillon, atComboAbeille, atCarreKorva)

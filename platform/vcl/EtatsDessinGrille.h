#pragma once
// The draw states a grid hands to the painting of one of its cells.

#include "platform/rtl/Ensemble.h"

enum TGridDrawingState : uint8_t {
    gdSelected,
    gdFocused,
    gdFixed,
    gdRowSelected,
    gdHotTrack,
    gdPressed
};
KT_INFOS_ENUMERATION(TGridDrawingState, gdSelected, gdFocused, gdFixed, gdRowSelected, gdHotTrack,
                     gdPressed)
using TGridDrawState = Ensemble<TGridDrawingState>;

#pragma once
// The frame format of the frame reader's fuzz target and of its seeds: the default
// multiplier, and a largest frame small enough for a whole frame of that size to be one
// input, yet several reads long.

#include "communication/TrameCommunication.h"

namespace fuzz {

inline TFormatTrame FormatTrame() {
    TFormatTrame format;
    format.TailleMax = 4 * static_cast<int32_t>(KTailleLectureTrame);
    return format;
}

} // namespace fuzz

#pragma once
// The byte stream that obfuscates values in memory and in settings files: deterministic,
// the same seed always giving the same stream, in this process and in any other one.

#include "platform/rtl/Flux.h"

namespace FluxOffuscation {

// The first ANombre bytes of the stream of the seed; an empty array when ANombre <= 0.
// The stream of a longer count starts with the stream of a shorter one.
void GenererFlux(TBytes& AFlux, const void* AGraine, int ATailleGraine, int ANombre);

} // namespace FluxOffuscation

#pragma once
// The counting of sessions by product and space. The manager's listing operations are defined with
// this unit.

#include "platform/rtl/Chaines.h"
#include "sessions/manager/TypesListesSessions.h"

#include <cstdint>
#include <vector>

namespace ListesSessions {

// One more session under (product, space): the entry of that very pair, else a new one with
// the flag at the end. Keyed on the pair, so "AB"+"C" and "A"+"BC" stay apart.
void Compter(std::vector<TypeDecompteSurveillanceSessions>& ADecomptes, const String& AProduit,
             const String& AEspace, bool AClientLourd);

// The text of a login mode in the monitoring counts; "???" for another value.
String TexteModeDeLogin(uint8_t AMode);

} // namespace ListesSessions

#pragma once
// The simulated server's remote-administration group ("distance"):
// IServiceASAdministrationDistance over a state it keeps. By default remote administration is
// off, on port 8099, without block. A refusal armed by "distance refus" makes the next
// SetParametresAdministration that activates fail with that message, which the server then
// also reports as its activation message.
//
// Steering lines:
//   distance active 0|1        distance port <n>
//   distance blocs <a/n,...>   (compressed address, "/", prefix; empty: none)
//   distance message <text>    distance refus <text>
// Read back: distanceactive, distanceport, distanceblocs (as above), distancemessage,
// distanceenvois (how many block lists were sent), distanceinit (how many resets).

#include "tests/peers/GroupesServicesPair.h"

#include <memory>

namespace pair_serveur {

std::unique_ptr<TGroupeServicesPair> CreerGroupeDistancePair();

} // namespace pair_serveur

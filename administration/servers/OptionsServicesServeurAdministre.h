#pragma once
// What the console declares for the services it calls on an administered server and for the
// notifications it receives from it (communication/OptionsServicesDeclarees.h): the
// authentication services and the notifications go under the fixed key, since they come
// before a log-on gives the channel its key; every other service goes under the channel key
// and so carries the user's session. Whoever builds an administered-server entity declares
// them first, and so do the tests that talk to the simulated server.

#include "communication/OptionsServicesDeclarees.h"
#include "platform/rtl/Guid.h"

#include <utility>
#include <vector>

namespace OptionsServicesServeurAdministre {

// The services and notifications with their options, in a fixed order.
std::vector<std::pair<TGUID, OptionsServicesDeclarees::TOptionsService>> Options();
// Declares their interfaces invocable in this process, so that their proxies load.
void DeclarerInterfaces();
// DeclarerInterfaces, then the options of them all (replacing what was declared for the same
// services).
void Declarer();

} // namespace OptionsServicesServeurAdministre

#pragma once
// What the server entities ask of the machine about a local server's Windows service and of
// the console's user: one seam, bound to the service-control stand-ins of the platform, that
// tests replace.

#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <functional>

namespace ServicesWindowsServeurAdministre {

struct TypeServices {
    // The user running the console belongs to the Administrators group.
    std::function<bool()> EstAdministrateurWindows;
    std::function<bool(const String& ANomService)> ServiceEstInstalle;
    // The service control manager's state: 4 running, 0 when it cannot be opened.
    std::function<int32_t(const String& ANomService)> EtatService;
};

// The services in use; a member left empty asks the machine (the Administrators-group test,
// the service control manager), which a test replaces.
TypeServices& Services();

bool EstAdministrateurWindows();
bool ServiceEstInstalle(const String& ANomService);
int32_t EtatService(const String& ANomService);

} // namespace ServicesWindowsServeurAdministre

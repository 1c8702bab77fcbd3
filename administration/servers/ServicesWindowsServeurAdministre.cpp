/*
 * Answers questions about the console's user and a server's Windows service, each in the same way:
 * a function set in the shared record returned by Services wins, and an empty one falls back to
 * the system call.
 */
#include "administration/servers/ServicesWindowsServeurAdministre.h"

#include "foundation/tracing/EventLogger.h"
#include "platform/rtl/Exceptions.h"

#include "windows/ServiceControlManager.h"

namespace ServicesWindowsServeurAdministre {

TypeServices& Services() {
    static TypeServices services;
    return services;
}

bool EstAdministrateurWindows() {
    const TypeServices& s = Services();
    if (s.EstAdministrateurWindows) return s.EstAdministrateurWindows();
    try {
        return EstMembreGroupeAdministrateurs();
    } catch (const Exception&) {
        // Groups that cannot be read grant nothing.
        return false;
    }
}

// An empty name is answered here, before the replacement is consulted, so a test's function never
// receives one. Unlike the administrator test, a failure of the system call is not caught.
bool ServiceEstInstalle(const String& ANomService) {
    if (ANomService.empty()) return false;
    const TypeServices& s = Services();
    if (s.ServiceEstInstalle) return s.ServiceEstInstalle(ANomService);
    return TServiceControlManager::ServiceNTEstInstalle(ANomService);
}

int32_t EtatService(const String& ANomService) {
    if (ANomService.empty()) return 0;
    const TypeServices& s = Services();
    if (s.EtatService) return s.EtatService(ANomService);
    return static_cast<int32_t>(TServiceControlManager::EtatDuServiceNT(ANomService));
}

} // namespace ServicesWindowsServeurAdministre

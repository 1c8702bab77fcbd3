#include "administration/servers/ServicesWindowsServeurAdministre.h"

#include "foundation/tracing/EventLogger.h"
#include "platform/rtl/Exceptions.h"

#if __has_include("windows/ServiceControlManager.h")
#include "windows/ServiceControlManager.h"
#define KT_AVEC_SERVICE_CONTROL_MANAGER 1
#endif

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

bool ServiceEstInstalle(const String& ANomService) {
    if (ANomService.empty()) return false;
    const TypeServices& s = Services();
    if (s.ServiceEstInstalle) return s.ServiceEstInstalle(ANomService);
#ifdef KT_AVEC_SERVICE_CONTROL_MANAGER
    return TServiceControlManager::ServiceNTEstInstalle(ANomService);
#else
    return false;
#endif
}

int32_t EtatService(const String& ANomService) {
    if (ANomService.empty()) return 0;
    const TypeServices& s = Services();
    if (s.EtatService) return s.EtatService(ANomService);
#ifdef KT_AVEC_SERVICE_CONTROL_MANAGER
    return static_cast<int32_t>(TServiceControlManager::EtatDuServiceNT(ANomService));
#else
    return 0;
#endif
}

} // namespace ServicesWindowsServeurAdministre

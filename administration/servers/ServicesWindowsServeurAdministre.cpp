#include "administration/servers/ServicesWindowsServeurAdministre.h"

namespace ServicesWindowsServeurAdministre {

TypeServices& Services() {
    static TypeServices services;
    return services;
}

bool EstAdministrateurWindows() {
    const TypeServices& s = Services();
    return s.EstAdministrateurWindows && s.EstAdministrateurWindows();
}

bool ServiceEstInstalle(const String& ANomService) {
    const TypeServices& s = Services();
    return !ANomService.empty() && s.ServiceEstInstalle && s.ServiceEstInstalle(ANomService);
}

int32_t EtatService(const String& ANomService) {
    const TypeServices& s = Services();
    return !ANomService.empty() && s.EtatService ? s.EtatService(ANomService) : 0;
}

} // namespace ServicesWindowsServeurAdministre

#include "communication/ServiceGestionProxies.h"

#include "communication/I_AbonneCommunication.h"
#include "platform/rtl/InterfacesGenerees.h"

namespace ServiceGestionProxies {

void Initialiser() {
    plateforme::DeclarerInterfaceInvocable<IAbonneCommunication>();
    plateforme::DeclarerInterfaceInvocable<IServiceGestionProxies>();
}

} // namespace ServiceGestionProxies

#include "communication/ServiceGestionProxies.h"

#include "communication/I_AbonneCommunication.h"
#include "communication/ImplServiceVerificationContraintesApplicatives.h"
#include "communication/OptionsServicesDeclarees.h"
#include "platform/rtl/InterfacesGenerees.h"

namespace ServiceGestionProxies {

void Initialiser() {
    plateforme::DeclarerInterfaceInvocable<IAbonneCommunication>();
    plateforme::DeclarerInterfaceInvocable<IServiceGestionProxies>();
    // Both ends call the built-in services under the fixed key: before the channel has its
    // own, the proxies are loaded and the constraints checked.
    OptionsServicesDeclarees::Declarer(IServiceGestionProxies::IID,
                                       {kAutorisationsServiceGestionProxies, {}});
    OptionsServicesDeclarees::Declarer(
        IServiceVerificationContraintesApplicatives::IID,
        {0, {{u"VerifierContraintesApplicatives", kAutorisationsVerifierContraintesApplicatives}}});
}

} // namespace ServiceGestionProxies

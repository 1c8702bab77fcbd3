#pragma once
// What every HTTP-server application of the suite builds the same way: the console's
// application information and the service parameters of the product's HTTP server.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <memory>

class IInformationApplication;
class TParametresServicesNTMultiServeurInfosXFCG;

namespace InstanciateursCommunsApplicationsServeurHttpVellary {

// The suite's product, the administration of its HTTP server, the distribution country read
// (FRANCE by default), no environment source. The main routine calls it first.
Ref<IInformationApplication> CreerInformationApplication();

// The service of one HTTP server: kind "ServeurVELNET", label "Serveur VEL.NET" with the
// suffix " (%x)" of the server name's CRC-32, description "Service de VELLARY.net",
// depending on "HTTP", run under the account given (held obfuscated).
std::unique_ptr<TParametresServicesNTMultiServeurInfosXFCG>
InstancierParametresServicesNTServeurHttp(IInformationApplication* AInformation,
                                          const String& ANomServeur, const String& ALogin,
                                          const String& AMotDePasse);

} // namespace InstanciateursCommunsApplicationsServeurHttpVellary

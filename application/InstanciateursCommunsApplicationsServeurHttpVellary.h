#pragma once
// What every HTTP-server application of the suite builds the same way: the console's
// application information, the service parameters of the product's HTTP server, and the
// start-up values of the product family's options.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <memory>

class IInformationApplication;
class TParametresServicesNTMultiServeurInfosXFCG;
struct TypeOptionsVarnis;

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

// The development switches that a record with "debug" set gets: the first option of
// exportxmlversent, dev1 and Occupations, the first two of affichageT, and the tracing and
// development features on; the internship days counted in absences off; the slow-answer trace
// after 60 seconds. A record without "debug" is left as it is.
void AppliquerOptionsDeveloppement(TypeOptionsVarnis& AOptions);
// At the start of the process (module table): the live family options from their defaults,
// then the development switches.
void InitialiserOptionsFamille();

} // namespace InstanciateursCommunsApplicationsServeurHttpVellary

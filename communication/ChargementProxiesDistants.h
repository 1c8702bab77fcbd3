#pragma once
// The loading of the peer's proxies: the proxies of the services it offers to our client
// kind, with the descriptions it built, its annex-data manager and its notification proxies,
// fetched through its proxy-management service.

#include "foundation/declarations/I_Formatter.h"
#include "platform/rtl/Interfaces.h"

class IGestionDonneesAnnexes;
class IInvocateurService;
class TGestionnaireInvocateursMultiplesCS;
class TListeProxiesServicesInvocables;

// The service proxies go to AListeProxies with AInvocateur; the notification proxies to
// AGestInvocateursCS, or are dropped when it is null; then the peer's application
// constraints are checked when it offers that service. A service whose description differs
// from our declaration in a method we know is refused alone (RefuserService, with the
// reason), the others load; a notification proxy so refused is dropped. So is a service
// whose description can't be read (a serialiser class we do not know): the service proxies
// after it are found again in the reply when only one place fits them, else they are not
// received. Any other failure leaves with its exception, the proxies added before it staying
// in the list. AFormat null: TFSTout.
void ChargerProxiesDistants(TListeProxiesServicesInvocables* AListeProxies,
                            IInvocateurService* AInvocateur,
                            TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS,
                            TypeClasseFormatSerialisation AFormat,
                            Ref<IGestionDonneesAnnexes>& AGestionDonneesAnnexes);

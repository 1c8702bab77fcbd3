/*
 * Feeds the platform's registry with the interfaces gathered from the included headers: operation
 * callback, progress displays, server notifications and administration services. One function does
 * it all, with one template call per interface, and keeps no state of its own. Nothing here runs
 * by itself: these declarations take effect only once Initialiser is called.
 */
#include "foundation/declarations/InterfacesInvocables.h"

#include "foundation/declarations/I_CallbackStatutOperation.h"
#include "foundation/declarations/KtPatience.h"
#include "foundation/declarations/NotifAS_AdministrationApplicatifServeur.h"
#include "foundation/declarations/NotifAS_IntegrationEduConnect.h"
#include "foundation/declarations/NotifAS_IntegrationSaml.h"
#include "foundation/declarations/ServiceASIntegrationEduConnect.h"
#include "foundation/declarations/ServiceASIntegrationSaml.h"
#include "foundation/declarations/ServiceASIntegrationWsFed.h"
#include "foundation/declarations/ServiceASOptionsDynamiquesServeur.h"
#include "foundation/declarations/ServiceASPublicationDataServeurHttp.h"
#include "foundation/declarations/ServiceASSecuriteHttp.h"
#include "foundation/declarations/ServiceAdministrationApplicatifServeur.h"
#include "foundation/declarations/ServiceVerificationContraintesApplicatives.h"
#include "platform/rtl/InterfacesGenerees.h"

namespace InterfacesInvocables {

void Initialiser() {
    plateforme::DeclarerInterfaceInvocable<ICallbackStatutOperation>();
    // The synchronous IFabriqueProgression has no line here: KtPatience.h gives it no method
    // description, and the asynchronous factory it wraps is what crosses processes.
    plateforme::DeclarerInterfaceInvocable<IFabriqueProgressionAsync>();
    // Derives from the factory above but has its own GUID and describes three further methods,
    // hence a declaration of its own.
    plateforme::DeclarerInterfaceInvocable<IFabriqueProgressionAsyncLocale>();
    plateforme::DeclarerInterfaceInvocable<IProgression>();
    plateforme::DeclarerInterfaceInvocable<INotifieurCSAdministrationApplicatifServeur>();
    plateforme::DeclarerInterfaceInvocable<INotifASIntegrationEduConnect>();
    plateforme::DeclarerInterfaceInvocable<INotifASIntegrationSaml>();
    plateforme::DeclarerInterfaceInvocable<IServiceASIntegrationEduConnect>();
    plateforme::DeclarerInterfaceInvocable<IServiceASIntegrationSaml>();
    plateforme::DeclarerInterfaceInvocable<IServiceASIntegrationWsFed>();
    plateforme::DeclarerInterfaceInvocable<IServiceASOptionsDynamiquesServeur>();
    plateforme::DeclarerInterfaceInvocable<IServiceASPublicationDataServeurHttp>();
    plateforme::DeclarerInterfaceInvocable<IServiceASSecuriteHttp>();
    plateforme::DeclarerInterfaceInvocable<IServiceAdministrationApplicatifServeur>();
    plateforme::DeclarerInterfaceInvocable<IServiceVerificationContraintesApplicatives>();
}

} // namespace InterfacesInvocables

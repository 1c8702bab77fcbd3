#include "administration/servers/OptionsServicesServeurAdministre.h"

#include "administration/delegations/NotifAS_IntegrationWsFed.h"
#include "administration/delegations/ServiceASGestionDelegationsAuthentifications.h"
#include "administration/delegations/ServiceASModelesDelegations.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/ServiceASAdministrationDistance.h"
#include "foundation/declarations/I_ClientSvcMaj.h"
#include "foundation/declarations/I_MessagesServeur.h"
#include "foundation/declarations/KtPatience.h"
#include "foundation/declarations/NotifAS_AdministrationApplicatifServeur.h"
#include "foundation/declarations/NotifAS_IntegrationEduConnect.h"
#include "foundation/declarations/NotifAS_IntegrationSaml.h"
#include "foundation/declarations/ServiceASAdminEcouteHttp.h"
#include "foundation/declarations/ServiceASAuthentification.h"
#include "foundation/declarations/ServiceASConfigMaj.h"
#include "foundation/declarations/ServiceASConnexionServeurSecondaire.h"
#include "foundation/declarations/ServiceASIntegrationEduConnect.h"
#include "foundation/declarations/ServiceASIntegrationSaml.h"
#include "foundation/declarations/ServiceASIntegrationWsFed.h"
#include "foundation/declarations/ServiceASOptionsDynamiquesServeur.h"
#include "foundation/declarations/ServiceASPublicationDataServeurHttp.h"
#include "foundation/declarations/ServiceASSecuriteHttp.h"
#include "foundation/declarations/ServiceAdministrationApplicatifServeur.h"
#include "foundation/declarations/ServiceFournisseurJournalEvenements.h"
#include "platform/rtl/InterfacesGenerees.h"
#include "sessions/identities/ServiceASGestionUtilisateurs.h"

#include <cstdint>

namespace OptionsServicesServeurAdministre {

std::vector<std::pair<TGUID, OptionsServicesDeclarees::TOptionsService>> Options() {
    constexpr int32_t fixe = static_cast<int32_t>(MSG_CHIFFREMENT_FIXE);
    constexpr int32_t sansReponse = static_cast<int32_t>(MSG_SANS_REPONSE);
    const OptionsServicesDeclarees::TOptionsService cleFixe{fixe, {}};
    const OptionsServicesDeclarees::TOptionsService cleCanal{0, {}};
    return {
        {IServiceASAuthentification::IID, cleFixe},
        {IServiceASAuthentificationAsync::IID, {fixe | sansReponse, {}}},
        {IServiceASGestionUtilisateurs::IID, cleCanal},
        {IServiceAdministrationApplicatifServeur::IID, cleCanal},
        {IServiceASOptionsDynamiquesServeur::IID, cleCanal},
        {IServiceFournisseurJournalEvenements::IID, cleCanal},
        {IServiceASConnexionServeurSecondaire::IID, cleCanal},
        {IServiceASConnexionServeurSecondaireAsync::IID, {sansReponse, {}}},
        {IServiceASPublicationDataServeurHttp::IID, cleCanal},
        {IServiceASAdminEcouteHttp::IID, cleCanal},
        {IServiceASSecuriteHttp::IID, cleCanal},
        {IServiceASConfigMaj::IID, cleCanal},
        {IServiceASAdministrationDistance::IID, cleCanal},
        {IServiceASGestionDelegationsAuthentifications::IID, cleCanal},
        {IServiceASModelesDelegations::IID, cleCanal},
        {IServiceASIntegrationSaml::IID, cleCanal},
        {IServiceASIntegrationWsFed::IID, cleCanal},
        {IServiceASIntegrationEduConnect::IID, cleCanal},
        {INotifieurCSAdministrationApplicatifServeur::IID, cleFixe},
        {IFabriqueProgressionAsync::IID, cleFixe},
        {IAbonneClientSvcMaj::IID, cleFixe},
        {INotificationMessagesServeur::IID, cleFixe},
        {INotifASIntegrationSaml::IID, cleFixe},
        {INotifASIntegrationWsFed::IID, cleFixe},
        {INotifASIntegrationEduConnect::IID, cleFixe},
    };
}

void DeclarerInterfaces() {
    plateforme::DeclarerInterfaceInvocable<IServiceASAuthentification>();
    plateforme::DeclarerInterfaceInvocable<IServiceASAuthentificationAsync>();
    plateforme::DeclarerInterfaceInvocable<IServiceASGestionUtilisateurs>();
    plateforme::DeclarerInterfaceInvocable<IServiceAdministrationApplicatifServeur>();
    plateforme::DeclarerInterfaceInvocable<IServiceASOptionsDynamiquesServeur>();
    plateforme::DeclarerInterfaceInvocable<IServiceFournisseurJournalEvenements>();
    plateforme::DeclarerInterfaceInvocable<IServiceASConnexionServeurSecondaire>();
    plateforme::DeclarerInterfaceInvocable<IServiceASConnexionServeurSecondaireAsync>();
    plateforme::DeclarerInterfaceInvocable<IServiceASPublicationDataServeurHttp>();
    plateforme::DeclarerInterfaceInvocable<IServiceASAdminEcouteHttp>();
    plateforme::DeclarerInterfaceInvocable<IServiceASSecuriteHttp>();
    plateforme::DeclarerInterfaceInvocable<IServiceASConfigMaj>();
    plateforme::DeclarerInterfaceInvocable<IServiceASAdministrationDistance>();
    plateforme::DeclarerInterfaceInvocable<IServiceASGestionDelegationsAuthentifications>();
    plateforme::DeclarerInterfaceInvocable<IServiceASModelesDelegations>();
    plateforme::DeclarerInterfaceInvocable<IServiceASIntegrationSaml>();
    plateforme::DeclarerInterfaceInvocable<IServiceASIntegrationWsFed>();
    plateforme::DeclarerInterfaceInvocable<IServiceASIntegrationEduConnect>();
    plateforme::DeclarerInterfaceInvocable<INotifieurCSAdministrationApplicatifServeur>();
    plateforme::DeclarerInterfaceInvocable<IFabriqueProgressionAsync>();
    plateforme::DeclarerInterfaceInvocable<IAbonneClientSvcMaj>();
    plateforme::DeclarerInterfaceInvocable<INotificationMessagesServeur>();
    plateforme::DeclarerInterfaceInvocable<INotifASIntegrationSaml>();
    plateforme::DeclarerInterfaceInvocable<INotifASIntegrationWsFed>();
    plateforme::DeclarerInterfaceInvocable<INotifASIntegrationEduConnect>();
}

void Declarer() {
    DeclarerInterfaces();
    for (const auto& [guid, options] : Options())
        OptionsServicesDeclarees::Declarer(guid, options);
}

} // namespace OptionsServicesServeurAdministre

/*
 * Reads the EduConnect settings of a delegation, works out whether the server's public address is
 * already declared, and asks the server to declare it. The first successful read is kept for the
 * provider's lifetime, so a later declaration does not change the settings it returns. The factory
 * at the end creates these providers.
 */
#include "administration/delegations/ImplFournisseurInformationsEduConnect.h"

#include "administration/delegations/ServiceASGestionDelegationsAuthentifications.h"
#include "foundation/declarations/ServiceASIntegrationEduConnect.h"

KT_DEFINIR_CLASSE(TFournisseurInformationsEduConnect, TFournisseurInformationsDelegation,
                  IFournisseurInformationsEduConnect)
KT_DEFINIR_CLASSE(TInstanciateurFournisseurInformationsEduConnect,
                  TCustomInstanciateurFournisseurInformationsProtocole)

TFournisseurInformationsEduConnect::TFournisseurInformationsEduConnect(
    const TypeParametresASDelegation& AParametres, IDelegationAuthentificationAS* ADelegationAS,
    IFournisseurFrameConfigurationDelegation* AFournisseurFrame, TEntiteAdministrable* AEntite)
    : TFournisseurInformationsDelegation(AParametres, ADelegationAS, AFournisseurFrame, AEntite,
                                         daEduConnect) {
    // Default shown until a read succeeds; the settings read then replace the whole structure,
    // this flag included.
    FParametres.EstPilote = true;
}

TypeParametresEduconnect TFournisseurInformationsEduConnect::GetParametres() {
    if (FParametresCharges) return FParametres;
    Ref<IServiceASGestionDelegationsAuthentifications> service;
    // Neither failure exit sets FParametresCharges, so the next call tries again.
    if (!TryGetService(service)) return FParametres;
    // Read into a local so that a failed read leaves FParametres untouched.
    TypeParametresEduconnect lus;
    if (!service->RecupererParametresEduConnect(GetIdParametres(), lus)) return FParametres;
    const String publique = UrlPubliqueServeur();
    // Reset first, since the loop can only set the flag: the result depends on the comparison
    // alone, not on what the service filled in. A declared "ABC" matches a public "abc".
    lus.UrlDeServiceDeclaree = false;
    for (const String& url : lus.UrlsDeServicesDeclarees)
        if (plateforme::EgalSansCasseAscii(url, publique)) lus.UrlDeServiceDeclaree = true;
    FParametres = std::move(lus);
    // Set after the settings are stored; from here on the service is no longer asked.
    FParametresCharges = true;
    return FParametres;
}

void TFournisseurInformationsEduConnect::DeclarerUrlDeService() {
    Ref<IServiceASIntegrationEduConnect> service;
    // Without the service nothing is sent and no message appears.
    if (!TryGetService(service)) return;
    AppelerEnMontrantLEchec([&] { service->DeclarerUrlDeService(); });
}

TInstanciateurFournisseurInformationsEduConnect::TInstanciateurFournisseurInformationsEduConnect(
    TEntiteAdministrable* AEntite, IFournisseurFrameConfigurationDelegation* AFournisseurFrame)
    : TCustomInstanciateurFournisseurInformationsProtocole(AEntite, daEduConnect,
                                                           AFournisseurFrame) {}

Ref<IFournisseurInformationDelegation>
TInstanciateurFournisseurInformationsEduConnect::CreerFournisseur(
    IDelegationAuthentificationAS* ADelegationAS, const TypeParametresASDelegation& AParametres) {
    return Ref<IFournisseurInformationDelegation>(Creer<TFournisseurInformationsEduConnect>(
        AParametres, ADelegationAS, FournisseurFrame(), Entite()));
}

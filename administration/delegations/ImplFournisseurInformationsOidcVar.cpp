/*
 * Gives the OpenID Connect provider the configuration templates held by the server, and supplies
 * the factory that creates this provider. Templates are asked for again on each call, as nothing
 * is cached here.
 */
#include "administration/delegations/ImplFournisseurInformationsOidcVar.h"

#include "administration/delegations/ServiceASModelesDelegations.h"

KT_DEFINIR_CLASSE(TFournisseurInformationsOidcVar, TFournisseurInformationsOidc)
KT_DEFINIR_CLASSE(TInstanciateurFournisseurInformationsOidc,
                  TCustomInstanciateurFournisseurInformationsProtocole)

TypeInfosModelesConfiguration TFournisseurInformationsOidcVar::GetInfosModelesConfiguration() {
    TypeInfosModelesConfiguration infos;
    Ref<IServiceASModelesDelegations> service;
    // A missing service is silent, whereas a failure during the call below is shown; both leave
    // infos as constructed.
    if (!TryGetService(service)) return infos;
    // daOidc limits the request to this protocol, as the same service also answers for CAS.
    AppelerEnMontrantLEchec([&] { infos = service->GetTypeInfosModelesConfiguration(daOidc); });
    return infos;
}

TInstanciateurFournisseurInformationsOidc::TInstanciateurFournisseurInformationsOidc(
    TEntiteAdministrable* AEntite, IFournisseurFrameConfigurationDelegation* AFournisseurFrame)
    : TCustomInstanciateurFournisseurInformationsProtocole(AEntite, daOidc, AFournisseurFrame) {}

Ref<IFournisseurInformationDelegation> TInstanciateurFournisseurInformationsOidc::CreerFournisseur(
    IDelegationAuthentificationAS* ADelegationAS, const TypeParametresASDelegation& AParametres) {
    // The factory's own window factory and entity go to each provider, which needs the entity to
    // find the service.
    return Ref<IFournisseurInformationDelegation>(Creer<TFournisseurInformationsOidcVar>(
        AParametres, ADelegationAS, FournisseurFrame(), Entite()));
}

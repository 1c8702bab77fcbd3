/*
 * Makes WS-Federation delegations show the HTTP server's public address as their service address,
 * and supplies the factory registered under daWsFed that creates their provider.
 */
#include "administration/delegations/ImplFournisseurInformationsWsFedHttpVellary.h"

KT_DEFINIR_CLASSE(TFournisseurInformationsWsFedVelHttp, TFournisseurInformationsWsFed)
KT_DEFINIR_CLASSE(TInstanciateurFournisseurInformationsWsFedVelHttp,
                  TCustomInstanciateurFournisseurInformationsProtocole)

String TFournisseurInformationsWsFedVelHttp::CalculerUrlDeService(const String& AUrlRenvoyee) {
    // Empty when the entity is null or has no listening manager, as well as when that manager
    // holds no address.
    const String publique = UrlPubliqueServeur();
    // The public address wins even when the answered one differs; the two are neither compared nor
    // merged.
    return publique.empty() ? AUrlRenvoyee : publique;
}

TInstanciateurFournisseurInformationsWsFedVelHttp::
    TInstanciateurFournisseurInformationsWsFedVelHttp(
        TEntiteAdministrable* AEntite, IFournisseurFrameConfigurationDelegation* AFournisseurFrame)
    : TCustomInstanciateurFournisseurInformationsProtocole(AEntite, daWsFed, AFournisseurFrame) {}

Ref<IFournisseurInformationDelegation>
TInstanciateurFournisseurInformationsWsFedVelHttp::CreerFournisseur(
    IDelegationAuthentificationAS* ADelegationAS, const TypeParametresASDelegation& AParametres) {
    // Returned as the protocol-neutral interface, so callers reach the address rule above through
    // virtual calls.
    return Ref<IFournisseurInformationDelegation>(Creer<TFournisseurInformationsWsFedVelHttp>(
        AParametres, ADelegationAS, FournisseurFrame(), Entite()));
}

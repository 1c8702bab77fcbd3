/*
 * Makes SAML delegations show the HTTP server's public address as their service address, and
 * supplies the factory that creates their provider.
 */
#include "administration/delegations/ImplFournisseurInformationsSamlHttpVellary.h"

KT_DEFINIR_CLASSE(TFournisseurInformationsSamlVelHttp, TFournisseurInformationsSaml)
KT_DEFINIR_CLASSE(TInstanciateurFournisseurInformationsSamlVelHttp,
                  TCustomInstanciateurFournisseurInformationsProtocole)

String TFournisseurInformationsSamlVelHttp::CalculerUrlDeService(const String& AUrlRenvoyee) {
    // Read again on each call, so a change known to the listening manager shows at the next
    // calculation.
    const String publique = UrlPubliqueServeur();
    // The answered address is used only when there is no public one, for example without a
    // listening manager.
    return publique.empty() ? AUrlRenvoyee : publique;
}

TInstanciateurFournisseurInformationsSamlVelHttp::TInstanciateurFournisseurInformationsSamlVelHttp(
    TEntiteAdministrable* AEntite, IFournisseurFrameConfigurationDelegation* AFournisseurFrame)
    : TCustomInstanciateurFournisseurInformationsProtocole(AEntite, daSAML, AFournisseurFrame) {}

Ref<IFournisseurInformationDelegation>
TInstanciateurFournisseurInformationsSamlVelHttp::CreerFournisseur(
    IDelegationAuthentificationAS* ADelegationAS, const TypeParametresASDelegation& AParametres) {
    // Without an entity the provider would find no public address and would keep the answered one.
    return Ref<IFournisseurInformationDelegation>(Creer<TFournisseurInformationsSamlVelHttp>(
        AParametres, ADelegationAS, FournisseurFrame(), Entite()));
}

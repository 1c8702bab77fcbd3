#pragma once
// The OpenID Connect delegations of the product's HTTP server: the provider answers the
// configuration templates of the server; its factory.

#include "administration/delegations/ImplFournisseursInformationProtocoleDelegation.h"

class TFournisseurInformationsOidcVar : public TFournisseurInformationsOidc {
    KT_CLASSE(TFournisseurInformationsOidcVar, TFournisseurInformationsOidc)
public:
    using TFournisseurInformationsOidc::TFournisseurInformationsOidc;

    // The server's OpenID Connect templates; empty without the service or on a failure
    // (shown).
    TypeInfosModelesConfiguration GetInfosModelesConfiguration() override;
};

class TInstanciateurFournisseurInformationsOidc
    : public TCustomInstanciateurFournisseurInformationsProtocole {
    KT_CLASSE(TInstanciateurFournisseurInformationsOidc,
              TCustomInstanciateurFournisseurInformationsProtocole)
public:
    TInstanciateurFournisseurInformationsOidc(
        TEntiteAdministrable* AEntite, IFournisseurFrameConfigurationDelegation* AFournisseurFrame);
    Ref<IFournisseurInformationDelegation>
    CreerFournisseur(IDelegationAuthentificationAS* ADelegationAS,
                     const TypeParametresASDelegation& AParametres) override;
};

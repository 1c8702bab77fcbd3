#pragma once
// The SAML delegations of the product's HTTP server: the provider shows the server's public
// address as service address; its factory.

#include "administration/delegations/ImplFournisseursInformationProtocoleDelegation.h"

class TFournisseurInformationsSamlVelHttp : public TFournisseurInformationsSaml {
    KT_CLASSE(TFournisseurInformationsSamlVelHttp, TFournisseurInformationsSaml)
public:
    using TFournisseurInformationsSaml::TFournisseurInformationsSaml;

protected:
    // The public address of the server; the answered one while that is empty.
    String CalculerUrlDeService(const String& AUrlRenvoyee) override;
};

class TInstanciateurFournisseurInformationsSamlVelHttp
    : public TCustomInstanciateurFournisseurInformationsProtocole {
    KT_CLASSE(TInstanciateurFournisseurInformationsSamlVelHttp,
              TCustomInstanciateurFournisseurInformationsProtocole)
public:
    TInstanciateurFournisseurInformationsSamlVelHttp(
        TEntiteAdministrable* AEntite, IFournisseurFrameConfigurationDelegation* AFournisseurFrame);
    Ref<IFournisseurInformationDelegation>
    CreerFournisseur(IDelegationAuthentificationAS* ADelegationAS,
                     const TypeParametresASDelegation& AParametres) override;
};

#pragma once
// The WS-Federation delegations of the product's HTTP server: the provider shows the server's
// public address as service address; its factory.

#include "administration/delegations/ImplFournisseursInformationProtocoleDelegation.h"

class TFournisseurInformationsWsFedVelHttp : public TFournisseurInformationsWsFed {
    KT_CLASSE(TFournisseurInformationsWsFedVelHttp, TFournisseurInformationsWsFed)
public:
    using TFournisseurInformationsWsFed::TFournisseurInformationsWsFed;

protected:
    // The public address of the server; the answered one while that is empty.
    String CalculerUrlDeService(const String& AUrlRenvoyee) override;
};

class TInstanciateurFournisseurInformationsWsFedVelHttp
    : public TCustomInstanciateurFournisseurInformationsProtocole {
    KT_CLASSE(TInstanciateurFournisseurInformationsWsFedVelHttp,
              TCustomInstanciateurFournisseurInformationsProtocole)
public:
    TInstanciateurFournisseurInformationsWsFedVelHttp(
        TEntiteAdministrable* AEntite, IFournisseurFrameConfigurationDelegation* AFournisseurFrame);
    Ref<IFournisseurInformationDelegation>
    CreerFournisseur(IDelegationAuthentificationAS* ADelegationAS,
                     const TypeParametresASDelegation& AParametres) override;
};

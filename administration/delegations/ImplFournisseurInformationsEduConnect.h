#pragma once
// The EduConnect delegations: the provider reads the settings once, tells whether the server's
// public address is among the addresses declared to EduConnect, and asks the server to
// declare it; its factory. Every certificate suits an EduConnect delegation.

#include "administration/delegations/ImplFournisseursInformationProtocoleDelegation.h"

class TFournisseurInformationsEduConnect : public TFournisseurInformationsDelegation,
                                           public virtual IFournisseurInformationsEduConnect {
    KT_CLASSE(TFournisseurInformationsEduConnect, TFournisseurInformationsDelegation)
public:
    TFournisseurInformationsEduConnect(const TypeParametresASDelegation& AParametres,
                                       IDelegationAuthentificationAS* ADelegationAS,
                                       IFournisseurFrameConfigurationDelegation* AFournisseurFrame,
                                       TEntiteAdministrable* AEntite);

    // UrlDeServiceDeclaree: one of the declared addresses is the server's public address,
    // letter case of ASCII aside. A failure of the service reaches the caller.
    TypeParametresEduconnect GetParametres() override;
    // The answer comes back as a notification; a failure is shown.
    void DeclarerUrlDeService() override;

    bool ParametresCharges() const { return FParametresCharges; }

private:
    TypeParametresEduconnect FParametres;
    bool FParametresCharges = false;
};

class TInstanciateurFournisseurInformationsEduConnect
    : public TCustomInstanciateurFournisseurInformationsProtocole {
    KT_CLASSE(TInstanciateurFournisseurInformationsEduConnect,
              TCustomInstanciateurFournisseurInformationsProtocole)
public:
    TInstanciateurFournisseurInformationsEduConnect(
        TEntiteAdministrable* AEntite, IFournisseurFrameConfigurationDelegation* AFournisseurFrame);
    Ref<IFournisseurInformationDelegation>
    CreerFournisseur(IDelegationAuthentificationAS* ADelegationAS,
                     const TypeParametresASDelegation& AParametres) override;
};

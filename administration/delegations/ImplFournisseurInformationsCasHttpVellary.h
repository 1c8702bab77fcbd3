#pragma once
// The CAS delegations of the product's HTTP server: the provider shows the server's public
// address as service address and reaches the server's configuration templates; its factory.

#include "administration/delegations/ImplFournisseursInformationProtocoleDelegation.h"
#include "platform/rtl/Exceptions.h"

// An operation that a class declares but does not offer.
class ENotImplemented : public Exception {
    KT_EXCEPTION(ENotImplemented, Exception)
};

class TFournisseurInformationsCasVelHttp : public TFournisseurInformationsCas {
    KT_CLASSE(TFournisseurInformationsCasVelHttp, TFournisseurInformationsCas)
public:
    using TFournisseurInformationsCas::TFournisseurInformationsCas;

    // Through the templates' service; a failure is shown and answers what it had.
    TypeInfosModelesConfiguration GetInfosModelesConfiguration() override;
    void MettreAJourModelesConfiguration(bool AAvecProgression) override;
    // False when the server does not offer the service.
    bool EstUnModeleCasPersonnalise(const TypeParametresCas& AParametres,
                                    uint32_t ANumeroModele) override;
    TypeParametresCas GetModeleConfigurationCas(uint32_t ANumeroModele) override;
    // Raises ENotImplemented: the HTTP server's CAS window never asks for it.
    TForm* GetFicheConfigClient(TComponent* AOwner) override;

protected:
    // The public address of the server; the answered one while that is empty.
    String CalculerUrlDeService(const String& AUrlRenvoyee) override;
};

class TInstanciateurFournisseurInformationsCasHttpVellary
    : public TCustomInstanciateurFournisseurInformationsProtocole {
    KT_CLASSE(TInstanciateurFournisseurInformationsCasHttpVellary,
              TCustomInstanciateurFournisseurInformationsProtocole)
public:
    TInstanciateurFournisseurInformationsCasHttpVellary(
        TEntiteAdministrable* AEntite, IFournisseurFrameConfigurationDelegation* AFournisseurFrame);
    Ref<IFournisseurInformationDelegation>
    CreerFournisseur(IDelegationAuthentificationAS* ADelegationAS,
                     const TypeParametresASDelegation& AParametres) override;
};

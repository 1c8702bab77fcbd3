#pragma once
// The information provider of one delegation of an administered server, on the console's
// side: what the delegation screen and the editing windows read and write of it, with one
// interface per protocol for its settings record and the server's services of that protocol;
// and the factory of a protocol's providers. The settings records are those of the server's
// delegation service.

#include "foundation/declarations/Type_DelegationAuthentification.h"
#include "foundation/declarations/Type_ModeleConfigENT.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <memory>

class ICertificat;
class IDelegationAuthentificationAS;
class TComponent;
class TForm;
class TKtSkinForm;
struct TypeParametresASDelegation;
struct TypeParametresCas;
struct TypeParametresEduconnect;
struct TypeParametresOidc;
struct TypeParametresSaml;
struct TypeParametresWsFed;

class IFournisseurInformationDelegation : public virtual IInterface {
    KT_INTERFACE(IFournisseurInformationDelegation, "{41A318C6-3F33-44C5-ABB5-7BC0B54E56B9}")
public:
    // Zero for a blank provider (a delegation being added).
    virtual TGUID GetIdParametres() = 0;
    virtual String GetNom() = 0;
    virtual void SetNom(const String& ANom) = 0;
    virtual TypeModesDeLogin GetModesDeLogin() = 0;
    virtual TypeOrdinauxEspaces GetEspaces() = 0;
    // Fixed by the provider's class: empty for every protocol.
    virtual TypeModesDeLogin GetModesDeLoginFixes() = 0;
    virtual TypeOrdinauxEspaces GetEspacesFixes() = 0;
    virtual TypeDelegationAuthentification GetProtocole() = 0;
    // Whether the server's delegation object of the protocol handles a forced entity id.
    virtual bool GetGereEntityIdForce() = 0;
    // Raises when the certificate does not suit the delegation.
    virtual void VerifierCertificat(const Ref<ICertificat>& ACertificat) = 0;
    // The protocol's editing window for this provider (IFrameASParametresDelegation), owned
    // by the caller; null without a window factory.
    virtual std::unique_ptr<TKtSkinForm> CreerFrameConfiguration() = 0;
};

class IFournisseurInformationCas : public virtual IFournisseurInformationDelegation {
    KT_INTERFACE(IFournisseurInformationCas, "{10A75057-3D23-4F4A-9292-9EB288585590}")
public:
    // Read from the server at most once successfully; a failure of the call reaches the
    // caller.
    virtual TypeParametresCas GetParametres() = 0;
    virtual void SetParametres(const TypeParametresCas& AParametres) = 0;
    virtual TypeInfosModelesConfiguration GetInfosModelesConfiguration() = 0;
    // The users' identification dialog, owned by AOwner.
    virtual TForm* GetFicheConfigClient(TComponent* AOwner) = 0;
    virtual void MettreAJourModelesConfiguration(bool AAvecProgression) = 0;
    virtual bool EstUnModeleCasPersonnalise(const TypeParametresCas& AParametres,
                                            uint32_t ANumeroModele) = 0;
    virtual TypeParametresCas GetModeleConfigurationCas(uint32_t ANumeroModele) = 0;
};

class IFournisseurInformationWsFed : public virtual IFournisseurInformationDelegation {
    KT_INTERFACE(IFournisseurInformationWsFed, "{CDD556B7-8F2B-493D-877D-E4C94510EA5D}")
public:
    virtual TypeParametresWsFed GetParametres() = 0;
    virtual void SetParametres(const TypeParametresWsFed& AParametres) = 0;
    virtual String GetFederationMetadata() = 0;
    virtual bool GetIndicateurComplementaire() = 0;
    // The answer comes back as a notification carrying AIdAppel.
    virtual void VerifierUrlMetadata(const TGUID& AIdAppel, const String& AUrl) = 0;
};

class IFournisseurInformationsEduConnect : public virtual IFournisseurInformationDelegation {
    KT_INTERFACE(IFournisseurInformationsEduConnect, "{5CADF445-4380-4FE2-9906-12B78F20412C}")
public:
    virtual TypeParametresEduconnect GetParametres() = 0;
    // The answer comes back as a notification.
    virtual void DeclarerUrlDeService() = 0;
};

class IFournisseurInformationSaml : public virtual IFournisseurInformationDelegation {
    KT_INTERFACE(IFournisseurInformationSaml, "{84E63125-0839-4B8E-A465-E1A6CE2CD3D6}")
public:
    virtual TypeParametresSaml GetParametres() = 0;
    virtual void SetParametres(const TypeParametresSaml& AParametres) = 0;
    virtual String GetTexteComplementaire() = 0;
    // The service provider's metadata that the server publishes.
    virtual String GetFederationMetadata() = 0;
    virtual bool GetIndicateurComplementaire() = 0;
    virtual void VerifierUrlMetadata(const TGUID& AIdAppel, const String& AUrl) = 0;
};

class IFournisseurInformationOidc : public virtual IFournisseurInformationDelegation {
    KT_INTERFACE(IFournisseurInformationOidc, "{226A2F2F-88C7-4B2E-8BE0-423045D9459C}")
public:
    virtual TypeParametresOidc GetParametres() = 0;
    virtual void SetParametres(const TypeParametresOidc& AParametres) = 0;
    virtual TypeInfosModelesConfiguration GetInfosModelesConfiguration() = 0;
    virtual TypeParametresOidc GetModeleConfigurationOidc(uint32_t ANumeroModele) = 0;
    virtual void MettreAJourModelesConfiguration(bool AAvecProgression) = 0;
};

// The factory of one protocol's providers.
class IInstanciateurFournisseurInformationDelegation : public virtual IInterface {
    KT_INTERFACE(IInstanciateurFournisseurInformationDelegation,
                 "{0E0D3419-C67B-413D-8483-3C580B0BECF1}")
public:
    // A provider for a delegation of the server.
    virtual Ref<IFournisseurInformationDelegation>
    CreerFournisseur(IDelegationAuthentificationAS* ADelegationAS,
                     const TypeParametresASDelegation& AParametres) = 0;
    // Null without the server's delegation object; else a provider over zero settings.
    virtual Ref<IFournisseurInformationDelegation>
    CreerFournisseurVierge(IDelegationAuthentificationAS* ADelegationAS) = 0;
};

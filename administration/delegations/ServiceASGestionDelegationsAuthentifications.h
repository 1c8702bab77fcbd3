#pragma once
// The delegation service of an HTTP server, invoked by position (the order of the operations
// is the wire): the certificate of its delegations, the protocols it offers with their
// delegations, the settings of each delegation, and where each protocol applies.

#include "administration/delegations/ParametresASDelegationAuthentification.h"
#include "administration/delegations/Type_ParametresDelegations.h"
#include "foundation/declarations/Type_DelegationAuthentification.h"
#include "foundation/declarations/Type_StatutContactServeur.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

class IServiceASGestionDelegationsAuthentifications : public virtual IInterface {
    KT_INTERFACE(IServiceASGestionDelegationsAuthentifications,
                 "{05EECDF0-2C02-4F37-8679-E54776E8E939}")
public:
    // AEmpreinteCertificat: the SHA-1 thumbprint of the delegations' certificate (empty for
    // none); one description per protocol the server offers.
    virtual void GetInfos(TBytes& AEmpreinteCertificat, bool& AGereEntityIdForce,
                          TArrayDelegationAuthentification& ADelegationsAuthentification) = 0;
    // The Recuperer operations answer false when the server knows no such delegation.
    virtual bool RecupererParametresCas(TGUID AIdParametres, TypeParamAuthCas& AParametres,
                                        TypePremiereReconnaissance& APremiereReconnaissance,
                                        String& AUrlDeService) = 0;
    virtual bool RecupererParametresWsFed(TGUID AIdParametres, TypeParamAuthWsFed& AParamAuthWsFed,
                                          String& AUrlDeService,
                                          TypeStatutContactServeur& AServeurContacte) = 0;
    virtual bool RecupererParametresSaml(TGUID AIdParametres, TypeParametresSaml& AParametres) = 0;
    virtual bool RecupererParametresEduConnect(TGUID AIdParametres,
                                               TypeParametresEduconnect& AParametres) = 0;
    virtual bool RecupererParametresOidc(TGUID AIdParametres, TypeParametresOidc& AParametres) = 0;
    // The Creer operations answer the new delegation's identifier.
    virtual TGUID CreerParametresCas(String ANom, String AUrlDeService,
                                     TypeParamAuthCas AParametres,
                                     TypePremiereReconnaissance APremiereReconnaissance) = 0;
    virtual void ModifierParametresCas(TGUID AIdParametres, String ANom, String AUrlDeService,
                                       TypeParamAuthCas AParametres,
                                       TypePremiereReconnaissance APremiereReconnaissance) = 0;
    virtual TGUID CreerParametresWsFed(String ANom, String AUrlDeService,
                                       TypeParamAuthWsFed AParamAuthWsFed) = 0;
    virtual void ModifierParametresWsFed(TGUID AIdParametres, String ANom, String AUrlDeService,
                                         TypeParamAuthWsFed AParamAuthWsFed,
                                         bool AEstEntityIdForce) = 0;
    virtual TGUID CreerParametresSaml(TypeParametresSaml AParametres) = 0;
    virtual void ModifierParametresSaml(TypeParametresSaml AParametres) = 0;
    virtual TGUID CreerParametresOidc(TypeParametresOidc AParametres) = 0;
    virtual void ModifierParametresOidc(TypeParametresOidc AParametres) = 0;
    virtual void AffecterEmpreinteCertificat(TBytes AEmpreinteSha1) = 0;
    virtual void AffecterActif(TypeDelegationAuthentification AProtocole, TGUID AIdParametres,
                               bool AActif) = 0;
    // One entry per protocol: its login modes and spaces.
    virtual void AffecterModesDeLoginOuEspaces(TArrayAffectationProtocole AAffectations) = 0;
    virtual void SupprimerConfiguration(TypeDelegationAuthentification AProtocole,
                                        TGUID AIdParametres) = 0;
    // The service-provider metadata the server publishes.
    virtual String GetFederationMetadata() = 0;
};
KT_INFOS_INTERFACE(
    IServiceASGestionDelegationsAuthentifications, IInterface,
    KT_METHODE(GetInfos, out AEmpreinteCertificat, out AGereEntityIdForce,
               out ADelegationsAuthentification),
    KT_METHODE(RecupererParametresCas, AIdParametres, out AParametres, out APremiereReconnaissance,
               out AUrlDeService),
    KT_METHODE(RecupererParametresWsFed, AIdParametres, out AParamAuthWsFed, out AUrlDeService,
               out AServeurContacte),
    KT_METHODE(RecupererParametresSaml, AIdParametres, out AParametres),
    KT_METHODE(RecupererParametresEduConnect, AIdParametres, out AParametres),
    KT_METHODE(RecupererParametresOidc, AIdParametres, out AParametres),
    KT_METHODE(CreerParametresCas, ANom, AUrlDeService, AParametres, APremiereReconnaissance),
    KT_METHODE(ModifierParametresCas, AIdParametres, ANom, AUrlDeService, AParametres,
               APremiereReconnaissance),
    KT_METHODE(CreerParametresWsFed, ANom, AUrlDeService, AParamAuthWsFed),
    KT_METHODE(ModifierParametresWsFed, AIdParametres, ANom, AUrlDeService, AParamAuthWsFed,
               AEstEntityIdForce),
    KT_METHODE(CreerParametresSaml, AParametres), KT_METHODE(ModifierParametresSaml, AParametres),
    KT_METHODE(CreerParametresOidc, AParametres), KT_METHODE(ModifierParametresOidc, AParametres),
    KT_METHODE(AffecterEmpreinteCertificat, AEmpreinteSha1),
    KT_METHODE(AffecterActif, AProtocole, AIdParametres, AActif),
    KT_METHODE(AffecterModesDeLoginOuEspaces, AAffectations),
    KT_METHODE(SupprimerConfiguration, AProtocole, AIdParametres),
    KT_METHODE(GetFederationMetadata))

#pragma once
// The service of a server's configuration templates of the identity providers (the digital
// workspaces' CAS and OpenID Connect settings), invoked by position.

#include "administration/delegations/Type_ParametresDelegations.h"
#include "foundation/declarations/Type_DelegationAuthentification.h"
#include "foundation/declarations/Type_ModeleConfigENT.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class IServiceASModelesDelegations : public virtual IInterface {
    KT_INTERFACE(IServiceASModelesDelegations, "{3A451FB5-3BC2-4BD4-8CE4-A628DD1F3B69}")
public:
    virtual TypeInfosModelesConfiguration
    GetTypeInfosModelesConfiguration(TypeDelegationAuthentification AProtocole) = 0;
    // Fetches the templates again from the maker's site.
    virtual void MettreAJourModelesConfiguration(bool AAvecProgression) = 0;
    virtual TypeParametresCas GetModeleConfigurationCas(uint32_t ANumeroModele) = 0;
    virtual TypeParametresOidc GetModeleConfigurationOidc(uint32_t ANumeroModele) = 0;
    // Whether the settings depart from the template's.
    virtual bool EstUnModeleCasPersonnalise(TypeParametresCas AParametres,
                                            uint32_t ANumeroModele) = 0;
};
KT_INFOS_INTERFACE(IServiceASModelesDelegations, IInterface,
                   KT_METHODE(GetTypeInfosModelesConfiguration, AProtocole),
                   KT_METHODE(MettreAJourModelesConfiguration, AAvecProgression),
                   KT_METHODE(GetModeleConfigurationCas, ANumeroModele),
                   KT_METHODE(GetModeleConfigurationOidc, ANumeroModele),
                   KT_METHODE(EstUnModeleCasPersonnalise, AParametres, ANumeroModele))

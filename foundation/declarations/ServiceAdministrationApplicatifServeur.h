#pragma once
// The administration service of a server application, invoked by position.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

class IServiceAdministrationApplicatifServeur : public virtual IInterface {
    KT_INTERFACE(IServiceAdministrationApplicatifServeur, "{FC1D84A2-E778-405E-9634-58BD2834E883}")
public:
    virtual void StopperApplication() = 0;
    virtual void AffecterLibelles(String ANom, String ADescriptif) = 0;
    virtual bool GetConfigRapportErreur() = 0;
    virtual void SetConfigRapportErreur(bool ActiveAuto) = 0;
    virtual void GenererException() = 0;
};
KT_INFOS_INTERFACE(IServiceAdministrationApplicatifServeur, IInterface,
                   KT_METHODE(StopperApplication), KT_METHODE(AffecterLibelles, ANom, ADescriptif),
                   KT_METHODE(GetConfigRapportErreur),
                   KT_METHODE(SetConfigRapportErreur, ActiveAuto), KT_METHODE(GenererException))

/*
 * Declares a one-method interface that reports two separate flags, whether the address is declared
 * and whether the pilot setting applies, and registers it with its parameters in declaration
 * order.
 */
#pragma once
// The notification of the EduConnect service address declaration.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

class INotifASIntegrationEduConnect : public virtual IInterface {
    KT_INTERFACE(INotifASIntegrationEduConnect, "{D6AB14CD-DF74-4C10-989E-86CC379B108C}")
public:
    virtual void SurResulatDeclarationUrl(bool AUrlDeclaree, bool AEstPilote) = 0;
};
KT_INFOS_INTERFACE(INotifASIntegrationEduConnect, IInterface,
                   KT_METHODE(SurResulatDeclarationUrl, AUrlDeclaree, AEstPilote))

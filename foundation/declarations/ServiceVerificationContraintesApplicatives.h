#pragma once
// The check of a server application's constraints, invoked by position.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

class IServiceVerificationContraintesApplicatives : public virtual IInterface {
    KT_INTERFACE(IServiceVerificationContraintesApplicatives,
                 "{2B4A0BFE-B59B-4C21-BDD7-CF45DED5021E}")
public:
    virtual void VerifierContraintesApplicatives() = 0;
};
KT_INFOS_INTERFACE(IServiceVerificationContraintesApplicatives, IInterface,
                   KT_METHODE(VerifierContraintesApplicatives))

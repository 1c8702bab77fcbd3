#pragma once
// The console's client of the update service, as the server entities use it (remote mode
// only; it may be absent).

#include "foundation/values/Version.h"
#include "platform/rtl/Interfaces.h"

class IClientSvcMajSecondaire : public virtual IInterface {
    KT_INTERFACE(IClientSvcMajSecondaire, "{C082FC95-59FE-437C-8CD9-1DE78707117F}")
public:
    // The newest server version seen so far.
    virtual TypeVersion GetVersionServeurLaPlusRecente() = 0;
    virtual void SetVersionServeurLaPlusRecente(const TypeVersion& AVersion) = 0;
    // Offers the console's update to AVersion.
    virtual void ProposerMiseAJour(const TypeVersion& AVersion, bool AAvecConfirmation,
                                   bool AValeur) = 0;
};

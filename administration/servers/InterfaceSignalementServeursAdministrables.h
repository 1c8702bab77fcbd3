#pragma once
// The service that a local server starting up calls on the console's pipe "Declaration", so
// that the console re-reads the persisted list of the servers of this machine.

#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

class IServiceSignalerServeurAdministrable : public virtual IInterface {
    KT_INTERFACE(IServiceSignalerServeurAdministrable, "{9A611487-5134-4B32-A455-E130266D5DEA}")
public:
    // Returns at once: the re-reading is posted to the main loop.
    virtual void SignalerDemarrageServeur() = 0;
};
KT_INFOS_INTERFACE(IServiceSignalerServeurAdministrable, IInterface,
                   KT_METHODE(SignalerDemarrageServeur))

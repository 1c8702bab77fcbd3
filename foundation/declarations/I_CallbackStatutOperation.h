#pragma once
// The outcome of an operation, reported to whoever waits for it, invoked by position.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class ICallbackStatutOperation : public virtual IInterface {
    KT_INTERFACE(ICallbackStatutOperation, "{C438C2A5-8DCD-4178-A0A9-3812DA9AC11D}")
public:
    virtual void SignalerSucces() = 0;
    virtual void SignalerEchec(String AErreur) = 0;
    virtual void SignalerCodeEchec(uint32_t ACode, String AErreur) = 0;
};
KT_INFOS_INTERFACE(ICallbackStatutOperation, IInterface, KT_METHODE(SignalerSucces),
                   KT_METHODE(SignalerEchec, AErreur),
                   KT_METHODE(SignalerCodeEchec, ACode, AErreur))

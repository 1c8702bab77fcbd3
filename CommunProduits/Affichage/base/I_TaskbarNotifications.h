#pragma once
// What the main form may tell the task bar about the boxes and wait forms above it. Optional:
// the boxes and wait forms call it only when the main form implements it.

#include "platform/rtl/Interfaces.h"

#include <cstdint>

class ITaskbarNotifications : public virtual IInterface {
    KT_INTERFACE(ITaskbarNotifications, "{5B0E6C51-7F0A-4C7E-9D2B-3E8A41C6F207}")
public:
    // A wait form shown, with and without the endless gauge.
    virtual void PatienceInfinieAffichee() = 0;
    virtual void PatienceAffichee() = 0;
    virtual void ConfirmationCreee() = 0;
    // An information or form box.
    virtual void InformationCreee() = 0;
    // A box or wait form went away or was hidden.
    virtual void FenetreTerminee() = 0;
    virtual void SetMaximumProgression(int32_t AMaximum) = 0;
    virtual void SetValeurProgression(int32_t AValeur) = 0;
};

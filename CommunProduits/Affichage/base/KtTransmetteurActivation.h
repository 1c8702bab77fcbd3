#pragma once
// Enabling or disabling all the controls of a container at once. A container that follows
// the activation on its own (ITransmetteurActivable) is switched itself, but its descendants
// are left to its own transmitter.

#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Persistant.h"

#include <span>

class TControl;

class ITransmetteurActivable : public virtual IInterface {
    KT_INTERFACE(ITransmetteurActivable, "{FA3FC292-502A-49F1-B424-7FA518C6347D}")
public:
    virtual TNotifyEvent GetSurActivation() = 0;
    virtual void SetSurActivation(const TNotifyEvent& AValeur) = 0;
    virtual void MAJActivationDesDescandants(bool AActivation) = 0;
};

class TKtTransmetteurActivation : public TPersistent {
    KT_CLASSE(TKtTransmetteurActivation, TPersistent)
public:
    // The container is not owned.
    explicit TKtTransmetteurActivation(TControl* AParent);
    ~TKtTransmetteurActivation() override;

    TNotifyEvent GetSurActivationB() const { return FSurActivation; }
    void SetSurActivationB(const TNotifyEvent& AValeur) { FSurActivation = AValeur; }
    // Every descendant of the container takes the state; after an activation (not a
    // deactivation), SurActivation with the container as Sender.
    void MAJActivationDesDescandants(bool AActivation);

private:
    TControl* FParent;
    TNotifyEvent FSurActivation;
};

// Each child of a windowed control, in child order, takes AActivation, and so do its own
// descendants unless it follows the activation on its own. The children in
// AControlsAIgnorer (the first level only) are left alone with their descendants.
void TransmettreActivation(TControl* AControl, bool AActivation,
                           std::span<TControl* const> AControlsAIgnorer = {});

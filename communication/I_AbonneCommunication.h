#pragma once
// The subscriber of one communication sequencer's events, called on the sequencer's thread;
// invoked by position through its method type information when it is a proxy.

#include "communication/TypeGraviteErreurCommunication.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Flux.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class IAbonneCommunication : public virtual IInterface {
    KT_INTERFACE(IAbonneCommunication, "{0BB182BD-AF95-47E5-8BDC-2413E9C9DD7E}")
public:
    // The sequencer has started; its first channel openings are under way.
    virtual void TraiterActivation() = 0;
    // The sequencer has ended; no event follows.
    virtual void TraiterDesactivation() = 0;
    // ANomCanal: the channel's JSON description.
    virtual void TraiterOuvertureCanal(uint64_t ACanal, const String& ANomCanal) = 0;
    // The channel is being closed; its handle is released just after.
    virtual void TraiterFermetureCanal(uint64_t ACanal) = 0;
    virtual void TraiterEnvoiDonnees(uint64_t ACanal, int32_t AIdEchange) = 0;
    // The subscriber takes the bytes and leaves the array empty.
    virtual void TraiterReceptionDonnees(uint64_t ACanal, TBytes& ADonnees) = 0;
    // ACanal is -1 when no channel is concerned.
    virtual void TraiterErreur(uint64_t ACanal, const String& AMessage,
                               TypeGraviteErreurCommunication AGravite) = 0;
    // ATrace: a JSON text.
    virtual void TraiterTrace(const String& ATrace) = 0;
};
KT_INFOS_INTERFACE(IAbonneCommunication, IInterface, KT_METHODE(TraiterActivation),
                   KT_METHODE(TraiterDesactivation),
                   KT_METHODE(TraiterOuvertureCanal, ACanal, ANomCanal),
                   KT_METHODE(TraiterFermetureCanal, ACanal),
                   KT_METHODE(TraiterEnvoiDonnees, ACanal, AIdEchange),
                   KT_METHODE(TraiterReceptionDonnees, ACanal, ADonnees),
                   KT_METHODE(TraiterErreur, ACanal, AMessage, AGravite),
                   KT_METHODE(TraiterTrace, ATrace))

#pragma once
// The factory from which the set of servers makes a new server entity each time it adds a
// server.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

class IFabriqueConnecteursServicesCommunication;
class TGestionServeurAdministreSignale;

class IInstanciateurGestionServeurAdministre : public virtual IInterface {
    KT_INTERFACE(IInstanciateurGestionServeurAdministre, "{97D1E095-4633-4C89-A165-C0C1B1ED540E}")
public:
    // A new entity over the connector factory, with its execution-context key (empty for a
    // remote server); the caller owns it.
    virtual TGestionServeurAdministreSignale*
    Instancier(IFabriqueConnecteursServicesCommunication* AFabrique, const String& ACle) = 0;
};

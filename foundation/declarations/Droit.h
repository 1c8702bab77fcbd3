#pragma once
// The base of the rights objects that a user session carries. Declared in the foundation
// so that the foundation's own rights (TDroitsApi) can derive from it without the
// foundation depending on the sessions.

#include "foundation/objects/ObjetInterfacable.h"

class TDroit : public TObjetInterfacable {
    KT_CLASSE(TDroit, TObjetInterfacable)
public:
    // Freed by its last interface reference.
    TDroit() : TObjetInterfacable(true) {}
};

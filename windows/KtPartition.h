#pragma once
// The kind of storage that holds a folder.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"

class TKtPartition : public TClasseNonInstanciable {
public:
    // False for an empty text and for a folder on a fixed local disk; True otherwise: a
    // network, removable, optical or memory file system, an unknown one, or a path that
    // cannot be reached. (A Linux path: "/" plays the part of "\".)
    static bool EstDisqueDistant(const String& APartionName);
};

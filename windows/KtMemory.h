#pragma once
// The memory of the process.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/TypesBase.h"

class TMemory : public TClasseNonInstanciable {
public:
    // The private bytes of the current process; a failure raises EOSError with the last
    // system error.
    static NativeUInt ProcessMemory();
};

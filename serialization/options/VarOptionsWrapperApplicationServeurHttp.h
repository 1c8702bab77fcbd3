#pragma once
// The wrappers of "Options .NET": the local one binds the process's live values and is
// read at start-up; the remote one binds a server's copy of its own.

#include "serialization/options/OptionsWrapper.h"
#include "serialization/options/VarOptionsApplicationServeurHttp.h"

class TOptionsWrapperServeurHttp : public TOptionsWrapperRTTI<TypeOptionsApplicationServeurHttp> {
    KT_CLASSE(TOptionsWrapperServeurHttp, TOptionsWrapperRTTI<TypeOptionsApplicationServeurHttp>)
public:
    TOptionsWrapperServeurHttp();
};

// A server's copy: all zero at creation, filled from the server's document; it never
// touches the live values.
class TOptionsWrapperServeurHttpAS : public TOptionsWrapperRTTI<TypeOptionsApplicationServeurHttp> {
    KT_CLASSE(TOptionsWrapperServeurHttpAS, TOptionsWrapperRTTI<TypeOptionsApplicationServeurHttp>)
public:
    TOptionsWrapperServeurHttpAS();

private:
    TypeOptionsApplicationServeurHttp FOptionsServeur{};
};

namespace VarOptionsWrapperApplicationServeurHttp {

// Registers the local wrapper for the reading at start-up.
void Initialiser();

} // namespace VarOptionsWrapperApplicationServeurHttp

#pragma once
// The wrappers of "Options VARNIS": the local one binds the process's live values and is
// read at start-up; the remote one binds a server's copy of its own.

#include "serialization/options/OptionsVarnis.h"
#include "serialization/options/OptionsWrapper.h"

class TOptionsWrapperVarnis : public TOptionsWrapperRTTI<TypeOptionsVarnis> {
    KT_CLASSE(TOptionsWrapperVarnis, TOptionsWrapperRTTI<TypeOptionsVarnis>)
public:
    TOptionsWrapperVarnis();
};

// A server's copy: all zero at creation, filled from the server's document; it never
// touches the live values.
class TOptionsWrapperVarnisAS : public TOptionsWrapperRTTI<TypeOptionsVarnis> {
    KT_CLASSE(TOptionsWrapperVarnisAS, TOptionsWrapperRTTI<TypeOptionsVarnis>)
public:
    TOptionsWrapperVarnisAS();

private:
    TypeOptionsVarnis FOptionsServeur{};
};

namespace OptionsWrapperVarnis {

// Registers the local wrapper for the reading at start-up.
void Initialiser();

} // namespace OptionsWrapperVarnis

#pragma once
// The wrappers of "Options VELLARY": the local one binds the process's live values and is
// read at start-up; the remote one binds a server's copy of its own.

#include "serialization/options/OptionsWrapper.h"
#include "serialization/options/VelOptionsApplication.h"

class TOptionsWrapperVELLARY : public TOptionsWrapperRTTI<TypeOptionsApplication> {
    KT_CLASSE(TOptionsWrapperVELLARY, TOptionsWrapperRTTI<TypeOptionsApplication>)
public:
    TOptionsWrapperVELLARY();
};

// A server's copy: all zero at creation, filled from the server's document; it never
// touches the live values.
class TOptionsWrapperVELLARYAS : public TOptionsWrapperRTTI<TypeOptionsApplication> {
    KT_CLASSE(TOptionsWrapperVELLARYAS, TOptionsWrapperRTTI<TypeOptionsApplication>)
public:
    TOptionsWrapperVELLARYAS();

private:
    TypeOptionsApplication FOptionsServeur{};
};

namespace VelOptionsWrapperApplication {

// Registers the local wrapper for the reading at start-up.
void Initialiser();

} // namespace VelOptionsWrapperApplication

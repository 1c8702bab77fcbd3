#pragma once
// The wrappers of "Options Librairies": the local one binds the process's live values and is
// read at start-up; the remote one binds a server's copy of its own.

#include "serialization/options/OptionsLibrairies.h"
#include "serialization/options/OptionsWrapper.h"

class TOptionsWrapperLibrairies : public TOptionsWrapperRTTI<TypeOptionsLibrairies> {
    KT_CLASSE(TOptionsWrapperLibrairies, TOptionsWrapperRTTI<TypeOptionsLibrairies>)
public:
    TOptionsWrapperLibrairies();
};

// A server's copy: all zero at creation, filled from the server's document; it never
// touches the live values.
class TOptionsWrapperLibrairiesAS : public TOptionsWrapperRTTI<TypeOptionsLibrairies> {
    KT_CLASSE(TOptionsWrapperLibrairiesAS, TOptionsWrapperRTTI<TypeOptionsLibrairies>)
public:
    TOptionsWrapperLibrairiesAS();

private:
    TypeOptionsLibrairies FOptionsServeur{};
};

namespace OptionsWrapperLibrairies {

// Registers the local wrapper for the reading at start-up.
void Initialiser();

} // namespace OptionsWrapperLibrairies

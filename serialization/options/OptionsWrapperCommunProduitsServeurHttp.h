#pragma once
// The wrappers of "Options CommunProduits .NET": the local one binds the process's live values and
// is read at start-up; the remote one binds a server's copy of its own.

#include "serialization/options/OptionsCommunProduitsServeurHttp.h"
#include "serialization/options/OptionsWrapper.h"

class TOptionsWrapperCommunProduitsServeurHttp
    : public TOptionsWrapperRTTI<TypeOptionsCommunProduitsServeurHttp> {
    KT_CLASSE(TOptionsWrapperCommunProduitsServeurHttp,
              TOptionsWrapperRTTI<TypeOptionsCommunProduitsServeurHttp>)
public:
    TOptionsWrapperCommunProduitsServeurHttp();
};

// A server's copy: all zero at creation, filled from the server's document; it never
// touches the live values.
class TOptionsWrapperCommunProduitsServeurHttpAS
    : public TOptionsWrapperRTTI<TypeOptionsCommunProduitsServeurHttp> {
    KT_CLASSE(TOptionsWrapperCommunProduitsServeurHttpAS,
              TOptionsWrapperRTTI<TypeOptionsCommunProduitsServeurHttp>)
public:
    TOptionsWrapperCommunProduitsServeurHttpAS();

private:
    TypeOptionsCommunProduitsServeurHttp FOptionsServeur{};
};

namespace OptionsWrapperCommunProduitsServeurHttp {

// Registers the local wrapper for the reading at start-up.
void Initialiser();

} // namespace OptionsWrapperCommunProduitsServeurHttp

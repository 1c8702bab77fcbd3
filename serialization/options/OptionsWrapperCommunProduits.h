#pragma once
// The wrappers of "Options CommunProduits": the local one binds the process's live values and is
// read at start-up; the remote one binds a server's copy of its own.

#include "serialization/options/OptionsCommunProduits.h"
#include "serialization/options/OptionsWrapper.h"

class TOptionsWrapperCommunProduits : public TOptionsWrapperRTTI<TypeOptionsCommunProduits> {
    KT_CLASSE(TOptionsWrapperCommunProduits, TOptionsWrapperRTTI<TypeOptionsCommunProduits>)
public:
    TOptionsWrapperCommunProduits();
};

// A server's copy: all zero at creation, filled from the server's document; it never
// touches the live values.
class TOptionsWrapperCommunProduitsAS : public TOptionsWrapperRTTI<TypeOptionsCommunProduits> {
    KT_CLASSE(TOptionsWrapperCommunProduitsAS, TOptionsWrapperRTTI<TypeOptionsCommunProduits>)
public:
    TOptionsWrapperCommunProduitsAS();

private:
    TypeOptionsCommunProduits FOptionsServeur{};
};

namespace OptionsWrapperCommunProduits {

// Registers the local wrapper for the reading at start-up.
void Initialiser();

} // namespace OptionsWrapperCommunProduits

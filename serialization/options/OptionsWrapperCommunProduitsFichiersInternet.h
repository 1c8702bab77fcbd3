#pragma once
// The wrappers of "Options CommunProduits Fichiers Internet": the local one binds the process's
// live values and is read at start-up; the remote one binds a server's copy of its own.

#include "serialization/options/OptionsCommunProduitsFichiersInternet.h"
#include "serialization/options/OptionsWrapper.h"

class TOptionsWrapperCommunProduitsFichiersInternet
    : public TOptionsWrapperRTTI<TypeOptionsCommunProduitsFichiersInternet> {
    KT_CLASSE(TOptionsWrapperCommunProduitsFichiersInternet,
              TOptionsWrapperRTTI<TypeOptionsCommunProduitsFichiersInternet>)
public:
    TOptionsWrapperCommunProduitsFichiersInternet();
};

// A server's copy: all zero at creation, filled from the server's document; it never
// touches the live values.
class TOptionsWrapperCommunProduitsFichiersInternetAS
    : public TOptionsWrapperRTTI<TypeOptionsCommunProduitsFichiersInternet> {
    KT_CLASSE(TOptionsWrapperCommunProduitsFichiersInternetAS,
              TOptionsWrapperRTTI<TypeOptionsCommunProduitsFichiersInternet>)
public:
    TOptionsWrapperCommunProduitsFichiersInternetAS();

private:
    TypeOptionsCommunProduitsFichiersInternet FOptionsServeur{};
};

namespace OptionsWrapperCommunProduitsFichiersInternet {

// Registers the local wrapper for the reading at start-up.
void Initialiser();

} // namespace OptionsWrapperCommunProduitsFichiersInternet

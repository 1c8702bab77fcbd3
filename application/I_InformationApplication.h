#pragma once
// The description of the running application, as the rest of the program and its peers
// read it.

#include "foundation/declarations/Type_PaysDistribution.h"
#include "foundation/values/Version.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

class IInformationApplication : public virtual IInterface {
    KT_INTERFACE(IInformationApplication, "{BA438C2C-D1FB-4457-82B3-52BF1C57E4E1}")
public:
    virtual TypeVersion GetVersion() = 0;
    // The module (the product's code text): the level below the maker's folder.
    virtual String GetNomModule() = 0;
    // The application kind's identifier: the level below the module.
    virtual String GetIdentifiantGenre() = 0;
    virtual TypePaysDistribution GetPays() = 0;
    // The year of the first version number, as digits; empty without version.
    virtual String GetAnnee() = 0;

    // The names the parameter files use for the same operations.
    String GetIdProduit() { return GetNomModule(); }
    String GetIdComposant() { return GetIdentifiantGenre(); }
    TypePaysDistribution GetPaysDistribution() { return GetPays(); }
};

#pragma once
// The description of the running application, made from its parts. The full description
// (products, kinds, labels, environment) derives these parts from the product and the
// application kind; here they are given.

#include "application/I_InformationApplication.h"
#include "foundation/objects/ObjetInterfacable.h"

class TInformationApplication : public TObjetInterfacable, public virtual IInformationApplication {
    KT_CLASSE(TInformationApplication, TObjetInterfacable)
public:
    // Without year, the year is the first version number as digits.
    TInformationApplication(const String& ANomModule, const String& AIdentifiantGenre,
                            const TypeVersion& AVersion, TypePaysDistribution APays,
                            const String& AAnnee = String());

    TypeVersion GetVersion() override { return FVersion; }
    String GetNomModule() override { return FNomModule; }
    String GetIdentifiantGenre() override { return FIdentifiantGenre; }
    TypePaysDistribution GetPays() override { return FPays; }
    String GetAnnee() override { return FAnnee; }

private:
    String FNomModule;
    TypeVersion FVersion;
    TypePaysDistribution FPays;
    String FAnnee;
    String FIdentifiantGenre;
};

#include "application/ImplInformationApplication.h"

KT_DEFINIR_CLASSE(TInformationApplication, TObjetInterfacable, IInformationApplication)

TInformationApplication::TInformationApplication(const String& ANomModule,
                                                 const String& AIdentifiantGenre,
                                                 const TypeVersion& AVersion,
                                                 TypePaysDistribution APays, const String& AAnnee)
    : TObjetInterfacable(true), FNomModule(ANomModule), FVersion(AVersion), FPays(APays),
      FAnnee(AAnnee), FIdentifiantGenre(AIdentifiantGenre) {
    if (FAnnee.empty() && !FVersion.Numeros.empty()) FAnnee = UIntToStr(FVersion.Numeros[0]);
}

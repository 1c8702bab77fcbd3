#include "application/ImplGestionGlobaleEvenements.h"

KT_DEFINIR_CLASSE(TGestionGlobaleEvenements, TObjetInterfacable, IGestionGlobaleEvenements)

TGestionGlobaleEvenements::TGestionGlobaleEvenements()
    : TObjetInterfacable(true),
      FGestionnaireInvocateurs(std::make_unique<TGestionnaireInvocateursMultiples>(geiAbandonner)) {
}

TGestionGlobaleEvenements::~TGestionGlobaleEvenements() = default;

TGestionnaireInvocateursMultiples* TGestionGlobaleEvenements::GetGestionnaireInvocateurs() {
    return FGestionnaireInvocateurs.get();
}

#include "administration/screens/GestionASServeurHttp.h"

#include "administration/servers/GestionServeurAdministre.h"

KT_DEFINIR_CLASSE(TGestionASServeurHttp, TObjetInterfacable)
KT_DEFINIR_CLASSE(TGestionASSecuriteHttp, TGestionASServeurHttp)
KT_DEFINIR_CLASSE(TGestionASAdministrationADistance, TGestionASServeurHttp)

TGestionASServeurHttp::TGestionASServeurHttp(TGestionServeurAdministre* AServeur)
    : TObjetInterfacable(false), FServeur(AServeur) {}

void TGestionASServeurHttp::AfterConstruction() {
    TObjetInterfacable::AfterConstruction();
    FServeur->EnregistrerObjet(ClassType(), this, true, true, true);
}

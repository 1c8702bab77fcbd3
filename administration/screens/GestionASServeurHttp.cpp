#include "administration/screens/GestionASServeurHttp.h"

#include "administration/servers/GestionServeurAdministre.h"

KT_DEFINIR_CLASSE(TGestionASServeurHttp, TObjetInterfacable)
KT_DEFINIR_CLASSE(TGestionASAdminEcouteHttp, TGestionASServeurHttp)

TGestionASServeurHttp::TGestionASServeurHttp(TGestionServeurAdministre* AServeur)
    : TObjetInterfacable(false), FServeur(AServeur) {}

void TGestionASServeurHttp::AfterConstruction() {
    TObjetInterfacable::AfterConstruction();
    FServeur->EnregistrerObjet(ClassType(), this, true, true, true);
}

TGestionASAdminEcouteHttp::TGestionASAdminEcouteHttp(TGestionServeurAdministre* AServeur,
                                                     const String& AIdentifiantOnglet)
    : TGestionASServeurHttp(AServeur), FIdentifiantOnglet(AIdentifiantOnglet) {}

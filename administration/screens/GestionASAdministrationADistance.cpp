/*
 * Keeps the last remote-administration settings, allowed address blocks and activation message
 * that the server gave. Actualiser replaces the three together after a successful read, and the
 * accessors return these kept values without calling the server.
 */
#include "administration/screens/GestionASAdministrationADistance.h"

#include "administration/servers/GestionServeurAdministre.h"

KT_DEFINIR_CLASSE(TGestionASAdministrationADistance, TObjetInterfacable, IActualisable)

TGestionASAdministrationADistance::TGestionASAdministrationADistance(
    TGestionServeurAdministre* AServeur)
    : TObjetInterfacable(false), FServeur(AServeur) {
    FServeur->EnregistrerObjet(ClassType(), this, true, true, true);
}

void TGestionASAdministrationADistance::Actualiser() {
    Ref<IServiceASAdministrationDistance> service;
    if (!FServeur->TryGetService(service)) return;
    // Read into copies: a failed read leaves the last values whole.
    TypeParametresAdministrationDistance parametres;
    TypeBlocsIp blocs;
    String message;
    service->GetParametresAdministration(parametres, blocs, message);
    FParametres = parametres;
    FBlocsIpAutorises = std::move(blocs);
    FMessage = message;
}

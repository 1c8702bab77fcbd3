#include "administration/delegations/GestionASDelegationsAuthentification.h"

#include "administration/delegations/InstanciateursFournisseursInformations.h"
#include "administration/servers/GestionServeurAdministre.h"

#include <utility>

KT_DEFINIR_CLASSE(TGestionASDelegationsAuthentification, TObjetInterfacable)

TGestionASDelegationsAuthentification::TGestionASDelegationsAuthentification(
    TGestionServeurAdministre* AServeur, TypeInstanciateurs AInstanciateurs)
    : TObjetInterfacable(false), FServeur(AServeur), FInstanciateurs(std::move(AInstanciateurs)) {
    FServeur->EnregistrerObjet(ClassType(), this, true, true, true);
}

TGestionASDelegationsAuthentification::~TGestionASDelegationsAuthentification() = default;

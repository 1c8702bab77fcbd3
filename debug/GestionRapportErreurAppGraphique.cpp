/*
 * Builds and releases an object that only holds its two services.
 */
#include "debug/GestionRapportErreurAppGraphique.h"

#include "foundation/declarations/I_InformationApplication.h"
#include "http/client/I_SessionsClientsHttp.h"

KT_DEFINIR_CLASSE(TGestionRapportErreurAppGraphique, TObjetInterfacable, IGestionRapportErreur)

TGestionRapportErreurAppGraphique::TGestionRapportErreurAppGraphique(
    IInformationApplication* AInformationApplication, ISessionsClientsHttp* ASessions)
    : TObjetInterfacable(true), FInformationApplication(AInformationApplication),
      FSessions(ASessions) {}

// Defined where both interface headers are included, because the class header only
// forward-declares the types its references release.
TGestionRapportErreurAppGraphique::~TGestionRapportErreurAppGraphique() = default;

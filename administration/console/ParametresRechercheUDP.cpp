#include "administration/console/ParametresRechercheUDP.h"

#include "serialization/parameters/PersistanceParametresApplicatif.h"

KT_DEFINIR_CLASSE(TParametresRechercheUDP, TObjetInterfacable, IParametresRechercheUDP)

TypeParametresRechercheUDPClient TypeParametresRechercheUDPClient::Create(uint16_t APortUDP) {
    TypeParametresRechercheUDPClient parametres;
    parametres.PortUDP = APortUDP;
    return parametres;
}

TParametresRechercheUDP::TParametresRechercheUDP(IPersistanceParametresApplicatif* APersistance,
                                                 const TypeParametresRechercheUDPClient& ADefauts)
    : TObjetInterfacable(true), FPersistance(APersistance), FParametres(ADefauts),
      FDefauts(ADefauts) {}

TParametresRechercheUDP::~TParametresRechercheUDP() = default;

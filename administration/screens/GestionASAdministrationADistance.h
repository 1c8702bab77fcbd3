#pragma once
// The manager of an HTTP server's remote administration: whether consoles of other machines
// may administer it, its TCP port, the address blocks allowed to connect, and the server's
// message about the activation. Read at the full refresh passes when the server offers the
// service (else the last values stay); registered in, and owned by, the server's entity.

#include "application/ServiceKorvaActualisation.h"
#include "communication/ServiceASAdministrationDistance.h"
#include "foundation/objects/ObjetInterfacable.h"

class TGestionServeurAdministre;

class TGestionASAdministrationADistance : public TObjetInterfacable, public virtual IActualisable {
    KT_CLASSE(TGestionASAdministrationADistance, TObjetInterfacable)
public:
    explicit TGestionASAdministrationADistance(TGestionServeurAdministre* AServeur);

    void Actualiser() override;

    const TypeParametresAdministrationDistance& Parametres() const { return FParametres; }
    const TypeBlocsIp& BlocsIpAutorises() const { return FBlocsIpAutorises; }
    const String& Message() const { return FMessage; }
    TGestionServeurAdministre* Serveur() const { return FServeur; }

private:
    TGestionServeurAdministre* FServeur;
    TypeParametresAdministrationDistance FParametres;
    TypeBlocsIp FBlocsIpAutorises;
    String FMessage;
};

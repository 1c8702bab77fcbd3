#pragma once
// The manager of an HTTP server's publication of its data: it keeps what the server last told
// of it (read at the full refresh passes) and publishes or stops publishing on demand.
// Registered in, and owned by, the server's entity.

#include "application/ServiceKorvaActualisation.h"
#include "foundation/declarations/ServiceASPublicationDataServeurHttp.h"
#include "foundation/objects/ObjetInterfacable.h"

class TGestionServeurAdministre;

class TGestionASPublicationDataServeurHttp : public TObjetInterfacable,
                                             public virtual IActualisable {
    KT_CLASSE(TGestionASPublicationDataServeurHttp, TObjetInterfacable)
public:
    explicit TGestionASPublicationDataServeurHttp(TGestionServeurAdministre* AServeur);

    // The publication's state, when the server offers the service; else the last one stays.
    // Zero-filled until the first read.
    void Actualiser() override;

    // The call; a failure is shown (with its title when it carries one). Then the state is
    // read again and a refresh of the screens is queued. Without the service (not
    // connected) the user is told that nothing was sent, and nothing else happens.
    void Publier();
    void Depublier();

    bool InfosLues() const { return FInfosLues; }
    const TypeInfosPublicationDataServeurHttp& Infos() const { return FInfos; }

private:
    void Appeler(bool APublier);

    TGestionServeurAdministre* FServeur;
    bool FInfosLues = false;
    TypeInfosPublicationDataServeurHttp FInfos;
};

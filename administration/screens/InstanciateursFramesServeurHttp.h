#pragma once
// The instantiators of an HTTP server's screens, one per tab, with what each screen is given.
// The screens themselves are not built yet: every instantiator keeps its arguments and makes
// no frame.

#include "administration/screens/MoteurAffichageAS.h"

#include <cstdint>

class IAttente;
class IGestionCacheImages;
class IMonsieurFiche;

// "DELEGUERAUTHENTIFICATION": the delegated authentication.
class TInstanciateurFrameASDelegationAuthentificationVelHttp : public TInstanciateurFrameAS {
    KT_CLASSE(TInstanciateurFrameASDelegationAuthentificationVelHttp, TInstanciateurFrameAS)
public:
    TInstanciateurFrameASDelegationAuthentificationVelHttp(TEntiteAdministrable* AEntite,
                                                           IAttente* AAttente,
                                                           IMonsieurFiche* AMonsieurFiche,
                                                           IGestionCacheImages* ACacheImages);
    ~TInstanciateurFrameASDelegationAuthentificationVelHttp() override;
    Ref<IAttente> Attente;
    Ref<IMonsieurFiche> MonsieurFiche;
    Ref<IGestionCacheImages> GestionCacheImages;
};

// "PARAMETRESSECURITE": the security settings, with the screen's mode.
class TInstanciateurParametresSecuriteAS : public TInstanciateurFrameAS {
    KT_CLASSE(TInstanciateurParametresSecuriteAS, TInstanciateurFrameAS)
public:
    TInstanciateurParametresSecuriteAS(TEntiteAdministrable* AEntite, int32_t AMode);
    int32_t Mode;
};

// "ADMINISTRATIONDISTANCE": the remote administration of a local server.
class TInstanciateurFrameAdministrationADistance : public TInstanciateurFrameAS {
    KT_CLASSE(TInstanciateurFrameAdministrationADistance, TInstanciateurFrameAS)
public:
    using TInstanciateurFrameAS::TInstanciateurFrameAS;
};

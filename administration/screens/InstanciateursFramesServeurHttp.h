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

#include "administration/screens/InstanciateursFramesServeurHttp.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "foundation/services/AttenteBloquante.h"

KT_DEFINIR_CLASSE(TInstanciateurFrameASDelegationAuthentificationVelHttp, TInstanciateurFrameAS)

TInstanciateurFrameASDelegationAuthentificationVelHttp::
    TInstanciateurFrameASDelegationAuthentificationVelHttp(TEntiteAdministrable* AEntite,
                                                           IAttente* AAttente,
                                                           IMonsieurFiche* AMonsieurFiche,
                                                           IGestionCacheImages* ACacheImages)
    : TInstanciateurFrameAS(AEntite), Attente(AAttente), MonsieurFiche(AMonsieurFiche),
      GestionCacheImages(ACacheImages) {}

TInstanciateurFrameASDelegationAuthentificationVelHttp::
    ~TInstanciateurFrameASDelegationAuthentificationVelHttp() = default;

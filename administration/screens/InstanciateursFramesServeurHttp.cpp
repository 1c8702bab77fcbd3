#include "administration/screens/InstanciateursFramesServeurHttp.h"

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/I_MonsieurFiche.h"
#include "foundation/services/AttenteBloquante.h"

KT_DEFINIR_CLASSE(TInstanciateurParametresPublicationHttpAS, TInstanciateurFrameAS)
KT_DEFINIR_CLASSE(TInstanciateurFrameASDelegationAuthentificationVelHttp, TInstanciateurFrameAS)
KT_DEFINIR_CLASSE(TInstanciateurConfigMajAS, TInstanciateurFrameAS)
KT_DEFINIR_CLASSE(TInstanciateurJournalDesEvenements, TInstanciateurFrameAS)

TInstanciateurFrameASDelegationAuthentificationVelHttp::
    TInstanciateurFrameASDelegationAuthentificationVelHttp(TEntiteAdministrable* AEntite,
                                                           IAttente* AAttente,
                                                           IMonsieurFiche* AMonsieurFiche,
                                                           IGestionCacheImages* ACacheImages)
    : TInstanciateurFrameAS(AEntite), Attente(AAttente), MonsieurFiche(AMonsieurFiche),
      GestionCacheImages(ACacheImages) {}

TInstanciateurFrameASDelegationAuthentificationVelHttp::
    ~TInstanciateurFrameASDelegationAuthentificationVelHttp() = default;

TInstanciateurJournalDesEvenements::TInstanciateurJournalDesEvenements(
    TEntiteAdministrable* AEntite, TSessionClientsHttp* AParametreJournal, IAttente* AAttente,
    int32_t ARole)
    : TInstanciateurFrameAS(AEntite), ParametreJournal(AParametreJournal), Attente(AAttente),
      Role(ARole) {}

TInstanciateurJournalDesEvenements::~TInstanciateurJournalDesEvenements() = default;

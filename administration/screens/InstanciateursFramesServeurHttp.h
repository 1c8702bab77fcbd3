#pragma once
// The instantiators of an HTTP server's screens, one per tab, with what each screen is given.
// The screens themselves are not built yet: every instantiator keeps its arguments and makes
// no frame.

#include "administration/screens/MoteurAffichageAS.h"

#include <cstdint>

class IAttente;
class IGestionCacheImages;
class IMonsieurFiche;
class TSessionClientsHttp;

// "PARAMETRESCONNEXION": the publication settings.
class TInstanciateurParametresPublicationHttpAS : public TInstanciateurFrameAS {
    KT_CLASSE(TInstanciateurParametresPublicationHttpAS, TInstanciateurFrameAS)
public:
    using TInstanciateurFrameAS::TInstanciateurFrameAS;
};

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

// "MISEAJOUR": the automatic update.
class TInstanciateurConfigMajAS : public TInstanciateurFrameAS {
    KT_CLASSE(TInstanciateurConfigMajAS, TInstanciateurFrameAS)
public:
    using TInstanciateurFrameAS::TInstanciateurFrameAS;
};

// "JOURNALADMIN": the operations journal, read from the interlocutor of the role given.
class TInstanciateurJournalDesEvenements : public TInstanciateurFrameAS {
    KT_CLASSE(TInstanciateurJournalDesEvenements, TInstanciateurFrameAS)
public:
    TInstanciateurJournalDesEvenements(TEntiteAdministrable* AEntite,
                                       TSessionClientsHttp* AParametreJournal, IAttente* AAttente,
                                       int32_t ARole);
    ~TInstanciateurJournalDesEvenements() override;
    // The HTTP sessions the journal view sends its support mails through (not owned).
    TSessionClientsHttp* ParametreJournal;
    Ref<IAttente> Attente;
    int32_t Role;
};

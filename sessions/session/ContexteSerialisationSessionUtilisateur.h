#pragma once
// The serialisation context through which objects read from a server's channel (the session
// piece of the annex data) find that server's sessions manager.

#include "serialization/formats/ContexteSerialisation.h"

// The name under which the context holds the manager.
inline constexpr char16_t kNomContexteGestionSessionsUtilisateurs[] =
    u"GestionSessionsUtilisateurs";

class TContexteSerialisationSessionUtilisateur : public TContexteSerialisation {
    KT_CLASSE(TContexteSerialisationSessionUtilisateur, TContexteSerialisation)
public:
    // A null manager leaves the name unset.
    explicit TContexteSerialisationSessionUtilisateur(IInterface* AGestionSessions);

    // The manager held by the context or one of its parents; null when none.
    static Ref<IInterface> GestionSessions(IContexteSerialisation* AContexte);
};

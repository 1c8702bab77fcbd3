#pragma once
// The HTTP sessions service every part of the program takes its HTTP sessions from, and its
// graphical face, which opens the HTTP client configuration window. Both are registered in
// the extension dictionary by the console.

#include "http/client/I_ConfigClientsHttp.h"
#include "platform/rtl/Interfaces.h"

class IAttente;
class TSessionClientsHttp;
class TWinControl;

class ISessionsClientsHttp : public virtual IConfigClientsHttp {
    KT_INTERFACE(ISessionsClientsHttp, "{F830481E-3747-4FB2-AA63-615146DAA1E2}")
public:
    // The sessions stay the service's: callers make their clients and requests on them and
    // never free them.
    // Never offers TLS 1.0 and 1.1.
    virtual TSessionClientsHttp* GetSessionSansAnciennesVersionsTLS() = 0;
    // Always offers them.
    virtual TSessionClientsHttp* GetSessionAvecAnciennesVersionsTLS() = 0;
    // Follows the configuration's choice: the one callers normally use.
    virtual TSessionClientsHttp* GetSession() = 0;
    // A new service sharing this one's watcher, for another thread.
    virtual Ref<ISessionsClientsHttp> CreerSessionsPourAutreThread() = 0;
};

class ISessionsClientsHttpAppGraphique : public virtual IInterface {
    KT_INTERFACE(ISessionsClientsHttpAppGraphique, "{112C7F90-F6DB-4A5B-B7B4-E38926F86DEF}")
public:
    // Opens the configuration window over AOwner; ARechercher searches for a better
    // configuration at opening.
    virtual void AfficherFicheConfig(TWinControl* AOwner, IAttente* AAttente, bool ARechercher) = 0;
};

#pragma once
// The HTTP sessions service every part of the program takes its HTTP sessions from, and its
// graphical face, which opens the HTTP client configuration window. Both are registered in
// the extension dictionary by the console.

#include "platform/rtl/Interfaces.h"

class IAttente;
class TWinControl;

class ISessionsClientsHttp : public virtual IInterface {
    KT_INTERFACE(ISessionsClientsHttp, "{F830481E-3747-4FB2-AA63-615146DAA1E2}")
public:
    // Whether the user agent of the sessions ends with the computer's name.
    virtual bool UserAgentAvecNomOrdinateur() = 0;
};

class ISessionsClientsHttpAppGraphique : public virtual IInterface {
    KT_INTERFACE(ISessionsClientsHttpAppGraphique, "{112C7F90-F6DB-4A5B-B7B4-E38926F86DEF}")
public:
    // Opens the configuration window over AOwner; ARechercher searches for a better
    // configuration at opening.
    virtual void AfficherFicheConfig(TWinControl* AOwner, IAttente* AAttente,
                                     bool ARechercher) = 0;
};

#pragma once
// A user session as the foundation's journals read it. The interface is the sessions' own;
// only the operations read here are declared, in their slot order, and the sessions add
// theirs around them.

#include "platform/rtl/Guid.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class TQui;

// One byte; a peer may send a value outside the enumeration.
enum TypeGenreSession : uint8_t {
    GS_Applicative,
    GS_ClientExecutable,
    GS_ClientHttp,
    GS_ApiRest,
};
KT_INFOS_ENUMERATION(TypeGenreSession, GS_Applicative, GS_ClientExecutable, GS_ClientHttp,
                     GS_ApiRest)

class ISessionUtilisateur : public virtual IInterface {
    KT_INTERFACE(ISessionUtilisateur, "{435EF63C-5607-4459-8E52-2FA0C25F6C91}")
public:
    virtual TypeGenreSession GetGenreSession() = 0;
    // The null GUID for the applicative session.
    virtual TGUID GetIdSession() = 0;
    virtual bool EstValide() = 0;
    // The identity, still owned by the session: its kind and number are the user's.
    virtual TQui* GetQui() = 0;
};

#pragma once
// The two extension points through which a sessions manager builds a new session's
// identity (the instantiators, asked in registration order, the first that accepts
// creating it) and completes the session (the fillers).

#include "foundation/declarations/I_SessionUtilisateur.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class TQui;

class IInstanciateurQui : public virtual IInterface {
    KT_INTERFACE(IInstanciateurQui, "{0727C338-B8C5-47A7-9479-DD38626040C3}")
public:
    // AComplement: a further reference of the manager's, read by no instantiator here.
    // AOption and AIdent: the OptionConnexion and IdentUtilisateur of the session's profile.
    virtual bool Accepte(TypeGenreSession AGenreSession, const TGUID& AIdSession,
                         IInterface* AComplement, bool AOption, int32_t AIdent) = 0;
    // The new identity; the session takes ownership of it.
    virtual TQui* Creer(TypeGenreSession AGenreSession, const TGUID& AIdSession,
                        IInterface* AComplement, bool AOption, int32_t AIdent) = 0;
};

class IRemplisseurSessionUtilisateur : public virtual IInterface {
    KT_INTERFACE(IRemplisseurSessionUtilisateur, "{FB978C08-984B-40D0-9800-9D06A2F2F4EE}")
public:
    // True when the filler has something to add to this session.
    virtual bool Concerne(ISessionUtilisateur* ASession) = 0;
    // False: the session keeps the filler and asks again when it continues its filling.
    virtual bool EstPret(ISessionUtilisateur* ASession) = 0;
    // Adds the filler's extensions to the session.
    virtual void Remplir(ISessionUtilisateur* ASession) = 0;
};

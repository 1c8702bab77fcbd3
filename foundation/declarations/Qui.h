#pragma once
// The identity of the party connected in a user session: the operations that the
// foundation reads, first in slot order, then those of the sessions.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"

#include <cstdint>

struct TypeLoginOffusque;
struct TypeMotDePasseOffusque;

// The reserved identifiers, shared by the identity instantiators and the fillers.
constexpr int32_t kIdentAucunUtilisateur = -1;
constexpr int32_t kIdentAdministrateurAnonyme = -2;

class TQui : public TObjetInterfacable {
    KT_CLASSE(TQui, TObjetInterfacable)
public:
    // The session that holds the identity frees it; interface counting never does.
    TQui() : TObjetInterfacable(false) {}

    // -1: no identified user; -2: anonymous administrator.
    virtual int32_t GetIdent() = 0;
    virtual int32_t GetIdentComplementaire() = 0;
    virtual uint8_t GetGenre() = 0;
    // Called first by the session's clean-up.
    virtual void SurNettoyage() {}
    // AFormat is chosen by the caller (the session display passes 3).
    virtual String GetLibelle(Integer AFormat) = 0;
    virtual TypeLoginOffusque GetLogin() = 0;
    virtual TypeMotDePasseOffusque GetMotDePasse() = 0;
    virtual String GetTexteSupplementaire() { return String(); }
    virtual Integer GetValeurSupplementaire() { return 0; }
};

#pragma once
// The identity of the party connected in a user session: the operations that the
// foundation reads, first in slot order; the sessions complete the class.

#include "foundation/objects/ObjetInterfacable.h"

#include <cstdint>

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
};

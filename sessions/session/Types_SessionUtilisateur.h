#pragma once
// Types shared by the sessions and the extensions hung on them.

#include "platform/rtl/Interfaces.h"

// A durable session extension told each time the database has been loaded.
class IDroitAbonneChargementBase : public virtual IInterface {
    KT_INTERFACE(IDroitAbonneChargementBase, "{6A32F0F6-81E5-4E69-90A1-BA22B518D103}")
public:
    virtual void SurChargementBase() = 0;
};

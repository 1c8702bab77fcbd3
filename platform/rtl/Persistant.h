#pragma once
// The class library's persistent objects: Assign copies another object's state when the
// source or the destination knows the pair, else raises the class library's assign error.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Objets.h"

#include <functional>

// The class library's notify events.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// "Impossible d'assigner %s à %s"
extern const Char* const RS_AssignError;

class TPersistent : public TObject {
    KT_CLASSE(TPersistent, TObject)
public:
    // Copies ASource's state: classes that know ASource's class override it and call the
    // inherited step for the others, which asks ASource (AssignTo).
    virtual void Assign(TPersistent* ASource);

protected:
    // Copies this object's state into ADest; by default, the assign error.
    virtual void AssignTo(TPersistent* ADest);
    // EConvertError "Impossible d'assigner <source class or nil> à <this class>".
    [[noreturn]] void AssignError(const TPersistent* ASource) const;
};

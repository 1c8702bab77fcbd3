#pragma once
// An owned platform handle reached through an interface. A handle is a file descriptor
// here (its number as a HANDLE); INVALID_HANDLE_VALUE (-1) stands for no handle.

#include "foundation/objects/ObjetInterfacable.h"

namespace plateforme {
using HANDLE = void*;
}

class IHandle : public virtual IInterface {
    KT_INTERFACE(IHandle, "{AD9C2B7A-7D89-4872-9E95-5E5D01FB0FC9}")
public:
    // The held handle.
    virtual plateforme::HANDLE Handle() = 0;
    // Holds AHandle, closing the held one first (unless it is the same or none).
    virtual void SetHandle(plateforme::HANDLE AHandle) = 0;
};

class TObjHandle : public TObjetInterfacable, public virtual IHandle {
    KT_CLASSE(TObjHandle, TObjetInterfacable)
public:
    // Takes AHandle over.
    explicit TObjHandle(plateforme::HANDLE AHandle);
    ~TObjHandle() override;
    TObjHandle(const TObjHandle&) = delete;
    TObjHandle& operator=(const TObjHandle&) = delete;

    plateforme::HANDLE Handle() override;
    void SetHandle(plateforme::HANDLE AHandle) override;

private:
    plateforme::HANDLE FHandle;
};

namespace I_Handle {

// A new owner of AHandle.
Ref<IHandle> CreerObjHandle(plateforme::HANDLE AHandle);

} // namespace I_Handle

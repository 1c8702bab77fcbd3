#include "windows/I_Handle.h"

#include "platform/system/PortCompletion.h"

KT_DEFINIR_CLASSE(TObjHandle, TObjetInterfacable, IHandle)

TObjHandle::TObjHandle(plateforme::HANDLE AHandle) : TObjetInterfacable(true), FHandle(AHandle) {}

TObjHandle::~TObjHandle() {
    SetHandle(plateforme::INVALID_HANDLE_VALUE);
}

plateforme::HANDLE TObjHandle::Handle() {
    return FHandle;
}

void TObjHandle::SetHandle(plateforme::HANDLE AHandle) {
    if (AHandle == FHandle) return;
    // Through CloseHandle, so that a descriptor bound to a completion port is unbound too.
    if (FHandle != plateforme::INVALID_HANDLE_VALUE) plateforme::CloseHandle(FHandle);
    FHandle = AHandle;
}

namespace I_Handle {

Ref<IHandle> CreerObjHandle(plateforme::HANDLE AHandle) {
    return Ref<IHandle>(Creer<TObjHandle>(AHandle));
}

} // namespace I_Handle

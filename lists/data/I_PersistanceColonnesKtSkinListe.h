#pragma once
// The store of a list's column layout that a screen may supply; no class of the console
// implements it, so its operations are not declared.

#include "platform/rtl/Interfaces.h"

class IPersistanceColonnes : public virtual IInterface {
    KT_INTERFACE(IPersistanceColonnes, "{A1593FB6-86B0-40C6-9D3B-8178F7CCF9CA}")
};

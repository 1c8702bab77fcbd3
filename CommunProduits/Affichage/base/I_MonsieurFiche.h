#pragma once
// The help-sheet service: shows a help sheet of the program's resources in a dialog and gives
// its title. Registered in the process-wide extension registry; forms do without sheets when
// it is absent.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class IMonsieurFiche : public virtual IInterface {
    KT_INTERFACE(IMonsieurFiche, "{DA2A1438-2E27-402D-9781-EA0A61FE00FE}")
public:
    // The dialog's modal result, or 0 (an empty name, a missing or unreadable sheet); never
    // raises.
    virtual int32_t AfficherFiche(const String& ANom) = 0;
    virtual String TitreFiche(const String& ANom) = 0;
};

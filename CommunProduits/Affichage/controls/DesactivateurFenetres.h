#pragma once
// Disables every enabled visible form of the application, then enables them again and gives
// the activation back to the form that had it. The wait forms use it while they are shown; a
// form answering True to IRequeteFenetreDesactivable.DoitResterActive stays enabled.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Interfaces.h"
#include "platform/vcl/Messages.h"

#include <cstdint>
#include <vector>

class IDesactivateurFenetres : public virtual IInterface {
    KT_INTERFACE(IDesactivateurFenetres, "{C33A8B64-364F-40F4-AC22-31E21A0477E6}")
public:
    virtual void Desactiver() = 0;
    virtual void Reactiver() = 0;
};

class TDesactivateurFenetres : public TObjetInterfacable, public virtual IDesactivateurFenetres {
    KT_CLASSE(TDesactivateurFenetres, TObjetInterfacable)
public:
    // Freed with its last reference, which enables again what it still holds disabled.
    TDesactivateurFenetres();
    ~TDesactivateurFenetres() override;

    // Records and disables the forms; a second call without Reactiver forgets the first set,
    // which then stays disabled.
    void Desactiver() override;
    // Enables the recorded windows still alive, last first, and activates the one that was
    // active.
    void Reactiver() override;

private:
    // The windows it disabled, in the screen's order.
    std::vector<HWND> FFenetres;
    // FFenetres' entry of the window that was active, or -1.
    int32_t FRangFenetreActive = -1;
};

namespace DesactivateurFenetres {
// A new disabler, nothing disabled yet.
Ref<IDesactivateurFenetres> CreerDesactivateurFenetres();
} // namespace DesactivateurFenetres

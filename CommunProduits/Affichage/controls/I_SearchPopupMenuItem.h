#pragma once
// The factory of the search window of long popup menus, as the component-services holder
// hands it out.

#include "platform/rtl/Interfaces.h"

class TKtPopupMenu;

class IInstanciateurSearchPopupMenuItem : public virtual IInterface {
    KT_INTERFACE(IInstanciateurSearchPopupMenuItem, "{A10E879B-9073-4CF6-B32D-B2F8187F4D8B}")
public:
    // Opens the search window over the menu's entries; whether it did.
    virtual bool ChercherDansMenu(TKtPopupMenu* AMenu) = 0;
};

#pragma once
// What the owner of a column chooser may add to it: a control the window shows, and the
// notice of each change of the chosen columns.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <vector>

class TControl;

class IDecorateurChoixColonne : public virtual IInterface {
    KT_INTERFACE(IDecorateurChoixColonne, "{9898C731-FA1F-41B7-B9BF-5D61AE467E77}")
public:
    // Parented to the window while the decorator is set; not owned by the window.
    virtual TControl* GetControle() = 0;
    virtual bool AvecNotification() = 0;
    // The shown names in display order and the level count, after each change.
    virtual void SurModificationColonnes(const std::vector<String>& ANomsAffiches,
                                         int32_t ANombreCumuls) = 0;
};

#pragma once
// A command shown by a control (a button, a windowless control drawn in a list) as the
// command framework drives it: enabled, visible, its click, its hint, shown pressed, and
// where a drop-down opens under it.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Persistant.h"

class IActionCmd : public virtual IInterface {
    KT_INTERFACE(IActionCmd, "{0B0893A5-B718-4E91-983F-B18492B4D209}")
public:
    virtual void SetEnabled(bool AValue) = 0;
    virtual void SetVisible(bool AValue) = 0;
    virtual void SetOnClick(TNotifyEvent AEvent) = 0;
    virtual void SetHint(const String& AValue) = 0;
    virtual void SetShowHint(bool AValue) = 0;
    // Raised when the implementer's destruction begins.
    virtual void SetOnDestruction(TNotifyEvent AEvent) = 0;
    // Shows the command pressed, or released again.
    virtual void Enfoncer() = 0;
    virtual void Relacher() = 0;
    // The implementer's rectangle in its host's coordinates, and its bottom-left corner.
    virtual TRect GetRectDansHote() = 0;
    virtual TPoint GetPointBasGauche() = 0;
};

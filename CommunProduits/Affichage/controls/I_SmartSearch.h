#pragma once
// What an owner of an incremental-search edit fills it through.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"

class TObject;

class IAccesSmartSearch : public virtual IInterface {
    KT_INTERFACE(IAccesSmartSearch, "{631A5D0C-99B4-4BAD-A32A-D970F1812098}")
public:
    virtual void BeginUpdateItems() = 0;
    virtual void ClearItems() = 0;
    virtual void EndUpdateItems() = 0;
    virtual void AddItem(const String& AItem, TObject* AObject) = 0;
    // Searches again after the usual delay.
    virtual void RelaunchSearch() = 0;
};

#pragma once
// A control that looks like a field and opens an in-place input over itself when clicked:
// where that input goes.

#include "platform/rtl/Geometrie.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

class IControleFacadeEdition : public virtual IInterface {
    KT_INTERFACE(IControleFacadeEdition, "{331FC059-5A73-43ED-A37E-DB928F064646}")
public:
    // The rectangle, in the control's client coordinates, where the input opens; AGenre is 0
    // for a text, 2 for a number or a time.
    virtual void GetRectEdition(TRect& AR, int32_t AGenre) = 0;
};

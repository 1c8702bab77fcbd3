#pragma once
// A container whose client area does not offer all of its client rectangle (a title band, a
// frame drawn inside): the content sizes and the stacking of aligned controls start from it.

#include "platform/rtl/Geometrie.h"
#include "platform/rtl/Interfaces.h"

class IClientRectAtypique : public virtual IInterface {
    KT_INTERFACE(IClientRectAtypique, "{372238FB-8C02-49E3-AA96-402153D4F1B9}")
public:
    // The rectangle the client area really offers, in client coordinates.
    virtual TRect GetClientRectAtypique() = 0;
};

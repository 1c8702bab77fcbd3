#pragma once
// The flat picture button as code drives it. The form base shows its help glyph on one and
// takes its clicks; the button's other operations come with the button itself.

#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Persistant.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>

class IKtFlatBoutonImage : public virtual IInterface {
    KT_INTERFACE(IKtFlatBoutonImage, "{B0F51E87-C60F-4928-AAF5-9F226314DFC2}")
public:
    // Shows one icon-font glyph, the same when down; clNone: the default colour.
    virtual void SetGlyphe(int32_t ACode, TColor ACouleur) = 0;
    virtual TNotifyEvent GetOnClick() = 0;
    virtual void SetOnClick(TNotifyEvent AEvent) = 0;
};

#pragma once
// A control's rectangle on the screen, and the width of a text in a font on the screen.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/rtl/Objets.h"

#include <cstdint>

class TControl;
class TFont;

namespace KtUtilitairesAffichage {

// The bounds, both corners taken from the parent's client area to the screen; the bounds
// unchanged for a control without a parent.
TRect RectControleEcran(TControl* AControl);

} // namespace KtUtilitairesAffichage

class TKtRetaillageObjet : public TObject {
    KT_CLASSE(TKtRetaillageObjet, TObject)
public:
    // The width in pixels of ATexte in AFont, measured as on the screen (a null font measures
    // with the default font).
    static int32_t LargeurTexteSelonPolice(TFont* AFont, const String& ATexte);
};

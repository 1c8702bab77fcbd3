/*
 * Converts a control's bounds to screen coordinates and measures text on a temporary canvas,
 * keeping no state between calls.
 */
#include "CommunProduits/Affichage/base/KtUtilitairesAffichage.h"

#include "platform/vcl/Canevas.h"
#include "platform/vcl/Controles.h"

KT_DEFINIR_CLASSE(TKtRetaillageObjet, TObject)

namespace KtUtilitairesAffichage {

TRect RectControleEcran(TControl* AControl) {
    if (!AControl) return {};
    const TRect bornes = AControl->BoundsRect();
    TWinControl* parent = AControl->Parent();
    if (!parent) return bornes;
    // Bounds are relative to the parent's client area: with that area's origin at (100, 50) on the
    // screen, a corner at (10, 5) becomes (110, 55).
    return Rect(parent->ClientToScreen(bornes.TopLeft()),
                parent->ClientToScreen(bornes.BottomRight()));
}

} // namespace KtUtilitairesAffichage

int32_t TKtRetaillageObjet::LargeurTexteSelonPolice(TFont* AFont, const String& ATexte) {
    // The measuring canvas is the screen's and goes with this call.
    const std::unique_ptr<TCanvas> canevas = plateforme::CanevasDeMesure();
    if (AFont) canevas->SetFont(AFont);
    return canevas->TextWidth(ATexte);
}

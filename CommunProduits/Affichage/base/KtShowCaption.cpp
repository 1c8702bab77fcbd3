/*
 * Paints a caption in two passes: the text is first laid out to learn its size, then drawn in a
 * rectangle of that size placed by the alignments. The format is applied to the canvas font before
 * either pass, so both use the same font, and the canvas keeps that font and brush colour
 * afterwards.
 */
#include "CommunProduits/Affichage/base/KtShowCaption.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtDrawTypes.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>

namespace KtShowCaption {

void AppliquerFormatCaption(TCanvas& ACanvas, TypePCaptionFormat AFormat) {
    switch (AFormat) {
    case pcfDefault:
        KtJeuxCouleurs::InitialiserPoliceDefaut(ACanvas.Font());
        break;
    case pcfMainInformation:
        KtJeuxCouleurs::InitialiserPolice(ACanvas.Font(), TFontStyles{fsBold}, 8, clWindowText);
        break;
    case pcfCustomized:
        break;
    }
}

void DessinerCaption(TCanvas& ACanvas, TColor AColor, const TRect& ARect, const String& ACaption,
                     TAlignment AAlignment, TVerticalAlignment AVertAlignment,
                     TypePCaptionFormat AFormat, TRect& ARectTexte) {
    ARectTexte = TRect{};
    // Leaves before the font, brush or background is touched.
    if (ACaption.empty()) return;
    AppliquerFormatCaption(ACanvas, AFormat);
    ACanvas.Brush()->SetColor(AColor);
    ACanvas.FillRect(ARect);
    const int32_t marge = KtControlsUtils::DpiEcran(2);
    // Only the sides are narrowed: at 96 dpi, 0 to 100 becomes 2 to 98.
    const TRect r{ARect.Left + marge, ARect.Top, ARect.Right - marge, ARect.Bottom};
    const TypeAlignTexte align = AlignTexteDe(AAlignment);
    const TFontStyles styles = ACanvas.Font()->Style();
    // Only the size of the result is used. The width passed is at least 1: a 3 pixel wide
    // rectangle would otherwise give 3 - 4 = -1.
    const TRect mesure =
        DessinerTexteXY(ACanvas, r.Left, r.Top, std::max(r.Width(), 1), ACaption, align, styles, 0);
    ARectTexte = KtDrawTypes::RectAligne(std::min(mesure.Width(), r.Width()),
                                         std::min(mesure.Height(), r.Height()), r, AAlignment,
                                         AVertAlignment);
    DessinerTexteAligneDansRect(ACanvas, ARectTexte, ACaption, align, styles, 0, clNone);
}

} // namespace KtShowCaption

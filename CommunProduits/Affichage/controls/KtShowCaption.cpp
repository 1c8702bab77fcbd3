#include "CommunProduits/Affichage/controls/KtShowCaption.h"

#include "CommunProduits/Affichage/base/KtDrawText.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtControlsUtils.h"
#include "platform/vcl/Canevas.h"

namespace KtShowCaption {

void AppliquerFormatCaption(TCanvas& ACanvas, TypePCaptionFormat AFormat) {
    if (AFormat == pcfDefault)
        KtJeuxCouleurs::InitialiserPoliceDefaut(ACanvas.Font());
    else if (AFormat == pcfMainInformation)
        KtJeuxCouleurs::InitialiserPoliceGras(ACanvas.Font(), clWindowText);
}

void DessinerCaption(TCanvas& ACanvas, TColor AColor, const TRect& ARect, const String& ACaption,
                     TAlignment AAlignment, TVerticalAlignment AVertAlignment,
                     TypePCaptionFormat AFormat, TRect& ARectTexte) {
    ARectTexte = TRect();
    if (ACaption.empty()) return;
    AppliquerFormatCaption(ACanvas, AFormat);
    ACanvas.Brush()->SetColor(AColor);
    ACanvas.FillRect(ARect);
    TRect r = ARect;
    const int32_t marge = KtControlsUtils::DpiEcran(2);
    r.Left += marge;
    r.Right -= marge;
    const TypeAlignTexte align = AlignTexteDe(AAlignment);
    const TFontStyles style = ACanvas.Font()->Style();
    const TRect mesure =
        DessinerTexteXY(ACanvas, r.Left, r.Top, r.Width(), ACaption, align, style, 0);
    ARectTexte =
        KtDrawTypes::RectAligne(mesure.Width(), mesure.Height(), r, AAlignment, AVertAlignment);
    DessinerTexteAligneDansRect(ACanvas, ARectTexte, ACaption, align, style, 0, clNone);
}

} // namespace KtShowCaption

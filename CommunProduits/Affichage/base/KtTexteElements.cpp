/*
 * Draws item texts with DrawText after adjusting their rectangle and flags.
 * DessinerTexteElementListe fills the background and passes to DessinerTexteDecale, which shifts
 * the rectangle and passes to DessinerLibelleDansRect, where the text is centred and drawn. On a
 * canvas without a device context, each of these three falls back to a plain TextOut.
 */
#include "CommunProduits/Affichage/base/KtTexteElements.h"

#include "platform/vcl/Canevas.h"
#include "platform/vcl/TexteCanevas.h"
#include "platform/vcl/TexteGdi.h"

bool TexteSansContexte(TCanvas& ACanvas, int32_t AX, int32_t AY, const String& ATexte) {
    if (ACanvas.HandleAllocated()) return false;
    ACanvas.TextOut(AX, AY, ATexte);
    return true;
}

void CentrerTexteVerticalement(TCanvas& ACanvas, TRect& ARect, const String& ATexte,
                               uint32_t AFormat, int32_t AMarge) {
    if (ATexte.empty()) return;
    TRect r = ARect;
    // DT_CALCRECT only measures: it resizes r and draws nothing.
    DrawText(ACanvas, std::u16string_view(ATexte), r, AFormat | DT_CALCRECT);
    const int32_t h = r.Height();
    int32_t decalage = 0;
    if (h - 2 * AMarge > ARect.Height()) {
        // Not even one line fits, so the rectangle is left as it is.
        if (ARect.Height() < ACanvas.TextHeight(u"M")) return;
        // Only whole lines remain.
        const int32_t dispo = ARect.Height() - 2 * AMarge;
        const int32_t ligne = ACanvas.TextHeight(ATexte);
        // With no margin, a height of 50 and lines of 16, 50 % 16 = 2 is taken off and 48 remains,
        // three full lines. The test avoids dividing by a zero line height.
        r.SetHeight(ligne > 0 ? dispo - dispo % ligne : dispo);
        decalage = AMarge;
    } else {
        // A text 16 high in a rectangle of 50 moves down by 17.
        decalage = (ARect.Height() - h) / 2;
    }
    ARect = TRect{ARect.Left, ARect.Top + decalage, ARect.Right, ARect.Top + decalage + r.Height()};
}

void DessinerLibelleDansRect(TCanvas& ACanvas, const TRect& ARect, const String& ATexte,
                             uint32_t AFormat) {
    if (ATexte.empty()) return;
    if (TexteSansContexte(ACanvas, ARect.Left, ARect.Top, ATexte)) return;
    const int32_t ancienMode = ACanvas.SetBkMode(TRANSPARENT);
    TRect r = ARect;
    uint32_t format = AFormat;
    // A text 48 wide in a rectangle 50 wide counts as too tight (51 < 52) and the rectangle
    // shrinks to 44. Without word breaks, centring is dropped as well, so an overlong text loses
    // its end and not both ends.
    if ((format & DT_CENTER) != 0 && r.Right - r.Left + 1 < ACanvas.TextWidth(ATexte) + 4) {
        r.Left += 3;
        r.Right -= 3;
        if ((format & DT_WORDBREAK) == 0) format &= ~DT_CENTER;
    }
    if ((format & DT_WORDBREAK) == 0) format |= DT_SINGLELINE;
    // An "&" is shown as such, never as an accelerator.
    format |= DT_NOPREFIX;
    // DrawText honours DT_VCENTER for single lines only, so wrapped text needs its rectangle
    // placed beforehand.
    if ((format & DT_VCENTER) != 0) CentrerTexteVerticalement(ACanvas, r, ATexte, format, 0);
    DrawText(ACanvas, std::u16string_view(ATexte), r, format);
    ACanvas.SetBkMode(ancienMode);
}

void DessinerTexteDecale(TCanvas& ACanvas, const TRect& ARect, int32_t ADx, int32_t ADy,
                         const String& ATexte, uint32_t AFormat) {
    if (!ACanvas.HandleAllocated()) {
        ACanvas.TextOut(ARect.Left + ADx, ARect.Top + ADy, ATexte);
        return;
    }
    DessinerLibelleDansRect(
        ACanvas, TRect{ARect.Left + ADx, ARect.Top + ADy, ARect.Right - ADx, ARect.Bottom}, ATexte,
        AFormat);
}

void DessinerTexteElementListe(TCanvas& ACanvas, const TRect& ARect, const String& ATexte,
                               uint32_t AFormat, int32_t ADx, int32_t ADy) {
    if (!ACanvas.HandleAllocated()) {
        ACanvas.TextOut(ARect.Left + ADx, ARect.Top + ADy, ATexte);
        return;
    }
    // The fill must come first or it would cover the text.
    ACanvas.FillRect(ARect);
    DessinerTexteDecale(ACanvas, ARect, ADx, ADy, ATexte, AFormat);
}

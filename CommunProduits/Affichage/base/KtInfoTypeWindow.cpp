/*
 * Places and shows a hint window at a point, moving it above or below when it would pass the right
 * edge of the given bounds.
 */
#include "CommunProduits/Affichage/base/KtInfoTypeWindow.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"

KT_DEFINIR_CLASSE(TInfoTipWindow, THintWindow)

namespace {
constexpr int32_t kLargeurMaxTip = 250; // at 96 dpi
} // namespace

TInfoTipWindow::TInfoTipWindow(TControl* AControl) : THintWindow(AControl), FControl(AControl) {
    SetColor(clWhite);
}

TPoint TInfoTipWindow::DisplayHint(const String& AHint, const TRect& ABounds,
                                   const TPoint& APoint) {
    const TRect taille = CalcHintRect(KtControlsUtils::DpiEcran(kLargeurMaxTip), AHint, nullptr);
    TPoint p = APoint;
    // With a right bound of 800, a tip 150 wide at X = 700 would end at 850, so it changes height,
    // not column.
    if (p.X + taille.Width() > ABounds.Right) {
        if (p.Y - taille.Height() > ABounds.Top)
            p.Y -= taille.Height();
        else
            p.Y += Height();
    }
    ActivateHint(TRect{p.X, p.Y, p.X + taille.Width(), p.Y + taille.Height()}, AHint);
    return ClientOrigin();
}

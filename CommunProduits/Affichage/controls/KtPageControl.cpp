#include "CommunProduits/Affichage/controls/KtPageControl.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "platform/vcl/Themes.h"

KT_DEFINIR_CLASSE(TKtPageControl, TPageControl)

TKtPageControl::TKtPageControl(TComponent* AOwner) : TPageControl(AOwner) {}

void TKtPageControl::CreateWnd() {
    TPageControl::CreateWnd();
    SetTabHeight(FTabHeight);
}

// Computed from the 96-dpi height at the resolution reached, so that a way back to a lower
// dpi finds the same height again instead of shrinking from the scaled one.
void TKtPageControl::ChangeScale(int32_t AM, int32_t AD) {
    TPageControl::ChangeScale(AM, AD);
    FTabHeight = static_cast<int16_t>(KtControlsUtils::MulDiv96(HauteurOnglets96, CurrentPPI()));
    if (WidgetAllocated()) SetTabHeight(FTabHeight);
}

namespace KtPageControl {

namespace {
int32_t gInitialisations = 0;
}

void Initialiser() {
    if (gInitialisations++ > 0) return;
    TCustomStyleEngine::RegisterStyleHook(TKtPageControl::ClassInfo(),
                                          ClasseCrochetStyle<TTabControlStyleHook>());
}

void Finaliser() {
    if (gInitialisations == 0 || --gInitialisations > 0) return;
    TCustomStyleEngine::UnRegisterStyleHook(TKtPageControl::ClassInfo(),
                                            ClasseCrochetStyle<TTabControlStyleHook>());
}

} // namespace KtPageControl

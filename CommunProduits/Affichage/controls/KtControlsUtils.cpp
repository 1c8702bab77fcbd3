#include "CommunProduits/Affichage/controls/KtControlsUtils.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "foundation/system/RestrictionsApiWindows.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Ecran.h"
#include "platform/vcl/Fiches.h"

namespace KtControlsUtils {

int32_t DpiCourant() {
    if (Application && Application->MainForm()) return Application->MainForm()->CurrentPPI();
    if (Screen) return Screen->PixelsPerInch();
    return 96;
}

bool AuDessusDe96Dpi() {
    return DpiCourant() > 96;
}

int32_t MulDiv96(int32_t ALongueur, int32_t ADpi) {
    // Truncated towards zero, in 64 bits so that large lengths do not overflow.
    return int32_t(int64_t(ALongueur) * ADpi / 96);
}

int32_t DpiEcran(int32_t ALongueur) {
    return MulDiv96(ALongueur, DpiCourant());
}

void PreparerControle(TWinControl* AControl, TStyleElements AStyleElements) {
    if (!AControl) return;
    // Its own setting now, no longer taken from the parent.
    AControl->DoubleBuffered = false;
    AControl->ParentDoubleBuffered = false;
    AControl->StyleElements = AStyleElements;
}

void InitialiserFiche(TCustomForm* AFiche) {
    if (!AFiche) return;
    AFiche->SetColor(KtJeuxCouleurs::CouleurFondPanneau());
    // The class library recreates the window for other style elements; the style elements
    // do not change how our windows are made, so there is nothing to recreate.
    const TStyleElements elements = RestrictionsApiWindows::Restrictions().SansThemeZoneNCFenetres
                                        ? TStyleElements{}
                                        : TStyleElements{seBorder};
    PreparerControle(AFiche, elements);
    AFiche->SetCurrentPPI(96);
    KtJeuxCouleurs::InitialiserPoliceDefaut(AFiche->Font());
    AFiche->Font()->SetHeight(-11);
}

} // namespace KtControlsUtils

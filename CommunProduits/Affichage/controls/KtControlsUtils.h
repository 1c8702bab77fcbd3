#pragma once
// The resolution helpers of the toolkit's controls: lengths designed at 96 dpi scaled to the
// current resolution (the main form's, else the screen's).

#include "platform/vcl/Controles.h"

#include <cstdint>

class TCustomForm;

namespace KtControlsUtils {

// The main form's current pixels per inch when there is a main form, else the screen's
// (96 without a screen).
int32_t DpiCourant();
bool AuDessusDe96Dpi();
// Trunc(ALongueur x DpiCourant / 96).
int32_t DpiEcran(int32_t ALongueur);
// Trunc(ALongueur x ADpi / 96).
int32_t MulDiv96(int32_t ALongueur, int32_t ADpi);
// Double buffering off and the style elements set, as the toolkit's constructors prepare their
// controls; a null control is left alone.
void PreparerControle(TWinControl* AControl, TStyleElements AStyleElements);
// Prepares a form as the form base's constructor does: the panel background colour, the
// border style element alone (none without non-client theming), the control preparation,
// 96 dpi as the design basis and the default toolkit font of height -11. Null: nothing.
void InitialiserFiche(TCustomForm* AFiche);

} // namespace KtControlsUtils

#pragma once
// The screen's side that the forms reach. The screen lists the forms (its unit sits above
// theirs), so these are declared here and defined by the screen's unit: a link-time seam.
// Without a screen each does nothing or answers null (0 for the resolution).

#include "platform/rtl/Geometrie.h"

#include <cstdint>

class TCustomForm;
class TMonitor;

namespace plateforme {

void AjouterFicheEcran(TCustomForm* AFiche);
void RetirerFicheEcran(TCustomForm* AFiche);
TCustomForm* FicheActiveEcran();
int32_t PixelsParPouceEcran();
// The monitor nearest to the rectangle.
TMonitor* MoniteurEcranDe(const TRect& ARect);

} // namespace plateforme

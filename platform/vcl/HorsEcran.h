#pragma once
// A program run on a machine without a display: Qt's offscreen platform chosen before the Qt
// application exists, and a window painted once into a PNG file a person can look at.

#include "platform/rtl/Chaines.h"

class TWinControl;

namespace plateforme {

// The offscreen platform for the Qt application to come; false when one exists already
// (its platform is fixed then).
bool ChoisirAffichageHorsEcran();

// Paints the control's window, at its size, into a PNG written atomically in place of the
// file. Raises an Exception for a control of no size or a file that cannot be written.
void EnregistrerImageFenetrePng(TWinControl* AControle, const String& AFichier);

} // namespace plateforme

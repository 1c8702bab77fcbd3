#pragma once
// Our colours to Qt's, for the units that speak to Qt: the one conversion (CouleurArgb) as a
// QColor.

#include "platform/vcl/Couleurs.h"

#include <QColor>

#include <cstdint>

namespace plateforme {

inline QColor CouleurQColor(TColor AColor, uint8_t AAlpha = 255) {
    return QColor::fromRgba(CouleurArgb(AColor, AAlpha));
}

} // namespace plateforme

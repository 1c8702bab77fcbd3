#pragma once
// Our rectangles to Qt's and back, for the units that speak to Qt. Ours exclude their right
// and bottom edges, as Qt's width and height count them: the two meet by size, never by
// QRect's inclusive right() and bottom().

#include "platform/rtl/Geometrie.h"

#include <QRect>

namespace plateforme {

inline QRect RectQt(const TRect& ARect) {
    return QRect(ARect.Left, ARect.Top, ARect.Right - ARect.Left, ARect.Bottom - ARect.Top);
}

inline TRect RectDeQt(const QRect& ARect) {
    return TRect{ARect.x(), ARect.y(), ARect.x() + ARect.width(), ARect.y() + ARect.height()};
}

} // namespace plateforme

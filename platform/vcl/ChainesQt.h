#pragma once
// Our UTF-16 strings to Qt's and back, for the units that speak to Qt. Both are UTF-16: the
// units are copied as they are.

#include "platform/rtl/Chaines.h"

#include <QString>

#include <string_view>

namespace plateforme {

inline QString VersQString(std::u16string_view ATexte) {
    return QString::fromUtf16(ATexte.data(), static_cast<qsizetype>(ATexte.size()));
}

inline String DeQString(const QString& ATexte) {
    return String(reinterpret_cast<const char16_t*>(ATexte.utf16()),
                  static_cast<size_t>(ATexte.size()));
}

} // namespace plateforme

#pragma once
// The class library's text alignments, shared by the controls that place a caption: the
// horizontal one (TAlignment, with TLeftRight for the controls that allow only the two
// sides), the vertical one of panels (TVerticalAlignment) and of labels (TTextLayout).

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
KT_INFOS_ENUMERATION(TAlignment, taLeftJustify, taRightJustify, taCenter)
using TLeftRight = TAlignment;

enum TVerticalAlignment : uint8_t { taAlignTop, taAlignBottom, taVerticalCenter };
KT_INFOS_ENUMERATION(TVerticalAlignment, taAlignTop, taAlignBottom, taVerticalCenter)

enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };
KT_INFOS_ENUMERATION(TTextLayout, tlTop, tlCenter, tlBottom)

namespace AlignementTexte {
// The DrawText flag of a horizontal alignment (DT_LEFT, DT_RIGHT, DT_CENTER).
uint32_t DrapeauDrawText(TAlignment AAlignement);
} // namespace AlignementTexte

#pragma once
// The state an owner-drawn item is painted in (menus, lists, combo boxes): the class library's
// set over the system's ODS_ flags, and the conversion from those flags.

#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TOwnerDrawStateItem : uint8_t {
    odSelected,
    odGrayed,
    odDisabled,
    odChecked,
    odFocused,
    odDefault,
    odHotLight,
    odInactive,
    odNoAccel,
    odNoFocusRect,
    odReserved1,
    odReserved2,
    odComboBoxEdit
};
KT_INFOS_ENUMERATION(TOwnerDrawStateItem, odSelected, odGrayed, odDisabled, odChecked, odFocused,
                     odDefault, odHotLight, odInactive, odNoAccel, odNoFocusRect, odReserved1,
                     odReserved2, odComboBoxEdit)
using TOwnerDrawState = Ensemble<TOwnerDrawStateItem>;

// The system's flags, bit n being the set's element n up to odNoFocusRect.
constexpr uint32_t ODS_SELECTED = 0x0001;
constexpr uint32_t ODS_GRAYED = 0x0002;
constexpr uint32_t ODS_DISABLED = 0x0004;
constexpr uint32_t ODS_CHECKED = 0x0008;
constexpr uint32_t ODS_FOCUS = 0x0010;
constexpr uint32_t ODS_DEFAULT = 0x0020;
constexpr uint32_t ODS_HOTLIGHT = 0x0040;
constexpr uint32_t ODS_INACTIVE = 0x0080;
constexpr uint32_t ODS_NOACCEL = 0x0100;
constexpr uint32_t ODS_NOFOCUSRECT = 0x0200;
constexpr uint32_t ODS_COMBOBOXEDIT = 0x1000;

namespace plateforme {

constexpr TOwnerDrawState EtatDessinDepuisOds(uint32_t AOds) {
    TOwnerDrawState etat;
    for (uint8_t i = odSelected; i <= odNoFocusRect; ++i)
        if ((AOds & (1u << i)) != 0) etat.Inclure(static_cast<TOwnerDrawStateItem>(i));
    if ((AOds & ODS_COMBOBOXEDIT) != 0) etat.Inclure(odComboBoxEdit);
    return etat;
}

} // namespace plateforme

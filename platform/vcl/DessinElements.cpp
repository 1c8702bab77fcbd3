#include "platform/vcl/DessinElements.h"

namespace plateforme {

namespace {

struct TCorrespondance {
    TOwnerDrawStateItem Element;
    uint32_t Bit;
};

constexpr TCorrespondance Correspondances[] = {{odSelected, ODS_SELECTED},
                                               {odGrayed, ODS_GRAYED},
                                               {odDisabled, ODS_DISABLED},
                                               {odChecked, ODS_CHECKED},
                                               {odFocused, ODS_FOCUS},
                                               {odDefault, ODS_DEFAULT},
                                               {odHotLight, ODS_HOTLIGHT},
                                               {odInactive, ODS_INACTIVE},
                                               {odNoAccel, ODS_NOACCEL},
                                               {odNoFocusRect, ODS_NOFOCUSRECT},
                                               {odComboBoxEdit, ODS_COMBOBOXEDIT}};

} // namespace

uint32_t EtatDessinVersOds(TOwnerDrawState AEtat) {
    uint32_t bits = 0;
    for (const auto& c : Correspondances)
        if (AEtat.Contient(c.Element)) bits |= c.Bit;
    return bits;
}

TOwnerDrawState EtatDessinDepuisOds(uint32_t AOds) {
    TOwnerDrawState etat;
    for (const auto& c : Correspondances)
        if (AOds & c.Bit) etat.Inclure(c.Element);
    return etat;
}

} // namespace plateforme

#pragma once
// The single-line in-place editor of a list's current cell.

#include "CommunProduits/Affichage/controls/KtChampsSaisie.h"
#include "platform/rtl/Geometrie.h"
#include "platform/rtl/Interfaces.h"

#include <cstdint>

// Implemented by the lists whose current cell can be edited in place.
class ICelluleCouranteListe : public virtual IInterface {
    KT_INTERFACE(ICelluleCouranteListe, "{6661F15D-8380-4B38-AE6F-EB12C541836B}")
public:
    // The current cell in the list's client coordinates; false without one.
    virtual bool GetRectCelluleCourante(TRect& AR) = 0;
};

namespace SaisieCelluleListe {

// The keys that end an input on a grid's creation line: Enter, Tab and the right arrow.
bool ValiderSurLigneCreation(uint16_t Key, TShiftState Shift, bool AuDebut, bool AFin,
                             TypeToucheDeValidation& ATouche);

// Over a grid that is editing a cell, the editor opens over its edited cell (on the creation
// line with ValiderSurLigneCreation instead of AValidation, an unchanged text validating);
// else over the list's current cell; True when the input was validated, ATexte
// then holds the text. False, with nothing opened, for a list without a current cell.
bool EditerCellule(TWinControl* AListe, int32_t AMaxLength, bool AAutoSelect, bool ARefuserVide,
                   const TypeValidationSaisie& AValidation, TypeToucheDeValidation& ATouche,
                   String& ATexte, const TypeProcKeyOverride& AFiltre);

} // namespace SaisieCelluleListe

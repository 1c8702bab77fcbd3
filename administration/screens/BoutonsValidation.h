#pragma once
// The validate and cancel buttons of a dialog's bottom panel, as the delegation windows and
// their identification dialogs lay them out.

#include "platform/rtl/Chaines.h"

#include <cstdint>

class TComponent;
class TKtButton;
class TWinControl;

struct TypeBoutonsValidation {
    TKtButton* Valider = nullptr;
    TKtButton* Annuler = nullptr;
};

// Both buttons of the form, right-aligned on the panel with cancel at the edge (AMargeDroite
// from it); validate is the default, cancel closes with mrCancel and answers Escape.
TypeBoutonsValidation CreerBoutonsValidation(TComponent& AFiche, TWinControl* APanneau,
                                             const Char* ANomValider, const Char* ANomAnnuler,
                                             int32_t AMargeDroite);

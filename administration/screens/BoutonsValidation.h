#pragma once
// The frame of the delegation windows and their identification dialogs: a dialog centred on
// the main form, its bottom panel, and the validate and cancel buttons laid out there.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"

#include <cstdint>
#include <optional>

class TComponent;
class TKtButton;
class TKtSkinPanel;
class TScrollingWinControl;
class TWinControl;

// Opens AFiche's design as such a dialog of AClient (96 dpi) with APadding on the sides and
// top, no smaller than AMin when given; its background the buttons' face. Its bottom panel,
// named "PanelBoutons", 41 high.
TKtSkinPanel* OuvrirDialogueAvecBoutons(TScrollingWinControl& AFiche, TSize AClient,
                                        int32_t APadding, std::optional<TSize> AMin = std::nullopt);

struct TypeBoutonsValidation {
    TKtButton* Valider = nullptr;
    TKtButton* Annuler = nullptr;
};

// Both buttons of the form, right-aligned on the panel with cancel at the edge (AMargeDroite
// from it); validate is the default, cancel closes with mrCancel and answers Escape.
TypeBoutonsValidation CreerBoutonsValidation(TComponent& AFiche, TWinControl* APanneau,
                                             const Char* ANomValider, const Char* ANomAnnuler,
                                             int32_t AMargeDroite);

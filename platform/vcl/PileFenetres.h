#pragma once
// The stacking order of the windows, as the system keeps it: a top-level window goes on top
// when it is shown or brought to the front and to the bottom when sent back; a hidden one
// keeps its place. Child windows are stacked among their siblings by their parent's list.
// GetWindow walks that order; IsWindowVisible and IsWindowEnabled read a window's state.

#include "platform/vcl/Messages.h"

#include <cstdint>

class TWinControl;

// GetWindow's commands, with the system's numbers.
constexpr uint32_t GW_HWNDFIRST = 0;
constexpr uint32_t GW_HWNDLAST = 1;
constexpr uint32_t GW_HWNDNEXT = 2;
constexpr uint32_t GW_HWNDPREV = 3;

// Among the window's peers (the top-level windows, or the windowed children of its parent):
// the topmost (FIRST), the bottom one (LAST), the one just below (NEXT) or just above (PREV).
// Null past either end, for a top-level window never shown, for a handle that is no live
// window's and for any other command.
HWND GetWindow(HWND AFenetre, uint32_t ACommande);
// Visible itself and in every parent (the control is showing); false for a handle that is
// no live window's.
bool IsWindowVisible(HWND AFenetre);
// Not disabled itself: neither its control nor its window (a modal loop disables the other
// windows); what its parents say does not count, as for the system.
bool IsWindowEnabled(HWND AFenetre);

namespace plateforme {

// Called by the peer's unit when a top-level window is shown or moved in the stacking.
void PlacerFenetreEnHaut(TWinControl* AFenetre);
void PlacerFenetreEnBas(TWinControl* AFenetre);

} // namespace plateforme

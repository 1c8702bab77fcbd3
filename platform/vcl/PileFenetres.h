#pragma once
// The stacking order of the windows, as the system keeps it: a top-level window goes on top
// when it is shown or brought to the front and to the bottom when sent back; a hidden one
// keeps its place. Child windows are stacked among their siblings by their parent's list.
// GetWindow walks that order; IsWindowVisible and IsWindowEnabled read a window's state.
// The enumerations list the process's own top-level windows only: no window of another
// process is ever given to the caller.

#include "platform/rtl/Chaines.h"
#include "platform/vcl/Messages.h"

#include <cstdint>
#include <functional>

class TWinControl;

// GetWindow's commands, with the system's numbers.
constexpr uint32_t GW_HWNDFIRST = 0;
constexpr uint32_t GW_HWNDLAST = 1;
constexpr uint32_t GW_HWNDNEXT = 2;
constexpr uint32_t GW_HWNDPREV = 3;
constexpr uint32_t GW_OWNER = 4;

// Among the window's peers (the top-level windows, or the windowed children of its parent):
// the topmost (FIRST), the bottom one (LAST), the one just below (NEXT) or just above (PREV).
// GW_OWNER: the top-level window a top-level window stays above (a form's owner form).
// Null past either end, for a top-level window never shown, for a handle that is no live
// window's and for any other command.
HWND GetWindow(HWND AFenetre, uint32_t ACommande);
// Visible itself and in every parent (the control is showing); false for a handle that is
// no live window's.
bool IsWindowVisible(HWND AFenetre);
// Not disabled itself: neither its control nor its window (a modal loop disables the other
// windows); what its parents say does not count, as for the system.
bool IsWindowEnabled(HWND AFenetre);
// Disables or enables the window itself (its control's Enabled stays); answers whether it
// was disabled before, false for a handle that is no control's.
bool EnableWindow(HWND AFenetre, bool AActiver);
// The handle is a live window's (a control's or a message window's).
bool IsWindow(HWND AFenetre);

// (handle, the caller's value): false stops the enumeration.
using WNDENUMPROC = std::function<bool(HWND AFenetre, LPARAM AParametre)>;
// The top-level windows of the main thread that have been shown, topmost first (the
// windows of the process: every window lives on the main thread). False for another thread.
bool EnumThreadWindows(uint64_t AIdThread, const WNDENUMPROC& AProcedure, LPARAM AParametre);
// The top-level windows of the desktop that the process may see: its own, as above.
bool EnumWindows(const WNDENUMPROC& AProcedure, LPARAM AParametre);
// A control's class name and its text; empty for a handle that is no control's.
String GetClassName(HWND AFenetre);
String GetWindowText(HWND AFenetre);

namespace plateforme {

// Called by the peer's unit when a top-level window is shown or moved in the stacking.
void PlacerFenetreEnHaut(TWinControl* AFenetre);
void PlacerFenetreEnBas(TWinControl* AFenetre);
// The window's peer is on the screen, whatever its control's Visible says.
bool FenetreAffichee(HWND AFenetre);

} // namespace plateforme

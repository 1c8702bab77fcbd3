#pragma once
// List boxes shown as borderless pop-ups beside another control, that never take the
// activation: the completion lists of the editors, which keep the keys going to the edit
// while the list shows, and the drop-down lists, which take the keys themselves.

#include "platform/rtl/Geometrie.h"

#include <functional>

class TCustomListBox;
class TWinControl;

namespace plateforme {

// Makes the peer of a list box without a parent such a pop-up; called once the peer is made
// (the list's CreateWnd). Its bounds are in screen coordinates, as any top-level window's.
void RendreListeSurgissante(TCustomListBox& AListe);
// The same for any windowed control without a parent (a drop-down panel holding a list).
void RendreControleSurgissant(TWinControl& AControle);

// A button pressed, at a screen point, on a window other than the drop-down's.
using TPressionExterieure = std::function<void(const TPoint& APointEcran)>;

// Makes the peer of a list box without a parent a drop-down list: a top-most pop-up that
// takes no activation (the form under it stays the active one) yet receives the keys while it
// shows, its keyboard being grabbed. While it shows it is told of the application's
// deactivation (WM_ACTIVATEAPP, WParam 0) and, through APression, of a press on any other of
// our windows, before that window handles it; a press on its vertical scroll bar comes as
// WM_NCLBUTTONDOWN (HTVSCROLL) and each scroll as WM_VSCROLL, as on the system's list. Called
// once the peer is made (the list's CreateWnd).
void RendreListeDeroulante(TCustomListBox& AListe, TPressionExterieure APression);

// Makes the peer of a windowed control without a parent a top-most pop-up that takes the
// activation and the focus when shown (a pop-up calendar, whose children take the keys).
// While it shows, it is told WM_ACTIVATE with WA_INACTIVE when it loses the activation, and
// also on a press on any other of our windows, which the system would activate. Called once
// the peer is made (the control's CreateWnd).
void RendreFenetreSurgissanteActive(TWinControl& AControle);

} // namespace plateforme

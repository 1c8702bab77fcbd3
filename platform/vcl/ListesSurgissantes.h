#pragma once
// A list box shown as a borderless pop-up beside another control, that never takes the
// activation nor the focus: the completion lists of the editors, which keep the keys going to
// the edit while the list shows.

class TCustomListBox;
class TWinControl;

namespace plateforme {

// Makes the peer of a list box without a parent such a pop-up; called once the peer is made
// (the list's CreateWnd). Its bounds are in screen coordinates, as any top-level window's.
void RendreListeSurgissante(TCustomListBox& AListe);
// The same for any windowed control without a parent (a drop-down panel holding a list).
void RendreControleSurgissant(TWinControl& AControle);

} // namespace plateforme

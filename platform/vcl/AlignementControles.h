#pragma once
// The alignment unit's side of the controls: TWinControl::AlignControls, CanAutoSize,
// ChangeScale and the anchor memory carried out over the controls' own properties with the
// algorithm of platform/vcl/Alignement.

#include "platform/rtl/Geometrie.h"

#include <cstdint>
#include <memory>

class TControl;
class TWinControl;

namespace plateforme {
class IAlignementControles;
}

namespace Alignement {

// The environment's alignment service over the functions below.
std::unique_ptr<plateforme::IAlignementControles> CreerService();

// TWinControl::AlignControls' work: AParent's children copied in, aligned in ARect (already
// made smaller by AdjustClientRect), each moved through its own SetBounds while
// csAligning is in its ControlState (its anchor memory stays), the placement order kept in
// OrdreAlignement; then an auto-sized parent adjusts its size.
void AlignerControles(TWinControl* AParent, TControl* AControle, TRect& ARect);

// What TControl::MemoriserAncres keeps: the anchor rules (OrigineAncres: per axis the width,
// the left or the middle as the anchors say) and the parent's client size (TailleParentAncres,
// zero with the default anchors or without a parent). To call after the program sets the
// bounds, the anchors or the parent, never while aligning.
void MemoriserAncres(TControl* AControle);

// TWinControl::CanAutoSize's work: the size holding the visible children with the padding,
// border width and non-client inset; an unaligned child moves with the extents. False
// (size kept) for a client-aligned control or without a visible child.
bool TailleAutomatiqueControle(TWinControl* AControle, int32_t& AWidth, int32_t& AHeight);

// ChangeScale's work for one control by M over D: a windowed control's children first (each
// through its own virtual ChangeScale, alignment held until the end) and its padding; then
// the control's bounds (fixed width or height kept), margins, constraints, and its font
// unless it follows its parent's.
void ChangerEchelle(TControl* AControle, int32_t M, int32_t D);

} // namespace Alignement

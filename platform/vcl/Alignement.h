#pragma once
// The class library's alignment of the children of one windowed control, reproduced
// exactly: the alignments in their fixed order (top, bottom, left, right, client, custom,
// then the anchored ones), the order of the controls of one alignment by their position,
// margins of the controls that align with them, anchors kept against the parent's size,
// size constraints, auto-size extents and the scaling of bounds. It works on a plain
// description of the children so that the controls, the tests and the benchmarks share it;
// the control classes copy their children in, run it and apply what it gives.

#include "platform/rtl/Arrondi.h"
#include "platform/rtl/Geometrie.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Alignement {

// The values of the class library's TAlign, in its order.
enum TypeAlign : uint8_t { Aucun, Haut, Bas, Gauche, Droite, Client, Personnalise };

// The anchors as bits: left, top, right, bottom.
enum : uint8_t { AncreGauche = 1, AncreHaut = 2, AncreDroite = 4, AncreBas = 8 };
constexpr uint8_t AncresParDefaut = AncreGauche | AncreHaut;

// The anchors an alignment implies: a control aligned with other anchors is also moved by
// its anchors first.
uint8_t AncresDeAlign(uint8_t AAlign);

// A size constraint of 0 is no constraint.
struct Contraintes {
    int32_t MinWidth = 0;
    int32_t MinHeight = 0;
    int32_t MaxWidth = 0;
    int32_t MaxHeight = 0;
};

// One child as the alignment sees it.
struct Element {
    uint8_t Align = Aucun;
    uint8_t Ancres = AncresParDefaut;
    bool Visible = true;
    // AlignWithMargins: the margins are kept around the control while it is placed.
    bool AvecMarges = false;
    TRect Marges{3, 3, 3, 3};
    TRect Bornes;
    Contraintes Limites;
    // What the anchors hold (UpdateAnchorRules): per axis the original width, left or
    // middle, and the parent's client size then; a zero parent size disables the anchors.
    TPoint ReglesAncrage;
    TPoint TailleParentOrigine;
};

// The system's MulDiv (platform/rtl/Arrondi.h).
using ::MulDiv;

// The constraints applied to a new size (DoConstrainedResize): a maximum wins over a
// minimum, each axis alone.
void Contraindre(const Contraintes& ALimites, int32_t& AWidth, int32_t& AHeight);

// Records the anchor rules of AElement from its bounds and its parent's client size now.
void MettreAJourReglesAncrage(Element& AElement, TPoint ATailleParent);

// Applies asked bounds to the child of index AIndex and writes back the bounds it took
// (a control may refuse or constrain the size); AAligne is false for a move by the anchors
// alone, true for a placement by the alignment. Without one, the element's constraints
// are applied and the element's bounds are set.
using FixeurBornes = std::function<void(std::size_t AIndex, TRect& ABornes, bool AAligne)>;

// The class library's AlignControls over the children in their z-order (the parent's list
// order). AControle is the index of the control whose change asked for the alignment (it
// comes first among those of its alignment), or -1. ARect is the parent's client rectangle
// already adjusted (AdjustClientRect: padding, border width, non-client inset) and comes
// back as the room left by the aligned controls. ATailleParent is the parent's client size
// against which the anchors are kept. Does nothing when no child is aligned or anchored
// otherwise than left and top; gives whether it worked. AOrdre, when given, receives the
// indexes of the aligned children in the order they were placed.
bool Aligner(std::span<Element> AElements, std::ptrdiff_t AControle, TRect& ARect,
             TPoint ATailleParent, const FixeurBornes& AFixeur = {},
             std::vector<std::size_t>* AOrdre = nullptr);

// The size a windowed control takes with AutoSize (CanAutoSize), from its visible children
// (margins included): the span of their extents plus AInterieur, the room its
// AdjustClientRect keeps on each side (padding, border width, non-client inset), plus
// ANonClient (Width - ClientWidth, Height - ClientHeight). ADecalage is the move that puts
// the children's extents at the inner top left. False when no child is visible: the size
// is then left as it is.
bool TailleAutomatique(std::span<const Element> AElements, const TRect& AInterieur,
                       TPoint ANonClient, int32_t& AWidth, int32_t& AHeight, TPoint& ADecalage);

// ChangeScale's new bounds for M over D: the edges are scaled so that neighbours stay
// joined; a fixed width or height (csFixedWidth, csFixedHeight) is kept.
TRect BornesAEchelle(const TRect& ABornes, int32_t M, int32_t D, bool ALargeurFixe = false,
                     bool AHauteurFixe = false);
// Each value of a margin, padding or constraint scaled (a zero constraint stays none).
TRect CotesAEchelle(const TRect& ACotes, int32_t M, int32_t D);
Contraintes ContraintesAEchelle(const Contraintes& ALimites, int32_t M, int32_t D);

} // namespace Alignement

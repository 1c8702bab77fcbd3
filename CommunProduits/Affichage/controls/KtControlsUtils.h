#pragma once
// The resolution helpers of the toolkit's controls: lengths designed at 96 dpi scaled to the
// current resolution (the main form's, else the screen's); and the free routines that forms,
// frames and lists use: safe focus, the owner of windows made on the fly, scrolling into
// view, the size a container's content needs, stacking aligned controls.

#include "CommunProduits/Affichage/controls/KtFormeReference.h"
#include "platform/vcl/Controles.h"

#include <cstdint>
#include <span>

class TCustomForm;

namespace KtControlsUtils {

// The main form's current pixels per inch when there is a main form, else the screen's
// (96 without a screen).
int32_t DpiCourant();
bool AuDessusDe96Dpi();
// Trunc(ALongueur x DpiCourant / 96).
int32_t DpiEcran(int32_t ALongueur);
// Trunc(ALongueur x ADpi / 96).
int32_t MulDiv96(int32_t ALongueur, int32_t ADpi);
// The height of a menu check mark at DpiCourant.
int32_t HauteurCocheMenu();
// Double buffering off and the style elements set, as the toolkit's constructors prepare their
// controls; a null control is left alone.
void PreparerControle(TWinControl* AControl, TStyleElements AStyleElements);
// Prepares a form as the form base's constructor does: the panel background colour, the
// border style element alone (none without non-client theming), the control preparation,
// 96 dpi as the design basis and the default toolkit font of height -11. Null: nothing.
void InitialiserFiche(TCustomForm* AFiche);

} // namespace KtControlsUtils

// Gives the focus when the control is not focused, has a window, is neither being destroyed
// nor designed, its window is visible and enabled and it can take the focus; a refusal by the
// focus (EInvalidOperation) is swallowed, any other error passes. Whether it has the focus
// afterwards (false for a null control).
bool DonnerFocusSiPossible(TWinControl* AControl);
// TrouverFormeReference(nullptr), else the application object: the owner of windows made on
// the fly; null without either.
TComponent* TrouverProprietaireReference();
// Each visible ancestor that scrolls brings into view the control, or the nearest scrolling
// ancestor below it on the way up; the walk stops at the first hidden ancestor.
void RendreVisibleDansParents(TControl* AControl);
// The width and height the control's client area needs to hold its visible children: the
// aligned ones with their margins and the free ones' far edges; with ARecursif, windowed
// children with children of their own count with what their content needs.
TSize CalculerTailleContenu(TWinControl* AControl, bool ARecursif);
// CalculerTailleContenu plus the control's own margins when it aligns with them, plus its
// padding.
TSize TailleContenuAvecMarges(TWinControl* AControl, bool ARecursif);
// Stacks controls of one parent and one alignment (top, bottom, left or right) in the given
// order from the parent's edge, numbering the windowed ones' tab orders from the smallest;
// the next free position. Mixed parents or alignments, or none of them usable: 0 and
// nothing moves.
int32_t OrdonnerControlesAlignes(std::span<TControl* const> AControles);

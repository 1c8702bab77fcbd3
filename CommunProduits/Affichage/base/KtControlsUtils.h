#pragma once
// The resolution helpers of the toolkit's controls: lengths designed at 96 dpi scaled to the
// current resolution (the main form's, else the screen's); and the free routines that forms,
// frames and lists use: safe focus, the owner of windows made on the fly, scrolling into
// view, the size a container's content needs, stacking aligned controls.

#include "CommunProduits/Affichage/base/KtFormeReference.h"
#include "platform/vcl/Controles.h"

#include <cstdint>
#include <span>

class TCustomForm;

namespace KtControlsUtils {

// The main form's current pixels per inch when there is a main form, else the screen's
// (96 without a screen).
int32_t DpiCourant();
// DpiCourant above 96, strictly.
bool EstDpiEleve();
inline bool AuDessusDe96Dpi() {
    return EstDpiEleve();
}
// Trunc(ALongueur x DpiCourant / 96).
int32_t DpiEcran(int32_t ALongueur);
// Trunc(ALongueur x ADpi / 96).
int32_t MulDiv96(int32_t ALongueur, int32_t ADpi);
// A control made after its form was scaled to its screen (ApresCreation) is still at its
// design resolution: scaled from there to ADpi, as the form's own controls were.
void AmenerAEchelle(TControl* AControl, int32_t ADpi);
// Shift and Ctrl held down, Alt not: the gesture of the hidden commands.
bool ShiftEtCtrlSeuls();
// The standard height of one-line controls: DpiEcran(20).
int32_t HauteurStandard();
// The menu check-mark height at the main form's resolution (the system's without one).
int32_t HauteurCocheMenu();
// ATaille unchanged up to 96 dpi; above, scaled by the height of "0" in the toolkit's default
// font at DpiCourant over its 14 pixels there.
int32_t AjusterSelonPolice(int32_t ATaille);
// The parent-background flag removed, double buffering off and the style elements set, as the
// toolkit's constructors prepare their controls; a null control is left alone.
void PreparerControle(TWinControl* AControl, TStyleElements AStyleElements);
// PreparerControle, then 60 x 20 at the current place.
void PreparerControleTailleDefaut(TWinControl* AControl, TStyleElements AStyleElements);
// PreparerControle with the client and border elements (not the font), then 69 x 22.
void PreparerBouton(TWinControl* AControl);
// The style elements a form takes: none when windows are not themed in their non-client area
// or visual themes are off, else the border alone. ARecreer: the form's window must be made
// again (going to none from other elements).
TStyleElements ElementsStyleFiche(bool ASansThemeNC, bool AThemesActifs, TStyleElements AActuels,
                                  bool& ARecreer);
// Prepares a form as the form base's constructor does: the panel background colour, the
// border style element alone (none without non-client theming), the control preparation,
// 96 dpi as the design basis and the default toolkit font of height -11. Null: nothing.
void InitialiserFiche(TCustomForm* AFiche);

} // namespace KtControlsUtils

// A width and a height that follow the resolution of a control: each is kept with the pixels
// per inch it was set at (0 when set while designing, read as the 96-dpi design basis).
struct TypeDimensionsDpi {
    int32_t DpiX = 0;
    int32_t DpiY = 0;
    int32_t Largeur = 0;
    int32_t Hauteur = 0;
    // Not owned.
    TControl* Controle = nullptr;

    void Initialiser(TControl* AControle);
    void SetLargeur(int32_t A);
    void SetHauteur(int32_t A);
    int32_t GetLargeur() const;
    int32_t GetHauteur() const;
};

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

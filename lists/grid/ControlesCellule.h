#pragma once
// The drawn controls a grid places in its cells: the toolkit's windowless controls, made
// invisible until the grid places them on a cell. The button opens its toolkit popup menu
// at its popup point once its click handler has run (the title buttons rely on it).

#include "CommunProduits/Affichage/controls/KtDrawBoutons.h"
#include "CommunProduits/Affichage/controls/KtDrawSaisies.h"

// Each constructor takes the drawn control's arguments (host, canvas, hover canvas, hover
// mode, cursor) and hides the control.
class TCellImage : public TDrawImage {
    KT_CLASSE(TCellImage, TDrawImage)
public:
    TCellImage(TWinControl* AHote, TCanvas* ACanvas, TCanvas* ACanvasSurvol, bool AModeSurvol,
               TCursor ACurseur);
};

class TCellGroupedButton : public TDrawGroupButtons {
    KT_CLASSE(TCellGroupedButton, TDrawGroupButtons)
public:
    TCellGroupedButton(TWinControl* AHote, TCanvas* ACanvas, TCanvas* ACanvasSurvol,
                       bool AModeSurvol, TCursor ACurseur);
};

class TCellCheckbox : public TDrawCheckbox {
    KT_CLASSE(TCellCheckbox, TDrawCheckbox)
public:
    TCellCheckbox(TWinControl* AHote, TCanvas* ACanvas, TCanvas* ACanvasSurvol, bool AModeSurvol,
                  TCursor ACurseur);
};

class TCellComboBox : public TDrawCombobox {
    KT_CLASSE(TCellComboBox, TDrawCombobox)
public:
    TCellComboBox(TWinControl* AHote, TCanvas* ACanvas, TCanvas* ACanvasSurvol, bool AModeSurvol,
                  TCursor ACurseur);
};

class TCellRadioButton : public TDrawRadioButton {
    KT_CLASSE(TCellRadioButton, TDrawRadioButton)
public:
    TCellRadioButton(TWinControl* AHote, TCanvas* ACanvas, TCanvas* ACanvasSurvol, bool AModeSurvol,
                     TCursor ACurseur);
};

class TCellToggleSwitch : public TDrawToggleSwitch {
    KT_CLASSE(TCellToggleSwitch, TDrawToggleSwitch)
public:
    TCellToggleSwitch(TWinControl* AHote, TCanvas* ACanvas, TCanvas* ACanvasSurvol,
                      bool AModeSurvol, TCursor ACurseur);
};

class TCellZoneClick : public TTransparentZoneClick {
    KT_CLASSE(TCellZoneClick, TTransparentZoneClick)
public:
    TCellZoneClick(TWinControl* AHote, TCanvas* ACanvas, TCanvas* ACanvasSurvol, bool AModeSurvol,
                   TCursor ACurseur);
};

class TCellButton : public TDrawButton {
    KT_CLASSE(TCellButton, TDrawButton)
public:
    TCellButton(TWinControl* AHote, TCanvas* ACanvas, TCanvas* ACanvasSurvol, bool AModeSurvol,
                TCursor ACurseur);
    // The menu, when the button carries one, opens at (X, Y) of its host (under the button
    // when the click opens it), on the screen.
    void AfficherMenu(int32_t X, int32_t Y) override;
};

// A control that takes the title font colour when it stands on the grid's title rows.
class IAccepterLookTitre : public virtual IInterface {
    KT_INTERFACE(IAccepterLookTitre, "{494F3CD1-65C5-499A-BDF0-0565C8972947}")
};

namespace ControlesCellule {

// What placing a control in a cell needs to know of it and of the grid.
struct TypePlacement {
    TRect Cellule;
    TAlignment HAlign = taLeftJustify;
    TVerticalAlignment VAlign = taVerticalCenter;
    bool AvecMarge = false;
    bool SansMarge = false;
    int32_t MargeCellule = 0;
    bool AvecCadre = false;
    bool Etire = false;
    // The control's natural width, 0 when it has none, and its current size.
    int32_t LargeurNaturelle = 0;
    int32_t Largeur = 0;
    int32_t Hauteur = 0;
    // Standard control sizes of classes 3 (the least) and 0 (the most height).
    int32_t TailleClasse3 = 0;
    int32_t TailleClasse0 = 0;
};

// The control's rectangle in the cell.
TRect Placer(const TypePlacement& P);

} // namespace ControlesCellule

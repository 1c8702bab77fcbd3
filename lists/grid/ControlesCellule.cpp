#include "lists/grid/ControlesCellule.h"

#include "CommunProduits/Affichage/dialogs/KtPopupMenu.h"

KT_DEFINIR_CLASSE(TCellImage, TDrawImage)
KT_DEFINIR_CLASSE(TCellGroupedButton, TDrawGroupButtons)
KT_DEFINIR_CLASSE(TCellCheckbox, TDrawCheckbox)
KT_DEFINIR_CLASSE(TCellComboBox, TDrawCombobox)
KT_DEFINIR_CLASSE(TCellRadioButton, TDrawRadioButton)
KT_DEFINIR_CLASSE(TCellToggleSwitch, TDrawToggleSwitch)
KT_DEFINIR_CLASSE(TCellZoneClick, TTransparentZoneClick)
KT_DEFINIR_CLASSE(TCellButton, TDrawButton)

// The grid shows a control when it places it on a cell.
#define KT_CONTROLE_CELLULE(Classe, Base)                                                          \
    Classe::Classe(TWinControl* AHote, TCanvas* ACanvas, TCanvas* ACanvasSurvol, bool AModeSurvol, \
                   TCursor ACurseur)                                                               \
        : Base(AHote, ACanvas, ACanvasSurvol, AModeSurvol, ACurseur) {                             \
        Visible = false;                                                                           \
    }

KT_CONTROLE_CELLULE(TCellImage, TDrawImage)
KT_CONTROLE_CELLULE(TCellGroupedButton, TDrawGroupButtons)
KT_CONTROLE_CELLULE(TCellCheckbox, TDrawCheckbox)
KT_CONTROLE_CELLULE(TCellComboBox, TDrawCombobox)
KT_CONTROLE_CELLULE(TCellRadioButton, TDrawRadioButton)
KT_CONTROLE_CELLULE(TCellToggleSwitch, TDrawToggleSwitch)
KT_CONTROLE_CELLULE(TCellZoneClick, TTransparentZoneClick)
KT_CONTROLE_CELLULE(TCellButton, TDrawButton)

#undef KT_CONTROLE_CELLULE

void TCellButton::AfficherMenu(int32_t X, int32_t Y) {
    if (Menu) Menu->Popup(X, Y);
}

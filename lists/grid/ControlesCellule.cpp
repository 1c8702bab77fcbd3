/*
 * Defines the drawn controls that start hidden, opens a button's menu at a screen point, and
 * computes where a control stands in its cell. The placement is a pure computation on a filled
 * description: it settles the inset, then the size, then the left and top edges, each step using
 * the one before.
 */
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
    if (!Menu) return;
    // The click gives the host's point; the menu takes the screen's.
    const TPoint p = Hote ? Hote->ClientToScreen(TPoint{X, Y}) : TPoint{X, Y};
    Menu->Popup(p.X, p.Y);
}

namespace ControlesCellule {

TRect Placer(const TypePlacement& P) {
    const TRect& c = P.Cellule;
    // SansMarge wins over the other flags; a frame without a margin insets by half the margin. A
    // cell 100 wide with a margin of 4 and AvecMarge gives e = 4 and f = 92.
    const int32_t e = P.SansMarge   ? 0
                      : P.AvecMarge ? P.MargeCellule
                      : P.AvecCadre ? P.MargeCellule / 2
                                    : 0;
    int32_t f = c.Width() - 2 * e;
    // A cell narrower than its two insets gives up the insets for the width, and never yields a
    // negative one.
    if (f < 0) f = std::max(0, c.Width());
    int32_t largeur = std::max(P.Largeur, P.TailleClasse3);
    int32_t hauteur = std::max(P.Hauteur, P.TailleClasse3);
    if (P.Etire)
        largeur = f;
    else
        largeur = std::min(f, P.LargeurNaturelle > 0 ? P.LargeurNaturelle : largeur);
    int32_t gauche;
    if (P.HAlign == taRightJustify)
        gauche = c.Right - largeur - e;
    else if (P.HAlign == taCenter)
        gauche = (c.Width() - largeur) / 2 + c.Left;
    else
        gauche = c.Left + e;
    const int32_t m = P.AvecCadre ? P.MargeCellule / 2 : 0;
    // The height is raised to class 3 above and capped at class 0 here, not at the cell's height.
    // A centred control 24 high in a cell 20 high starts 2 above the cell's top.
    hauteur = std::min(hauteur, P.TailleClasse0);
    int32_t haut;
    if (P.VAlign == taAlignBottom)
        haut = c.Bottom - hauteur - m;
    else if (P.VAlign == taVerticalCenter)
        haut = (c.Height() - hauteur) / 2 + c.Top;
    else
        haut = c.Top + m;
    return TRect{gauche, haut, gauche + largeur, haut + hauteur};
}

} // namespace ControlesCellule

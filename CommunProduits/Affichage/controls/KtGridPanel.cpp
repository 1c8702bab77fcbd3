/*
 * Draws the class library's grid panel in the toolkit's colours and, on request, frames the cells
 * its controls occupy. Paint runs the inherited painting first, then asks RectangleCellule for the
 * frame of each control's item; the corner comes from the grid and the size from the columns and
 * rows summed by TailleCellules. The skin object lives as long as the panel and is handed to the
 * KtFlowPanel helpers after a parent change and before each background erase.
 */
#include "CommunProduits/Affichage/controls/KtGridPanel.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/controls/KtFlowPanel.h"
#include "platform/vcl/Canevas.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TKtCustomGridPanel, TCustomGridPanel, ISkinnable)
KT_DEFINIR_CLASSE(TKtGridPanel, TKtCustomGridPanel)
KT_DEFINIR_MESSAGES(TKtCustomGridPanel, KT_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd))

TKtCustomGridPanel::TKtCustomGridPanel(TComponent* AOwner)
    : TCustomGridPanel(AOwner), FSkinInformations(std::make_unique<TKtCustomSkinnable>(this)) {
    // The lambda calls the virtual method through this panel when the skin object invokes it, so
    // once construction is over a derived class's override is reached.
    FSkinInformations->SetOnInitialiseSkinData(
        [this](TKtSkinData* ADonnees) { InitialiserSkinData(ADonnees); });
    SetColor(KtJeuxCouleurs::CouleurFondPanneau());
    KtFlowPanel::PreparerPanneauDisposition(this);
}

TKtCustomGridPanel::~TKtCustomGridPanel() {
    FSkinInformations.reset();
}

void TKtCustomGridPanel::InitialiserSkinData(TKtSkinData*) {}

void TKtCustomGridPanel::SetDrawBorders(bool AValue) {
    FDrawBorders = AValue;
    Invalidate();
}

TPoint TKtCustomGridPanel::TailleCellules(const TControlItem* AItem) const {
    if (!AItem) return TPoint{0, 0};
    auto somme = [](const TCellCollection* ACollection, int32_t ADebut, int32_t AEtendue) {
        // With 3 columns, an item in column 1 spanning 3 gives min(3, 2) = 2, so columns 1 and 2
        // alone are summed.
        const int32_t fin = std::min(ADebut + AEtendue - 1, ACollection->Count() - 1);
        int32_t total = 0;
        for (int32_t i = std::max(ADebut, 0); i <= fin; ++i)
            total += ACollection->Items(i)->Size();
        return total;
    };
    return TPoint{somme(ColumnCollection(), AItem->Column(), AItem->ColumnSpan()),
                  somme(RowCollection(), AItem->Row(), AItem->RowSpan())};
}

TRect TKtCustomGridPanel::RectangleCellule(const TControlItem* AItem) {
    if (!AItem || AItem->Column() < 0 || AItem->Row() < 0 || AItem->Column() >= ColumnCount() ||
        AItem->Row() >= RowCount())
        return TRect();
    if (ColumnCollection()->Items(AItem->Column())->Value() == 0 ||
        RowCollection()->Items(AItem->Row())->Value() == 0)
        return TRect();
    // Reading the handle creates the window when there is none yet, a side effect that keeps this
    // method from being const.
    Handle();
    TRect r = CellRect(AItem->Column(), AItem->Row());
    const TPoint taille = TailleCellules(AItem);
    r.Right = r.Left + taille.X;
    r.Bottom = r.Top + taille.Y;
    // FrameRect draws inside its rectangle: a first column ending at 100 has its right line on
    // pixel 99, so the next frame starts at 99 and the two share one line. Empty rectangles are
    // left alone, as widening one would make a line appear.
    if (AItem->Column() > 0 && r.Right > r.Left) --r.Left;
    if (AItem->Row() > 0 && r.Bottom > r.Top) --r.Top;
    return r;
}

void TKtCustomGridPanel::Paint() {
    TCustomGridPanel::Paint();
    if (!FDrawBorders) return;
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(KtJeuxCouleurs::CouleurTrait());
    c.Brush()->SetStyle(bsSolid);
    for (int32_t i = 0; i < ControlCollection()->Count(); ++i)
        c.FrameRect(RectangleCellule(ControlCollection()->Items(i)));
}

void TKtCustomGridPanel::WMEraseBkgnd(TMessage& AMessage) {
    KtFlowPanel::ChercherSkinDataSiAucune(FSkinInformations.get());
    DispatchHerite(TKtCustomGridPanel::ClassInfo(), AMessage);
}

void TKtCustomGridPanel::SetParent(TWinControl* AParent) {
    TCustomGridPanel::SetParent(AParent);
    KtFlowPanel::ApresChangementParent(this, FSkinInformations.get());
}

#pragma once
// The toolkit's grid panel: the class library's, with the toolkit's look and a skin object;
// it can frame each occupied cell, spans included.

#include "CommunProduits/Affichage/base/KtSkinnable.h"
#include "platform/vcl/PanneauxDisposition.h"

#include <memory>

class TKtCustomGridPanel : public TCustomGridPanel, public TSkinnableDelegue {
    KT_CLASSE(TKtCustomGridPanel, TCustomGridPanel)
    KT_TABLE_MESSAGES(TKtCustomGridPanel)
public:
    // The toolkit's panel background colour, then the look of the flow panel.
    explicit TKtCustomGridPanel(TComponent* AOwner);
    ~TKtCustomGridPanel() override;

    bool DrawBorders() const { return FDrawBorders; }
    void SetDrawBorders(bool AValue);

    // The width and height the item's span covers, cut at the grid's last column and row;
    // (0, 0) for none.
    TPoint TailleCellules(const TControlItem* AItem) const;
    // The frame of the item's cells; empty for none or in a column or row of size value 0.
    // A frame not in the first column or row starts 1 pixel before, on its neighbour's line.
    TRect RectangleCellule(const TControlItem* AItem);

    TKtCustomSkinnable* KtSkinInformations() const { return FSkinInformations.get(); }
    void SetParent(TWinControl* AParent) override;

protected:
    virtual void InitialiserSkinData(TKtSkinData* AKtSkinData);
    TKtCustomSkinnable* SkinObject() const override { return FSkinInformations.get(); }
    void Paint() override;
    void WMEraseBkgnd(TMessage& AMessage);

private:
    std::unique_ptr<TKtCustomSkinnable> FSkinInformations;
    bool FDrawBorders = false;
};

class TKtGridPanel : public TKtCustomGridPanel {
    KT_CLASSE(TKtGridPanel, TKtCustomGridPanel)
public:
    using TKtCustomGridPanel::TKtCustomGridPanel;
};

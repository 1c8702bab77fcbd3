#pragma once
// The toolkit's flow panel: the class library's, with the toolkit's look and a skin object.

#include "CommunProduits/Affichage/base/KtSkinnable.h"
#include "platform/vcl/PanneauxDisposition.h"

#include <memory>

class TKtCustomFlowPanel : public TCustomFlowPanel, public TSkinnableDelegue {
    KT_CLASSE(TKtCustomFlowPanel, TCustomFlowPanel)
    KT_TABLE_MESSAGES(TKtCustomFlowPanel)
public:
    // No bevel, no border, the toolkit's font, the parent's colour, no caption.
    explicit TKtCustomFlowPanel(TComponent* AOwner);
    ~TKtCustomFlowPanel() override;

    TKtCustomSkinnable* KtSkinInformations() const { return FSkinInformations.get(); }
    void SetParent(TWinControl* AParent) override;

protected:
    // Called when skin data are attached.
    virtual void InitialiserSkinData(TKtSkinData* AKtSkinData);
    TKtCustomSkinnable* SkinObject() const override { return FSkinInformations.get(); }
    void WMEraseBkgnd(TMessage& AMessage);

private:
    std::unique_ptr<TKtCustomSkinnable> FSkinInformations;
};

namespace KtFlowPanel {

// What the toolkit's flow and grid panels share: the look given at construction (after the
// skin object exists), the skin data looked for up the parent chain before the background is
// erased, and again after a change of parent once the component is fully made.
void PreparerPanneauDisposition(TCustomPanel* APanneau);
void ChercherSkinDataSiAucune(TKtCustomSkinnable* ASkin);
void ApresChangementParent(TComponent* APanneau, TKtCustomSkinnable* ASkin);

} // namespace KtFlowPanel

class TKtFlowPanel : public TKtCustomFlowPanel {
    KT_CLASSE(TKtFlowPanel, TKtCustomFlowPanel)
public:
    using TKtCustomFlowPanel::TKtCustomFlowPanel;
};

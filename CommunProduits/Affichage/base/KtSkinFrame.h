#pragma once
// The skinned frame every designed screen or panel derives from: the frame base, a skin
// object (a frame put on a skinned parent takes its skin data) and life-cycle events.
//
// Once constructed (Creer), in this order: the frame resource is read (Loaded, OnLoaded),
// the name is cleared, the skin data given to CreateAvecSkinData are attached
// (OnPostInitSkinData), InitialiserFrame runs, then OnCreate. A derived class binds its
// events in its constructor and does its own setting up in InitialiserFrame.

#include "CommunProduits/Affichage/base/KtFrame.h"
#include "CommunProduits/Affichage/base/KtSkinnable.h"

#include <functional>
#include <memory>

using TFrameEvent = std::function<void()>;

class TKtSkinFrame : public TKtFrame, public TSkinnableDelegue {
    KT_CLASSE(TKtSkinFrame, TKtFrame)
    KT_TABLE_MESSAGES(TKtSkinFrame)
public:
    explicit TKtSkinFrame(TComponent* AOwner);
    // The skin data are attached before InitialiserFrame (the main window's banner frames).
    TKtSkinFrame(TComponent* AOwner, TKtSkinData* ASkinData);
    ~TKtSkinFrame() override;

    void AfterConstruction() override;
    void BeforeDestruction() override;
    void Loaded() override;
    // Outside loading, design and destruction, a frame without skin data takes its parent's.
    void SetParent(TWinControl* AParent) override;

    TFrameEvent OnCreate;
    TFrameEvent OnDestroy;
    TFrameEvent OnLoaded;
    TFrameEvent OnShowingChanged;
    // Sender: the skin data attached.
    TNotifyEvent OnPostInitSkinData;

protected:
    // Called once the frame is built, before OnCreate.
    virtual void InitialiserFrame() {}
    virtual void DoShowingChanged();
    TKtCustomSkinnable* SkinObject() const override { return FSkinnable.get(); }

private:
    void CMShowingChanged(TMessage& AMessage);

    std::unique_ptr<TKtCustomSkinnable> FSkinnable;
    TKtSkinData* FSkinDataCreation = nullptr;
};

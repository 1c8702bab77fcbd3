/*
 * Ties a frame's skin object to its life cycle: skin data come either from the constructor, held
 * until AfterConstruction, or from a parent when SetParent puts the frame on one. The events are
 * optional and are tested before each call.
 */
#include "CommunProduits/Affichage/base/KtSkinFrame.h"

#include "CommunProduits/Affichage/base/KtSkinData.h"

KT_DEFINIR_CLASSE(TKtSkinFrame, TKtFrame, ISkinnable)
KT_DEFINIR_MESSAGES(TKtSkinFrame, KT_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged))

TKtSkinFrame::TKtSkinFrame(TComponent* AOwner) : TKtSkinFrame(AOwner, nullptr) {}

TKtSkinFrame::TKtSkinFrame(TComponent* AOwner, TKtSkinData* ASkinData)
    : TKtFrame(AOwner), FSkinnable(std::make_unique<TKtCustomSkinnable>(this)),
      FSkinDataCreation(ASkinData) {
    FSkinnable->SetOnInitialiseSkinData([this](TKtSkinData* ASkinData) {
        if (OnPostInitSkinData) OnPostInitSkinData(ASkinData);
    });
}

TKtSkinFrame::~TKtSkinFrame() {
    FSkinnable.reset();
}

void TKtSkinFrame::AfterConstruction() {
    // The resource is read here, the most derived class being known.
    TKtFrame::AfterConstruction();
    // Component names must be unique within an owner, so a name kept from the resource would
    // prevent a second frame of the same class there.
    SetName(String());
    // Passing null on would take away skin data the frame may already hold.
    if (FSkinDataCreation != nullptr) FSkinnable->SetKtSkinData(FSkinDataCreation);
    FSkinDataCreation = nullptr;
    InitialiserFrame();
    if (OnCreate) OnCreate();
}

void TKtSkinFrame::BeforeDestruction() {
    if (OnDestroy) OnDestroy();
    TKtFrame::BeforeDestruction();
}

void TKtSkinFrame::Loaded() {
    TKtFrame::Loaded();
    if (OnLoaded) OnLoaded();
}

void TKtSkinFrame::SetParent(TWinControl* AParent) {
    TKtFrame::SetParent(AParent);
    // The parent is set first because the search for skin data starts from it.
    if (ComponentState().EstVide() && FSkinnable) FSkinnable->InitSiNecessaire();
}

void TKtSkinFrame::DoShowingChanged() {
    if (OnShowingChanged) OnShowingChanged();
}

void TKtSkinFrame::CMShowingChanged(TMessage& AMessage) {
    // The inherited handling goes first, so OnShowingChanged runs after it.
    DispatchHerite(TKtSkinFrame::ClassInfo(), AMessage);
    DoShowingChanged();
}

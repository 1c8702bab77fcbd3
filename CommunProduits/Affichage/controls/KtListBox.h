#pragma once
// The toolkit's list box, and the self-closing drop-down list that windowless combo boxes
// open under their rectangle: a top-most pop-up that closes on Enter, Escape, a click on an
// item, a focus loss outside the opener, a click elsewhere or the application's deactivation.

#include "CommunProduits/Affichage/controls/KtDrawControls.h"
#include "platform/vcl/ZonesListe.h"

#include <cstdint>
#include <utility>

class TKtListBox : public TCustomListBox {
    KT_CLASSE(TKtListBox, TCustomListBox)
public:
    // Toolkit font (Arial 8 bold) and input-field colour; the style engine draws the border only.
    explicit TKtListBox(TComponent* AOwner);

    // Gives the focus to the list when it can take it; whether it has it.
    bool DonnerFocusSiPossible();
};

class TAutoCloseListBox : public TKtListBox {
    KT_CLASSE(TAutoCloseListBox, TKtListBox)
public:
    explicit TAutoCloseListBox(TComponent* AOwner);

    // Opens the list under (or, short of room, above) the reference rectangle whose top-left
    // is APos in the parent's client coordinates, with a copy of AItems and AItemIndex chosen;
    // takes the focus.
    void DropDown(const TPoint& APos, const TStrings* AItems, int32_t ARefWidth, int32_t ARefHeight,
                  int32_t AItemIndex);
    // Closes the list (OnHide); the focus goes back to the parent.
    void Hide();
    // Closes the list with a choice: Hide, then OnCloseAccept.
    void CloseAccept();
    // The width the items need, with the canvas font already the list's.
    int32_t ComputeWidth();
    void MoveSelection(bool ADown);

    TNotifyEvent GetOnCloseAccept() const { return FOnCloseAccept; }
    void SetOnCloseAccept(TNotifyEvent AValue) { FOnCloseAccept = std::move(AValue); }
    TNotifyEvent GetOnHide() const { return FOnHide; }
    void SetOnHide(TNotifyEvent AValue) { FOnHide = std::move(AValue); }
    // Not the inherited OnDrawItem: this one is called with the list box as sender.
    TAbstractAutoCloseListBox::TDrawItemEvent GetOnDrawItem() const { return FOnDrawItem; }
    void SetOnDrawItem(TAbstractAutoCloseListBox::TDrawItemEvent AValue) {
        FOnDrawItem = std::move(AValue);
    }
    int32_t DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int32_t AValue) { FDropDownCount = AValue; }
    // Screen coordinates: where the pop-up stays.
    TRect BoundsRectPopup() const { return FBoundsRect; }
    void SetBoundsRectPopup(const TRect& AValue) { FBoundsRect = AValue; }
    TRect ComboRect() const { return FComboRect; }
    void SetComboRect(const TRect& AValue) { FComboRect = AValue; }
    int32_t TopItem() const { return FTopItem; }

protected:
    void CreateParams(TCreateParams& AParams) override;
    void CreateWnd() override;
    void DrawItem(int32_t AIndex, const TRect& ARect, TOwnerDrawState AState) override;
    void WndProc(TMessage& AMessage) override;

private:
    void KillFocus();
    void Survoler(const TPoint& APoint);

    int32_t FTopItem = 0;
    TRect FBoundsRect;
    TRect FComboRect;
    bool FNonClientDown = false;
    TNotifyEvent FOnCloseAccept;
    TNotifyEvent FOnHide;
    int32_t FDropDownCount = 8;
    TAbstractAutoCloseListBox::TDrawItemEvent FOnDrawItem;
};

class TAutoCloseListBoxAbstractLinker : public TAbstractAutoCloseListBox {
    KT_CLASSE(TAutoCloseListBoxAbstractLinker, TAbstractAutoCloseListBox)
public:
    // The list box is made with AOwner as its owner and its parent.
    explicit TAutoCloseListBoxAbstractLinker(TWinControl* AOwner);
    ~TAutoCloseListBoxAbstractLinker() override;

    TAutoCloseListBox* ListBox() const { return FListBox; }

    TNotifyEvent GetOnCloseAccept() override;
    void SetOnCloseAccept(TNotifyEvent AValue) override;
    TNotifyEvent GetOnHide() override;
    void SetOnHide(TNotifyEvent AValue) override;
    TDrawItemEvent GetOnDrawItem() override;
    void SetOnDrawItem(TDrawItemEvent AValue) override;
    int32_t GetItemIndex() override;
    void SetItemIndex(int32_t AValue) override;
    TFont* GetFont() override;
    TCanvas* GetCanvas() override;
    void SetDropDownCount(int32_t AValue) override;
    void SetBoundsRect(const TRect& AValue) override;
    void SetComboRect(const TRect& AValue) override;
    bool DroppedDown() override;
    void Hide() override;
    void DropDown(const TPoint& APos, const TStrings* AItems, int32_t ARefWidth, int32_t ARefHeight,
                  int32_t AItemIndex) override;

private:
    TAutoCloseListBox* FListBox;
};

namespace KtListBox {
// Posted by the list to itself when it lost the focus: it closes once the change is over.
constexpr uint32_t WM_FERMERLISTE = 0x2400;
} // namespace KtListBox

#pragma once
// The class library's combo box over a QComboBox: the styles (an edit with a list, a list
// only, owner-drawn items of fixed or variable height drawn through our canvas, the closed
// box included), Items changed through the CB_ messages so that a derived class sees each
// one, the user's choice raising OnSelect (else OnChange), the list's opening and closing
// raising OnDropDown (after AdjustDropDown) and OnCloseUp.

#include "platform/vcl/ZonesListe.h"

class QComboBox;

namespace plateforme {
class TComboQt;
class TDelegueCombo;
// Whether a combo box of ours has its list dropped down (the refresh service waits then).
bool UneListeDerouleeOuverte();
} // namespace plateforme

enum TComboBoxStyle : uint8_t {
    csDropDown,
    csSimple,
    csDropDownList,
    csOwnerDrawFixed,
    csOwnerDrawVariable
};
KT_INFOS_ENUMERATION(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed,
                     csOwnerDrawVariable)

class TCustomComboBox : public TWinControl {
    KT_CLASSE(TCustomComboBox, TWinControl)
    KT_TABLE_MESSAGES(TCustomComboBox)
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* AValue) { FItems->Assign(AValue); }
    void Clear();
    // -1 when none. Setting it (CB_SETCURSEL) raises no event.
    int32_t ItemIndex();
    void SetItemIndex(int32_t AValue);
    // The edit's text, or the chosen item's; a list-only box chooses the item equal to it.
    void SetText(const String& AValue) override;
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle AValue);
    int32_t DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int32_t AValue);
    bool DroppedDown();
    void SetDroppedDown(bool AValue);
    // The height of an owner-drawn list item (16 by default).
    int32_t ItemHeight();
    void SetItemHeight(int32_t AValue);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool AValue);
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t AValue);
    bool AutoComplete = true;
    bool AutoDropDown = false;
    // The list's width when it opens (CB_SETDROPPEDWIDTH); at least the box's.
    int32_t DroppedWidth();

    TCanvas* Canvas();

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    QComboBox* Combo();

protected:
    friend class plateforme::TComboQt;
    friend class plateforme::TDelegueCombo;

    void CreerWidget() override;
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();
    // Called as the list opens, before it shows.
    virtual void AdjustDropDown();
    virtual void DrawItem(int32_t AIndex, const TRect& ARect, TOwnerDrawState AState);
    virtual void MeasureItem(int32_t AIndex, int32_t& AHeight);
    bool EstDessineParProprietaire() const {
        return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable;
    }

    // WM_DRAWITEM (the closed box and the list's items): DrawItem on the prepared canvas.
    // The arrows and the characters are the list's own, not the dialog's.
    void WMGetDlgCode(TMessage& AMessage);
    void WMDrawItem(TMessage& AMessage);
    void WMMeasureItem(TMessage& AMessage);
    void CBAddString(TMessage& AMessage);
    void CBInsertString(TMessage& AMessage);
    void CBDeleteString(TMessage& AMessage);
    void CBResetContent(TMessage& AMessage);
    void CBGetCount(TMessage& AMessage);
    void CBGetCurSel(TMessage& AMessage);
    void CBSetCurSel(TMessage& AMessage);
    void CBGetDroppedState(TMessage& AMessage);
    void CBShowDropDown(TMessage& AMessage);
    void CBSetDroppedWidth(TMessage& AMessage);
    void CBGetDroppedWidth(TMessage& AMessage);
    void CBGetItemHeight(TMessage& AMessage);
    void CBSetItemHeight(TMessage& AMessage);
    void CBGetItemData(TMessage& AMessage);
    void CBSetItemData(TMessage& AMessage);
    void CBGetLBTextLen(TMessage& AMessage);
    void CBFindString(TMessage& AMessage);
    void CBSelectString(TMessage& AMessage);
    void CBLimitText(TMessage& AMessage);
    void CMFontChanged(TMessage& AMessage);

    int32_t FMajInterne = 0;

private:
    void AppliquerStyle();
    void AppliquerPolice();
    void InsererSansChoisir(int APlace, const String& ATexte);
    void TexteDepuisWidget();
    // The user chose an item (CBN_SELCHANGE): Text, Click, Select.
    void ChoixUtilisateur(int AIndex);
    void EditionUtilisateur(const String& ATexte);
    void Ouverture();
    void Fermeture();

    std::unique_ptr<TStrings> FItems;
    TComboBoxStyle FStyle = csDropDown;
    int32_t FDropDownCount = 16;
    int32_t FItemHeight = 16;
    int32_t FDroppedWidth = 0;
    int32_t FMaxLength = 0;
    bool FSorted = false;
    bool FOuverte = false;
    TCanvas* FCanvasDessin = nullptr;
    std::unique_ptr<TCanvas> FCanevasMesure;
};

class TComboBox : public TCustomComboBox {
    KT_CLASSE(TComboBox, TCustomComboBox)
public:
    using TCustomComboBox::TCustomComboBox;
};

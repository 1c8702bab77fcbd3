#pragma once
// The class library's list box over a QListWidget: Items held by the Qt list and changed
// through the LB_ messages (so that a derived class sees each addition), single, multiple
// or extended selection, owner drawing through our canvas in a Qt item delegate (fixed or
// variable heights), the item geometry in client coordinates (those of the list's viewport).

#include "platform/rtl/ListeChaines.h"
#include "platform/vcl/Controles.h"
#include "platform/vcl/DessinElements.h"

#include <functional>
#include <memory>

class QListWidget;
class TCustomListBox;

namespace plateforme {
class TDelegueListe;
}

enum TListBoxStyle : uint8_t {
    lbStandard,
    lbOwnerDrawFixed,
    lbOwnerDrawVariable,
    lbVirtual,
    lbVirtualOwnerDraw
};
KT_INFOS_ENUMERATION(TListBoxStyle, lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual,
                     lbVirtualOwnerDraw)

using TDrawItemEvent = std::function<void(TWinControl* Control, int32_t Index, const TRect& Rect,
                                          TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int32_t Index, int32_t& Height)>;

namespace plateforme {

// A list's lines kept by its control: reads ask the control, changes go as its messages.
class TLignesControle : public TStrings {
    KT_CLASSE(TLignesControle, TStrings)
public:
    struct TMessagesLignes {
        uint32_t Ajouter, Inserer, Supprimer, Vider, GetDonnee, SetDonnee;
    };
    struct TLecture {
        std::function<int()> Nombre;
        std::function<String(int)> Ligne;
        std::function<void(int, const String&)> Remplacer;
    };
    TLignesControle(TWinControl* AControle, TMessagesLignes AMessages, TLecture ALecture);

    int Count() const override;
    String Strings(int AIndex) const override;
    void SetStrings(int AIndex, const String& AValeur) override;
    TObject* Objects(int AIndex) const override;
    void SetObjects(int AIndex, TObject* AObjet) override;
    int Add(const String& ALigne) override;
    int AddObject(const String& ALigne, TObject* AObjet) override;
    void Insert(int AIndex, const String& ALigne) override;
    void Delete(int AIndex) override;
    void Clear() override;

private:
    void Verifier(int AIndex) const;

    TWinControl* FControle;
    TMessagesLignes FMessages;
    TLecture FLecture;
};

// Where a sorted list puts a new line: after the lines that compare lower or equal.
int PlaceTriee(const TStrings& ALignes, const String& ALigne);

} // namespace plateforme

class TCustomListBox : public TWinControl {
    KT_CLASSE(TCustomListBox, TWinControl)
    KT_TABLE_MESSAGES(TCustomListBox)
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* AValue) { FItems->Assign(AValue); }
    int32_t Count() { return FItems->Count(); }
    void Clear() { FItems->Clear(); }

    // -1 when none; the current item in a multiple-selection list.
    int32_t ItemIndex();
    void SetItemIndex(int32_t AValue);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool AValue);
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool AValue);
    bool Selected(int32_t AIndex);
    void SetSelected(int32_t AIndex, bool AValue);
    int32_t SelCount();
    void ClearSelection();
    void SelectAll();
    bool Sorted() const { return FSorted; }
    void SetSorted(bool AValue);

    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle AValue);
    // The fixed height of an owner-drawn item (16 by default); a standard list's rows.
    int32_t ItemHeight();
    void SetItemHeight(int32_t AValue);
    int32_t TopIndex();
    void SetTopIndex(int32_t AValue);
    // The item under a client point: -1 off the items when AExisting, else Count below them.
    int32_t ItemAtPos(const TPoint& APos, bool AExisting);
    // An item's rectangle in client coordinates; Count gives the place under the last one.
    TRect ItemRect(int32_t AIndex);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle AValue);
    bool IntegralHeight = false;
    bool AutoComplete = true;
    int32_t AutoCompleteDelay = 500;
    int32_t Columns = 0;
    int32_t ScrollWidth = 0;
    int32_t TabWidth = 0;

    // During an item's drawing, the canvas it is drawn on; otherwise one for measuring.
    TCanvas* Canvas();

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    QListWidget* Liste();

protected:
    friend class plateforme::TDelegueListe;

    void CreerWidget() override;
    void CreateParams(TCreateParams& AParams) override;
    // OnDrawItem, else the item's text on the brush; the canvas is prepared by CN_DRAWITEM.
    virtual void DrawItem(int32_t AIndex, const TRect& ARect, TOwnerDrawState AState);
    // OnMeasureItem (Height starts at ItemHeight).
    virtual void MeasureItem(int32_t AIndex, int32_t& AHeight);

    // The arrows and the characters are the list's own, not the dialog's.
    void WMGetDlgCode(TMessage& AMessage);
    void CNDrawItem(TMessage& AMessage);
    void CNMeasureItem(TMessage& AMessage);
    void LBAddString(TMessage& AMessage);
    void LBInsertString(TMessage& AMessage);
    void LBDeleteString(TMessage& AMessage);
    void LBResetContent(TMessage& AMessage);
    void LBGetCount(TMessage& AMessage);
    void LBGetCurSel(TMessage& AMessage);
    void LBSetCurSel(TMessage& AMessage);
    void LBGetSel(TMessage& AMessage);
    void LBSetSel(TMessage& AMessage);
    void LBGetSelCount(TMessage& AMessage);
    void LBGetTopIndex(TMessage& AMessage);
    void LBSetTopIndex(TMessage& AMessage);
    void LBGetItemRect(TMessage& AMessage);
    void LBGetItemHeight(TMessage& AMessage);
    void LBSetItemHeight(TMessage& AMessage);
    void LBGetItemData(TMessage& AMessage);
    void LBSetItemData(TMessage& AMessage);
    void LBItemFromPoint(TMessage& AMessage);
    void LBGetTextLen(TMessage& AMessage);
    void LBFindString(TMessage& AMessage);

    // A change the program made: the Qt list's signals are not the user's then.
    int32_t FMajInterne = 0;

private:
    void AppliquerModeSelection();
    void AppliquerBordure();
    // The Qt list's rows took new heights.
    void HauteursChangees();
    // The user changed the selection (LBN_SELCHANGE): Click.
    void SelectionUtilisateur();

    std::unique_ptr<TStrings> FItems;
    TListBoxStyle FStyle = lbStandard;
    int32_t FItemHeight = 16;
    bool FMultiSelect = false;
    bool FExtendedSelect = true;
    bool FSorted = false;
    TBorderStyle FBorderStyle = bsSingle;
    TCanvas* FCanvasDessin = nullptr;
    std::unique_ptr<TCanvas> FCanevasMesure;
};

class TListBox : public TCustomListBox {
    KT_CLASSE(TListBox, TCustomListBox)
public:
    using TCustomListBox::TCustomListBox;
};

#pragma once
// Owner drawing of list items, shared by the list box, the combo box and the menus: the item's
// state as a set and as the message record's ODS_ bits, and the WM_DRAWITEM/WM_MEASUREITEM
// records (their hDC is the canvas the item is drawn on).

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Geometrie.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/vcl/Messages.h"

#include <cstdint>
#include <functional>

class TCanvas;
class TFont;
class TBrush;

enum TOwnerDrawStateItem : uint8_t {
    odSelected,
    odGrayed,
    odDisabled,
    odChecked,
    odFocused,
    odDefault,
    odHotLight,
    odInactive,
    odNoAccel,
    odNoFocusRect,
    odReserved1,
    odReserved2,
    odComboBoxEdit
};
KT_INFOS_ENUMERATION(TOwnerDrawStateItem, odSelected, odGrayed, odDisabled, odChecked, odFocused,
                     odDefault, odHotLight, odInactive, odNoAccel, odNoFocusRect, odReserved1,
                     odReserved2, odComboBoxEdit)
using TOwnerDrawState = Ensemble<TOwnerDrawStateItem>;

constexpr uint32_t ODT_MENU = 1;
constexpr uint32_t ODT_LISTBOX = 2;
constexpr uint32_t ODT_COMBOBOX = 3;
constexpr uint32_t ODA_DRAWENTIRE = 0x0001;
constexpr uint32_t ODA_SELECT = 0x0002;
constexpr uint32_t ODA_FOCUS = 0x0004;
constexpr uint32_t ODS_SELECTED = 0x0001;
constexpr uint32_t ODS_GRAYED = 0x0002;
constexpr uint32_t ODS_DISABLED = 0x0004;
constexpr uint32_t ODS_CHECKED = 0x0008;
constexpr uint32_t ODS_FOCUS = 0x0010;
constexpr uint32_t ODS_DEFAULT = 0x0020;
constexpr uint32_t ODS_HOTLIGHT = 0x0040;
constexpr uint32_t ODS_INACTIVE = 0x0080;
constexpr uint32_t ODS_NOACCEL = 0x0100;
constexpr uint32_t ODS_NOFOCUSRECT = 0x0200;
constexpr uint32_t ODS_COMBOBOXEDIT = 0x1000;

// WM_DRAWITEM / CN_DRAWITEM: LParam points to it.
struct TDrawItemStruct {
    uint32_t CtlType = 0;
    uint32_t CtlID = 0;
    int32_t itemID = -1;
    uint32_t itemAction = ODA_DRAWENTIRE;
    uint32_t itemState = 0;
    HWND hwndItem = nullptr;
    TCanvas* hDC = nullptr;
    TRect rcItem;
    uintptr_t itemData = 0;
};

// WM_MEASUREITEM / CN_MEASUREITEM: LParam points to it; the handler sets itemHeight.
struct TMeasureItemStruct {
    uint32_t CtlType = 0;
    uint32_t CtlID = 0;
    int32_t itemID = -1;
    int32_t itemWidth = 0;
    int32_t itemHeight = 0;
    uintptr_t itemData = 0;
};

namespace plateforme {

// The set as the record's bits, and back (the bits without a member are dropped).
uint32_t EtatDessinVersOds(TOwnerDrawState AEtat);
TOwnerDrawState EtatDessinDepuisOds(uint32_t AOds);

// The class library's handling of an owner-drawn list item (CN_DRAWITEM): the record's canvas
// gets the control's font and brush, the highlight colours when the item is selected, then
// ADessiner draws the item (an index below 0 only fills the rectangle) with ACanvasDessin
// pointing at that canvas meanwhile, then the focus rectangle. False when there is no record.
using TDessinElement = std::function<void(int32_t AIndex, const TRect& ARect, TOwnerDrawState)>;
bool DessinerElementProprietaire(const TDrawItemStruct* AEnregistrement, TFont* APolice,
                                 TBrush* APinceau, TCanvas*& ACanvasDessin,
                                 const TDessinElement& ADessiner);
// CN_MEASUREITEM: AMesurer changes the record's height. False when there is no record.
bool MesurerElementProprietaire(TMeasureItemStruct* AEnregistrement,
                                const std::function<void(int32_t, int32_t&)>& AMesurer);
// The text an LB_/CB_ message points to in its LParam (none for null).
String TexteDuParametre(LPARAM ALParam);

} // namespace plateforme

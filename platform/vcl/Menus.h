#pragma once
// The class library's menus: items named as components, in a tree, with their captions ("&"
// marks the accelerator, "-" is a separator line), check marks, radio groups, pictures and
// shortcuts; popup menus shown over a Qt menu that is built from the tree at each popup and
// tracked until it closes, the chosen item's click being posted and run after the close;
// owner drawing through our canvas.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Composants.h"
#include "platform/vcl/DessinElements.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TBasicAction;
class TBitmap;
class TCanvas;
class TCustomImageList;
class TMenu;
class QMenu;
class QObject;
class TLienActionMenu;

// A shortcut: the virtual key in the low byte, scShift, scCtrl and scAlt above.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

class EMenuError : public Exception {
    KT_EXCEPTION(EMenuError, Exception)
};

// How accelerator letters are given: added to the captions that lack one, left as written,
// or as the parent item (the menu at the root) does.
enum TMenuItemAutoFlag : uint8_t { maAutomatic, maManual, maParent };
KT_INFOS_ENUMERATION(TMenuItemAutoFlag, maAutomatic, maManual, maParent)
using TMenuAutoFlag = TMenuItemAutoFlag;

enum TPopupAlignment : uint8_t { paLeft, paRight, paCenter };
KT_INFOS_ENUMERATION(TPopupAlignment, paLeft, paRight, paCenter)

using TMenuDrawItemEvent =
    std::function<void(TObject* Sender, TCanvas* ACanvas, TRect ARect, bool Selected)>;
using TAdvancedMenuDrawItemEvent =
    std::function<void(TObject* Sender, TCanvas* ACanvas, TRect ARect, TOwnerDrawState State)>;
using TMenuMeasureItemEvent =
    std::function<void(TObject* Sender, TCanvas* ACanvas, int32_t& Width, int32_t& Height)>;

// The text of a shortcut as menus show it ("Ctrl+Maj+S"); empty for none.
String ShortCutToText(TShortCut AShortCut);
TShortCut ShortCut(uint16_t AKey, bool AShift, bool ACtrl, bool AAlt);

// The caption written once: "-" is a separator line.
constexpr char16_t cLineCaption[] = u"-";

class TMenuItem : public TComponent {
    KT_CLASSE(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    // Appends a sub-item, which the item then owns (freed with it); an item that had
    // another parent leaves it.
    void Add(TMenuItem* AItem);
    // Puts a sub-item at AIndex (0 to Count); EMenuError out of range.
    void Insert(int32_t AIndex, TMenuItem* AItem);
    // Takes the sub-item at AIndex out, without freeing it; EMenuError out of range.
    void Delete(int32_t AIndex);
    // Takes the sub-item out without freeing it; nothing when it is not one.
    void Remove(TMenuItem* AItem);
    // Frees every sub-item.
    void Clear();
    int32_t IndexOf(const TMenuItem* AItem) const;
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    TMenuItem* Items(int32_t AIndex) const { return FItems.at(AIndex); }
    TMenuItem* Parent() const { return FParent; }
    // The position under the parent; -1 without parent.
    int32_t MenuIndex() const;
    void SetMenuIndex(int32_t AValue);
    // The first sub-item whose caption, without its accelerator, equals ACaption (ignoring
    // case); null when none.
    TMenuItem* Find(const String& ACaption) const;
    bool IsLine() const { return Caption == cLineCaption; }
    // The menu whose tree holds the item; null for a loose item.
    TMenu* GetParentMenu() const;
    // The number the item is known by in the posted click.
    uint16_t Command() const { return FCommand; }

    // The click: with AutoCheck the check mark flips; then the click event with the item
    // as sender; nothing when disabled.
    virtual void Click();

    // Checking a radio item clears the check of the sibling radio items of its group.
    bool Checked() const { return FChecked; }
    void SetChecked(bool AValue);

    // The item's own picture, made at first use; HasBitmap without making it.
    TBitmap* Bitmap();
    bool HasBitmap() const;
    void SetBitmap(TBitmap* AValue);

    // The pictures ImageIndex reads: the nearest parent's SubMenuImages, else the menu's
    // Images; null when none.
    TCustomImageList* GetImageList() const;
    // ImageIndex names a picture of GetImageList (it then comes before Bitmap).
    bool AUneImageDeListe() const;

    // The effective accelerator rule (maParent resolved through the parents and the menu).
    TMenuItemAutoFlag EffectiveAutoHotkeys() const;

    // The action the item shows: its caption, check mark, enabled and visible states, hint
    // and picture follow the action's (a custom action's) from now on; the click runs it
    // when the item has no click event of its own. Null detaches.
    TBasicAction* Action() const;
    void SetAction(TBasicAction* AValue);
    // Runs the action's update (which may change the item through the action).
    void InitiateAction();

    // The effective rule for separator lines (maParent resolved as for the accelerators).
    TMenuItemAutoFlag EffectiveAutoLineReduction() const;
    // With the automatic line rule: shows each separator line among the sub-items only when
    // a visible item stands between it and the previous shown line (or the start) and
    // another visible item follows it, so that no line stands alone, doubled or at an end.
    void RethinkLines();

    // Owner drawing: the advanced event, else the simple one, else our own painting of the
    // item (background, check mark, picture, caption with its accelerator, shortcut).
    virtual void AdvancedDrawItem(TCanvas* ACanvas, const TRect& ARect, TOwnerDrawState AState,
                                  bool ATopLevel);
    virtual void DrawItem(TCanvas* ACanvas, const TRect& ARect, bool ASelected);
    // The size the item asks for, from the platform's in AWidth and AHeight.
    virtual void MeasureItem(TCanvas* ACanvas, int32_t& AWidth, int32_t& AHeight);
    // True when the item is painted by AdvancedDrawItem in a shown menu.
    bool EstDessinePersonnalise() const;

    String Caption;
    bool Enabled = true;
    bool Visible = true;
    bool Default = false;
    bool RadioItem = false;
    bool AutoCheck = false;
    uint8_t GroupIndex = 0;
    int32_t ImageIndex = -1;
    TShortCut ShortCut = scNone;
    String Hint;
    TMenuItemAutoFlag AutoHotkeys = maParent;
    TMenuItemAutoFlag AutoLineReduction = maParent;
    // The picture list of the sub-items, instead of the menu's; not owned.
    TCustomImageList* SubMenuImages = nullptr;
    TNotifyEvent OnClick;
    TMenuDrawItemEvent OnDrawItem;
    TAdvancedMenuDrawItemEvent OnAdvancedDrawItem;
    TMenuMeasureItemEvent OnMeasureItem;

private:
    void Detacher(TMenuItem* AItem);
    void Attacher(int32_t AIndex, TMenuItem* AItem);

    std::vector<TMenuItem*> FItems; // owned
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr; // set on a menu's root item only
    bool FChecked = false;
    uint16_t FCommand = 0;
    std::unique_ptr<TBitmap> FBitmap;
    std::unique_ptr<TLienActionMenu> FLienAction;

    friend class TMenu;
    friend class TLienActionMenu;
};

// A menu: its items hang under one root item.
class TMenu : public TComponent {
    KT_CLASSE(TMenu, TComponent)
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;

    TMenuItem* Items() const { return FItems; }
    // The item of that command among the whole tree; null when none.
    TMenuItem* FindItem(uint16_t ACommand) const;
    // Runs the click of the item of that command; false when the menu has none.
    bool DispatchCommand(uint16_t ACommand);

    bool OwnerDraw = false;
    // The pictures by ImageIndex; not owned.
    TCustomImageList* Images = nullptr;
    TMenuItemAutoFlag AutoHotkeys = maAutomatic;
    TMenuItemAutoFlag AutoLineReduction = maAutomatic;

private:
    TMenuItem* FItems; // owned
};

// A form's menu bar.
class TMainMenu : public TMenu {
    KT_CLASSE(TMainMenu, TMenu)
public:
    explicit TMainMenu(TComponent* AOwner);
};

class TPopupMenu : public TMenu {
    KT_CLASSE(TPopupMenu, TMenu)
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    // Shows the menu at a screen point and tracks it until it closes (OnPopup first, while
    // nothing shows yet); the chosen item's click is posted and runs after the close, from
    // the message loop. A menu without visible items shows nothing.
    virtual void Popup(int32_t X, int32_t Y);
    // The control the menu was opened for (set by the control's context-menu message).
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* AValue);
    // The screen point of the last popup.
    TPoint PopupPoint() const { return FPopupPoint; }

    bool AutoPopup = true;
    TPopupAlignment Alignment = paLeft;
    TNotifyEvent OnPopup;

protected:
    virtual void DoPopup(TObject* Sender);
    void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
    TComponent* FPopupComponent = nullptr;
    TPoint FPopupPoint{-1, -1};
};

// Shows AItem's sub-items as a popup at a screen point and tracks it until it closes, as a
// popup menu's own items: AItem's click first (it may fill them), nothing shown without a
// visible sub-item, and the chosen sub-item's click posted and run after the close.
void PopupMenuItem(TMenuItem* AItem, int32_t X, int32_t Y);

// Helpers building items as the class library's do.
TMenuItem* NewItem(const String& ACaption, TShortCut AShortCut, bool AChecked, bool AEnabled,
                   TNotifyEvent AOnClick, const String& AName);
TMenuItem* NewLine();

// The content margins of a popup item in the system's theme (normal state) at ADpi: the
// left, top, right and bottom margins in the rectangle's fields.
TRect MargesContenuElementMenu(int32_t ADpi);

// Closes the menu being tracked, if any: no click follows.
void EndMenu();
// A popup menu (or one of its sub-menus) is being tracked.
bool MenuEnCours();
// The screen point is over one of the menus being tracked.
bool PointSurMenuEnCours(const TPoint& APoint);

namespace plateforme {

// The Qt menu being tracked (the deepest open one); null when none.
QMenu* MenuOuvert();
// Called on the main thread once each tracked menu (popup or sub-menu) is shown and laid
// out, from inside its loop: lets the tests drive it with Qt's test input. Empty removes it.
void DefinirSurMenuAffiche(std::function<void(QMenu*)> AObservateur);
// The item a Qt menu's action stands for; null for another action.
TMenuItem* ElementDeLAction(const QObject* AAction);

} // namespace plateforme

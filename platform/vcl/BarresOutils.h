#pragma once
// The tool bar and its buttons, drawn by the bar on its own canvas so that a derived bar
// can draw each button itself (IsCustomDrawn, CustomDraw, CustomDrawButton), as the class
// library's; a main menu given to the bar makes one button per top item.

#include "platform/vcl/Canevas.h"
#include "platform/vcl/Controles.h"

#include <cstdint>

class TCustomImageList;
class TMenu;
class TMenuItem;
class TToolBar;

enum TToolButtonStyle : uint8_t { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
KT_INFOS_ENUMERATION(TToolButtonStyle, tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider)

enum TCustomDrawTarget : uint8_t { dtControl, dtItem, dtSubItem };
KT_INFOS_ENUMERATION(TCustomDrawTarget, dtControl, dtItem, dtSubItem)
enum TCustomDrawStage : uint8_t { cdPrePaint, cdPostPaint, cdPreErase, cdPostErase };
KT_INFOS_ENUMERATION(TCustomDrawStage, cdPrePaint, cdPostPaint, cdPreErase, cdPostErase)
enum TCustomDrawStateItem : uint8_t {
    cdsSelected,
    cdsGrayed,
    cdsDisabled,
    cdsChecked,
    cdsFocused,
    cdsDefault,
    cdsHot,
    cdsMarked,
    cdsIndeterminate
};
KT_INFOS_ENUMERATION(TCustomDrawStateItem, cdsSelected, cdsGrayed, cdsDisabled, cdsChecked,
                     cdsFocused, cdsDefault, cdsHot, cdsMarked, cdsIndeterminate)
using TCustomDrawState = Ensemble<TCustomDrawStateItem>;
enum TTBCustomDrawFlag : uint8_t {
    tbNoEdges,
    tbHiliteHotTrack,
    tbNoOffset,
    tbNoMark,
    tbNoEtchedEffect
};
KT_INFOS_ENUMERATION(TTBCustomDrawFlag, tbNoEdges, tbHiliteHotTrack, tbNoOffset, tbNoMark,
                     tbNoEtchedEffect)
using TTBCustomDrawFlags = Ensemble<TTBCustomDrawFlag>;

class TToolButton : public TGraphicControl {
    KT_CLASSE(TToolButton, TGraphicControl)
    KT_TABLE_MESSAGES(TToolButton)
public:
    explicit TToolButton(TComponent* AOwner);
    ~TToolButton() override;

    TToolButtonStyle Style() const { return FStyle; }
    void SetStyle(TToolButtonStyle AValue);
    // A check button stays down after a click until the next one.
    bool Down() const { return FDown; }
    void SetDown(bool AValue);
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t AValue);
    // The item a click runs (its caption is the button's when set); an item with sub-items
    // drops them down under the button on the press instead, its sub-item's click coming
    // after the menu closed.
    TMenuItem* MenuItem() const { return FMenuItem; }
    void SetMenuItem(TMenuItem* AValue);
    // The button's index among its bar's buttons (-1 without a bar).
    int32_t Index() const;
    // The mouse is over it / it is pressed now.
    bool Survole() const { return FSurvol; }
    bool Enfonce() const { return FEnfonce; }
    void SetParent(TWinControl* AParent) override;
    void SetText(const String& AValue) override;
    void Click() override;

protected:
    void MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;
    void MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY) override;
    void CMMouseEnter(TMessage& AMessage);
    void CMMouseLeave(TMessage& AMessage);
    void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
    friend class TToolBar;
    void Redessiner();
    bool DeroulePourMenu() const;

    TToolBar* FToolBar = nullptr;
    TToolButtonStyle FStyle = tbsButton;
    bool FDown = false;
    bool FSurvol = false;
    bool FEnfonce = false;
    int32_t FImageIndex = -1;
    TMenuItem* FMenuItem = nullptr;
};

class TToolBar : public TCustomControl {
    KT_CLASSE(TToolBar, TCustomControl)
public:
    // Aligned to the top, 150 x 29, buttons of 23 x 22 without captions, flat.
    explicit TToolBar(TComponent* AOwner);
    ~TToolBar() override;

    int32_t ButtonCount() const { return static_cast<int32_t>(FButtons.size()); }
    // EListError outside 0 .. ButtonCount - 1.
    TToolButton* Buttons(int32_t AIndex) const;
    int32_t ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int32_t AValue);
    int32_t ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int32_t AValue);
    // With captions, a button is as wide as its caption asks (at least ButtonWidth).
    bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool AValue);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* AValue);
    bool Flat = true;
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool AValue);
    // One button per item of the menu's top level, in order, with captions (null: they go).
    TMenu* Menu() const { return FMenu; }
    void SetMenu(TMenu* AValue);
    // Follows the menu's top level again: a button per item, in order, shown while its item
    // is visible, with the item's caption. The class library's items tell nobody of their
    // changes, so the owner calls this after changing them.
    void SynchroniserMenu();
    // Places the buttons again, left to right.
    void ArrangerBoutons();
    // The bar's canvas while it paints (as the class library's Canvas of the bar).
    using TCustomControl::Canvas;

protected:
    // Whether the bar draws its parts itself; false here.
    virtual bool IsCustomDrawn(TCustomDrawTarget ATarget, TCustomDrawStage AStage);
    // The bar's background once drawn; true: the default drawing goes on.
    virtual bool CustomDraw(const TRect& ARect, TCustomDrawStage AStage);
    // A button about to be drawn, in the bar's coordinates on Canvas; true: the picture is
    // drawn over it (the caption and face are the derived bar's then).
    virtual bool CustomDrawButton(TToolButton* AButton, TCustomDrawState AState,
                                  TCustomDrawStage AStage, TTBCustomDrawFlags& AFlags);
    void EraseBackground(TCanvas& ACanvas) override;
    void Paint() override;
    void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
    friend class TToolButton;
    void InsererBouton(TToolButton* AButton);
    void RetirerBouton(TToolButton* AButton);
    void DessinerBouton(TToolButton* AButton);
    void ViderBoutonsMenu();
    TCustomDrawState EtatBouton(const TToolButton* AButton) const;

    std::vector<TToolButton*> FButtons;
    std::vector<TToolButton*> FBoutonsMenu;
    int32_t FButtonWidth = 23;
    int32_t FButtonHeight = 22;
    bool FShowCaptions = false;
    bool FTransparent = false;
    TCustomImageList* FImages = nullptr;
    TMenu* FMenu = nullptr;
};

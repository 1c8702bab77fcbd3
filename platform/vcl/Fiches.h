#pragma once
// The class library's forms: TScrollingWinControl with scroll bars of its own (range,
// position, increment; the bars take their width from the client area), TCustomForm and
// TForm (border, position on a monitor's work area, popup parent, modal show with its modal
// result, close query, form states, CreateNew, form resources read after the constructor
// chain), TFrame, and window animation.

#include "platform/vcl/Controles.h"
#include "platform/vcl/Dialogues.h"

#include <cstdint>
#include <functional>
#include <vector>

class TCustomForm;
class TMonitor;

using TModalResult = int32_t;

// WM_HSCROLL/WM_VSCROLL: the code in the low word of wParam, the thumb position in the
// high word.
constexpr uint16_t SB_LINEUP = 0;
constexpr uint16_t SB_LINELEFT = 0;
constexpr uint16_t SB_LINEDOWN = 1;
constexpr uint16_t SB_LINERIGHT = 1;
constexpr uint16_t SB_PAGEUP = 2;
constexpr uint16_t SB_PAGELEFT = 2;
constexpr uint16_t SB_PAGEDOWN = 3;
constexpr uint16_t SB_PAGERIGHT = 3;
constexpr uint16_t SB_THUMBPOSITION = 4;
constexpr uint16_t SB_THUMBTRACK = 5;
constexpr uint16_t SB_TOP = 6;
constexpr uint16_t SB_LEFT = 6;
constexpr uint16_t SB_BOTTOM = 7;
constexpr uint16_t SB_RIGHT = 7;
constexpr uint16_t SB_ENDSCROLL = 8;

// WM_SYSCOMMAND commands (the low four bits are the system's).
constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_RESTORE = 0xF120;

// AnimateWindow flags.
constexpr uint32_t AW_HOR_POSITIVE = 0x00000001;
constexpr uint32_t AW_HOR_NEGATIVE = 0x00000002;
constexpr uint32_t AW_VER_POSITIVE = 0x00000004;
constexpr uint32_t AW_VER_NEGATIVE = 0x00000008;
constexpr uint32_t AW_CENTER = 0x00000010;
constexpr uint32_t AW_HIDE = 0x00010000;
constexpr uint32_t AW_ACTIVATE = 0x00020000;
constexpr uint32_t AW_SLIDE = 0x00040000;
constexpr uint32_t AW_BLEND = 0x00080000;

// Shows or hides the window of a windowed control (its peer) with an animation. The
// platform has no animation: the end state comes at once (opacity as the control's own).
// False for a handle that is no control's, for showing a shown window or hiding a hidden
// one, and for AW_BLEND with AW_CENTER.
bool AnimateWindow(HWND AFenetre, uint32_t ADuree, uint32_t ADrapeaux);

// The help button of the title bar (with neither minimise nor maximise button).
constexpr uint32_t WS_EX_CONTEXTHELP = 0x00000400u;

// "Impossible de rendre modale une fenêtre visible"
extern const Char* const RS_CannotShowModal;

// --- scroll bars --------------------------------------------------------------------------------

class TScrollingWinControl;

enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };
KT_INFOS_ENUMERATION(TScrollBarKind, sbHorizontal, sbVertical)

// A scroll bar of the control's own window. Shown when Visible and the range passes the
// client size; the position stays within 0 .. range − client size and moving it scrolls
// the children.
class TControlScrollBar : public TPersistent {
    KT_CLASSE(TControlScrollBar, TPersistent)
public:
    TControlScrollBar(TScrollingWinControl* AControl, TScrollBarKind AKind);

    TScrollBarKind Kind() const { return FKind; }
    int32_t Increment() const { return FIncrement; }
    void SetIncrement(int32_t AValue) { FIncrement = AValue; }
    // Added to the range AutoScroll computes.
    int32_t Margin() const { return FMargin; }
    void SetMargin(int32_t AValue);
    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t AValue);
    int32_t Range() const { return FRange; }
    // Turns the control's AutoScroll off, as the class library does.
    void SetRange(int32_t AValue);
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue);
    bool Tracking = false;

    // Whether the window shows the bar now.
    bool IsScrollBarVisible() const { return FAffichee; }
    // The position while the bar is shown, else 0.
    int32_t ScrollPos() const { return FAffichee ? FPosition : 0; }
    // The bar's thickness at the control's pixels per inch (17 at 96).
    int32_t Size() const;
    // The client size along the bar; ControlSB false counts the other bar as AssumeSB says
    // (shown or not) rather than as it is.
    int32_t ControlSize(bool AControlSB, bool AAssumeSB) const;
    // A WM_HSCROLL/WM_VSCROLL of this bar.
    void ScrollMessage(TMessage& AMessage);
    // Where the shown bar lies in the window (the control's own rectangle at (0, 0)):
    // the whole bar and its thumb; empty rectangles when hidden.
    TRect RectangleBarre() const;
    TRect RectanglePouce() const;

private:
    friend class TScrollingWinControl;

    void CalcAutoRange();
    void DoSetRange(int32_t AValue);
    bool NeedsScrollBarVisible() const;
    void Update(bool AControlSB, bool AAssumeSB);

    TScrollingWinControl* FControl;
    TScrollBarKind FKind;
    int32_t FIncrement = 8;
    int32_t FMargin = 0;
    int32_t FPosition = 0;
    int32_t FRange = 0;
    int32_t FCalcRange = 0;
    bool FVisible = true;
    bool FAffichee = false;
};

class TScrollingWinControl : public TWinControl {
    KT_CLASSE(TScrollingWinControl, TWinControl)
    KT_TABLE_MESSAGES(TScrollingWinControl)
public:
    explicit TScrollingWinControl(TComponent* AOwner);
    ~TScrollingWinControl() override;

    TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
    TControlScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
    // The ranges follow the children (the aligned ones and those anchored to the left or
    // top edge only).
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool AValue);
    void DisableAutoRange();
    void EnableAutoRange();
    // Moves every child by the distance (the content scrolls).
    void ScrollBy(int32_t ADeltaX, int32_t ADeltaY);
    // Scrolls so that the child is within the client area.
    void ScrollInView(TControl* AControl);
    void UpdateScrollBars();

    // Children are aligned in the scrolled area: from minus the positions, as wide and
    // high as the ranges (at least the client size).
    void AdjustClientRect(TRect& ARect) override;
    void AlignControls(TControl* AControl, TRect& ARect) override;
    void ChangeScale(int32_t AM, int32_t AD) override;

protected:
    // The background in the style's colours when the control follows it.
    void EraseBackground(TCanvas& ACanvas) override;
    friend class TControlScrollBar;

    void CalcAutoRange();
    // The bars' thickness taken from the client area (the non-client inset).
    void AppliquerBarres();

    void WMHScroll(TMessage& AMessage);
    void WMVScroll(TMessage& AMessage);
    void WMSizeDefilement(TMessage& AMessage);
    // The shown bars drawn in the non-client area, after the inherited drawing.
    void WMNCPaintDefilement(TMessage& AMessage);

    std::unique_ptr<TControlScrollBar> FHorzScrollBar;
    std::unique_ptr<TControlScrollBar> FVertScrollBar;
    bool FAutoScroll = false;
    int32_t FAutoRangeCount = 0;
    bool FUpdatingScrollBars = false;
    bool FRealignerApres = false;
    int32_t FProfondeurAlignement = 0;
    // The part of the non-client inset the bars take (right, bottom).
    TSize FInsetBarres;
};

// --- forms --------------------------------------------------------------------------------------

enum TPosition : uint8_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
KT_INFOS_ENUMERATION(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly,
                     poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter)

enum TDefaultMonitor : uint8_t { dmDesktop, dmPrimary, dmMainForm, dmActiveForm };
KT_INFOS_ENUMERATION(TDefaultMonitor, dmDesktop, dmPrimary, dmMainForm, dmActiveForm)

enum TPopupMode : uint8_t { pmNone, pmAuto, pmExplicit };
KT_INFOS_ENUMERATION(TPopupMode, pmNone, pmAuto, pmExplicit)

enum TBorderIcon : uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
KT_INFOS_ENUMERATION(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
using TBorderIcons = Ensemble<TBorderIcon>;

enum TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };
KT_INFOS_ENUMERATION(TWindowState, wsNormal, wsMinimized, wsMaximized)

enum TFormStyle : uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
KT_INFOS_ENUMERATION(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)

enum TFormStateItem : uint8_t {
    fsCreating,
    fsVisible,
    fsShowing,
    fsModal,
    fsCreatedMDIChild,
    fsActivated
};
KT_INFOS_ENUMERATION(TFormStateItem, fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild,
                     fsActivated)
using TFormState = Ensemble<TFormStateItem>;

enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };
KT_INFOS_ENUMERATION(TCloseAction, caNone, caHide, caFree, caMinimize)

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// The marker of the constructor that makes an empty form (the class library's CreateNew).
struct TCreationNouvelle {};
inline constexpr TCreationNouvelle CreateNew{};

class TCustomForm : public TScrollingWinControl {
    KT_CLASSE(TCustomForm, TScrollingWinControl)
    KT_TABLE_MESSAGES(TCustomForm)
public:
    // Create: the form resources of the class chain are read once the constructor chain
    // has run (in AfterConstruction), then OnCreate; a class without one raises
    // EResNotFound "Ressource %s non trouvée" with its name.
    explicit TCustomForm(TComponent* AOwner);
    // CreateNew: an empty form, no resource read.
    TCustomForm(TComponent* AOwner, TCreationNouvelle, int32_t ADummy = 0);
    ~TCustomForm() override;

    void AfterConstruction() override;
    void BeforeDestruction() override;

    TFormState FormState() const { return FFormState; }

    // --- window ---
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle AValue);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons AValue);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle AValue);
    TWindowState WindowState() const { return FWindowState; }
    // wsMaximized takes the work area of the form's monitor; wsNormal gives back the
    // bounds it had.
    void SetWindowState(TWindowState AValue);
    // The window's opacity: AlphaBlendValue (0..255) while AlphaBlend.
    bool AlphaBlend() const { return FAlphaBlend; }
    void SetAlphaBlend(bool AValue);
    uint8_t AlphaBlendValue() const { return FAlphaBlendValue; }
    void SetAlphaBlendValue(uint8_t AValue);

    // --- placement ---
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition AValue);
    TDefaultMonitor DefaultMonitor() const { return FDefaultMonitor; }
    void SetDefaultMonitor(TDefaultMonitor AValue) { FDefaultMonitor = AValue; }
    // The monitor holding the largest part of the form (the primary when none).
    TMonitor* Monitor() const;
    // The form the window stays above; setting one makes PopupMode pmExplicit, a mode
    // other than pmExplicit drops it. With pmAuto the window stays above the form active
    // when it is shown.
    TCustomForm* PopupParent() const { return FPopupParent; }
    void SetPopupParent(TCustomForm* AValue);
    TPopupMode PopupMode() const { return FPopupMode; }
    void SetPopupMode(TPopupMode AValue);
    // The form the window is above now (PopupParent, or the one pmAuto found); null when
    // none.
    TCustomForm* FormeProprietaire() const { return FProprietaire; }

    // --- showing and closing ---
    void Show();
    void Hide();
    // Shows the form and runs the application's loop until ModalResult is set (Close
    // gives mrCancel), then hides it; the other windows are disabled meanwhile and the
    // loop is bracketed by Application->ModalStarted/ModalFinished. EInvalidOperation for
    // a form that is visible, disabled or modal already.
    virtual TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult AValue) { FModalResult = AValue; }
    // Modal: ModalResult := mrCancel. Else CloseQuery, then OnClose with caHide: caHide
    // hides, caFree releases, caMinimize minimises; closing the main form terminates the
    // application.
    void Close();
    // OnCloseQuery; true when none.
    virtual bool CloseQuery();
    // Frees the form from the message loop, after the current message.
    void Release();
    // Brings the form above the others and gives it the activation.
    void BringToFront();
    bool Active() const { return FActive; }

    // --- keys and focus ---
    // The form sees the keys of its controls first (the focus unit dispatches them).
    bool KeyPreview = false;
    // The control that has, or last had, the focus in the form; else the one set.
    TWinControl* ActiveControl() const;
    // The control focused when the form is shown or activated; the focus goes there now
    // when the form is shown.
    void SetActiveControl(TWinControl* AControl);

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    void SetParent(TWinControl* AParent) override;
    // The window styles of the border style, border icons and form style, as the class
    // library gives them; the window's Qt flags are made from what this gives.
    void CreateParams(TCreateParams& AParams) override;
    void Notification(TComponent* AComponent, TOperation AOperation) override;

protected:
    // The reading of the form resources (fsCreating meanwhile); descendants that read
    // nothing of their own class override it.
    virtual void InitialiserRessource();
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& AAction);
    virtual void Activate();
    virtual void Deactivate();
    // A modal loop's step once ModalResult is set: CloseQuery and OnClose may keep the
    // form open (ModalResult back to 0).
    void CloseModal();
    // Places the form at its first show, by Position and DefaultMonitor; then scales it
    // when its monitor's pixels per inch differ from its own.
    virtual void PlacerPremierAffichage();
    void CentrerSur(const TRect& AZone);
    // Qt's window flags from the window styles of CreateParams.
    void AppliquerDrapeauxFenetre();
    void AppliquerProprietaire();
    void AppliquerOpacite();
    void VisibleChanging() override;

    void WMClose(TMessage& AMessage);
    void WMSysCommand(TMessage& AMessage);
    void CMActivate(TMessage& AMessage);
    void CMDeactivate(TMessage& AMessage);
    void CMShowingChangedForme(TMessage& AMessage);
    void CMRelease(TMessage& AMessage);
    // Tab, arrows, Enter and Escape for the form's controls (the focus unit's handling).
    void CMDialogKey(TMessage& AMessage);
    void CMDialogChar(TMessage& AMessage);

    TFormState FFormState;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TFormStyle FFormStyle = fsNormal;
    TWindowState FWindowState = wsNormal;
    TPosition FPosition = poDesigned;
    TDefaultMonitor FDefaultMonitor = dmActiveForm;
    TPopupMode FPopupMode = pmNone;
    TCustomForm* FPopupParent = nullptr;
    TCustomForm* FProprietaire = nullptr;
    TWinControl* FActiveControl = nullptr;
    TModalResult FModalResult = mrNone;
    TRect FLimitesNormales;
    uint8_t FAlphaBlendValue = 255;
    bool FAlphaBlend = false;
    bool FActive = false;
    bool FPlacee = false;
    bool FLireRessource = true;

private:
    void Initialiser();
    void DetacherFormesPopup();
};

class TForm : public TCustomForm {
    KT_CLASSE(TForm, TCustomForm)
public:
    explicit TForm(TComponent* AOwner);
    TForm(TComponent* AOwner, TCreationNouvelle, int32_t ADummy = 0);
};

// A frame: a scrolling control built from its own resource, placed in a form.
class TCustomFrame : public TScrollingWinControl {
    KT_CLASSE(TCustomFrame, TScrollingWinControl)
public:
    explicit TCustomFrame(TComponent* AOwner);
    // Reads the frame resources of the class chain; EResNotFound for a class without one.
    void AfterConstruction() override;
};

class TFrame : public TCustomFrame {
    KT_CLASSE(TFrame, TCustomFrame)
public:
    explicit TFrame(TComponent* AOwner);
};

// The form of a control (its top-level TCustomForm), null when it is in none.
TCustomForm* FormeDe(TControl* AControl);

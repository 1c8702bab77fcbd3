#pragma once
// The class library's controls: TControl (a rectangle in its parent's client area), TWinControl
// (one QWidget peer, its geometry set only by our code), TGraphicControl (drawn on its
// parent's canvas) and TCustomControl (a windowed control with a canvas). Property setters
// raise the CM_ notifications; Qt's native events become the window messages.
//
// The facilities that other units build (the Qt peer and its events, the alignment
// algorithm, focus and key dispatch, the capture, hints and cursors, the drag manager,
// popup menus) are reached through the controls' environment (EnvironnementControles.h):
// one object per process, the same with or without an application object.

#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Couleurs.h"
#include "platform/vcl/EnvironnementControles.h"
#include "platform/vcl/RepartitionMessages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TCanvas;
class TControlCanvas;
class TControl;
class TWinControl;
class TFont;
class TBrush;
class TPopupMenu;
class TDragObject;

namespace plateforme {
class TPairQt;
}

// --- enumerations and sets ------------------------------------------------------------------

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
KT_INFOS_ENUMERATION(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)
using TAlignSet = Ensemble<TAlign>;

enum TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
KT_INFOS_ENUMERATION(TAnchorKind, akLeft, akTop, akRight, akBottom)
using TAnchors = Ensemble<TAnchorKind>;
constexpr TAnchors AnchorsParDefaut{akLeft, akTop};

enum TControlStyleItem : uint8_t {
    csAcceptsControls,
    csCaptureMouse,
    csDesignInteractive,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csNoDesignVisible,
    csReplicatable,
    csNoStdEvents,
    csDisplayDragImage,
    csReflector,
    csActionClient,
    csMenuEvents,
    csNeedsBorderPaint,
    csParentBackground,
    csPannable,
    csAlignWithMargins,
    csGestures,
    csPaintBlackOpaqueOnGlass,
    csOverrideStylePaint
};
KT_INFOS_ENUMERATION(TControlStyleItem, csAcceptsControls, csCaptureMouse, csDesignInteractive,
                     csClickEvents, csFramed, csSetCaption, csOpaque, csDoubleClicks, csFixedWidth,
                     csFixedHeight, csNoDesignVisible, csReplicatable, csNoStdEvents,
                     csDisplayDragImage, csReflector, csActionClient, csMenuEvents,
                     csNeedsBorderPaint, csParentBackground, csPannable, csAlignWithMargins,
                     csGestures, csPaintBlackOpaqueOnGlass, csOverrideStylePaint)
using TControlStyle = Ensemble<TControlStyleItem>;

enum TControlStateItem : uint8_t {
    csLButtonDown,
    csClicked,
    csPalette,
    csReadingState,
    csAlignmentNeeded,
    csFocusing,
    csCreating,
    csPaintCopy,
    csCustomPaint,
    csDestroyingHandle,
    csDocking,
    csDesignerHide,
    csPanning,
    csRecreating,
    csAligning,
    csGlassPaint,
    csPrintClient
};
KT_INFOS_ENUMERATION(TControlStateItem, csLButtonDown, csClicked, csPalette, csReadingState,
                     csAlignmentNeeded, csFocusing, csCreating, csPaintCopy, csCustomPaint,
                     csDestroyingHandle, csDocking, csDesignerHide, csPanning, csRecreating,
                     csAligning, csGlassPaint, csPrintClient)
using TControlState = Ensemble<TControlStateItem>;

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

enum TShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
KT_INFOS_ENUMERATION(TShiftStateItem, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
using TShiftState = Ensemble<TShiftStateItem>;

enum TDragMode : uint8_t { dmManual, dmAutomatic };
enum TDragState : uint8_t { dsDragEnter, dsDragLeave, dsDragMove };
enum TDragKind : uint8_t { dkDrag, dkDock };

// One enumeration for the controls' and the forms' border styles (the controls use the
// first two), so that the forms' unit does not declare bsNone again.
enum TFormBorderStyle : uint8_t {
    bsNone,
    bsSingle,
    bsSizeable,
    bsDialog,
    bsToolWindow,
    bsSizeToolWin
};
KT_INFOS_ENUMERATION(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow,
                     bsSizeToolWin)
using TBorderStyle = TFormBorderStyle;

enum TStyleElement : uint8_t { seFont, seClient, seBorder };
KT_INFOS_ENUMERATION(TStyleElement, seFont, seClient, seBorder)
using TStyleElements = Ensemble<TStyleElement>;

// Window styles, as the Parts' CreateParams overrides read and change them.
constexpr uint32_t WS_POPUP = 0x80000000u;
constexpr uint32_t WS_CHILD = 0x40000000u;
constexpr uint32_t WS_VISIBLE = 0x10000000u;
constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000u;
constexpr uint32_t WS_CLIPCHILDREN = 0x02000000u;
constexpr uint32_t WS_CAPTION = 0x00C00000u;
constexpr uint32_t WS_BORDER = 0x00800000u;
constexpr uint32_t WS_DLGFRAME = 0x00400000u;
constexpr uint32_t WS_VSCROLL = 0x00200000u;
constexpr uint32_t WS_HSCROLL = 0x00100000u;
constexpr uint32_t WS_SYSMENU = 0x00080000u;
constexpr uint32_t WS_THICKFRAME = 0x00040000u;
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000u;
constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000u;
constexpr uint32_t WS_TABSTOP = 0x00010000u;
constexpr uint32_t WS_EX_DLGMODALFRAME = 0x00000001u;
constexpr uint32_t WS_EX_TOPMOST = 0x00000008u;
constexpr uint32_t WS_EX_TRANSPARENT = 0x00000020u;
constexpr uint32_t WS_EX_TOOLWINDOW = 0x00000080u;
constexpr uint32_t WS_EX_WINDOWEDGE = 0x00000100u;
constexpr uint32_t WS_EX_CLIENTEDGE = 0x00000200u;
constexpr uint32_t WS_EX_APPWINDOW = 0x00040000u;
constexpr uint32_t WS_EX_LAYERED = 0x00080000u;
constexpr uint32_t WS_EX_NOACTIVATE = 0x08000000u;
constexpr uint32_t CS_DBLCLKS = 0x0008u;
constexpr uint32_t CS_DROPSHADOW = 0x00020000u;

// What CreateParams prepares before the peer is made; the units that make windows (forms,
// hint windows, popups) turn the styles into Qt's window flags.
struct TCreateParams {
    String Caption;
    uint32_t Style = 0;
    uint32_t ExStyle = 0;
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
    struct {
        uint32_t style = 0;
    } WindowClass;
};

// --- cursors: the class library's stock numbers; our own ones are positive ----------------
using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crSize = crSizeAll;

// Key codes (the Parts compare WORD keys with these).
constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_TAB = 0x09;
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_SHIFT = 0x10;
constexpr uint16_t VK_CONTROL = 0x11;
constexpr uint16_t VK_MENU = 0x12;
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_SPACE = 0x20;
constexpr uint16_t VK_PRIOR = 0x21;
constexpr uint16_t VK_NEXT = 0x22;
constexpr uint16_t VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_INSERT = 0x2D;
constexpr uint16_t VK_DELETE = 0x2E;
constexpr uint16_t VK_F1 = 0x70;
constexpr uint16_t VK_F2 = 0x71;
constexpr uint16_t VK_F3 = 0x72;
constexpr uint16_t VK_F4 = 0x73;
constexpr uint16_t VK_F5 = 0x74;
constexpr uint16_t VK_F10 = 0x79;
constexpr uint16_t VK_F12 = 0x7B;

// WM_NCHITTEST answers.
constexpr LRESULT HTERROR = -2;
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
constexpr LRESULT HTVSCROLL = 7;
constexpr LRESULT HTLEFT = 10;
constexpr LRESULT HTRIGHT = 11;
constexpr LRESULT HTTOP = 12;
constexpr LRESULT HTTOPLEFT = 13;
constexpr LRESULT HTTOPRIGHT = 14;
constexpr LRESULT HTBOTTOM = 15;
constexpr LRESULT HTBOTTOMLEFT = 16;
constexpr LRESULT HTBOTTOMRIGHT = 17;
constexpr LRESULT HTBORDER = 18;

// WM_GETDLGCODE answers.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;

// Mouse messages: the key state in wParam, the point in lParam (low word X, high word Y,
// signed); the wheel's distance is the signed high word of wParam, 120 a notch.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
constexpr int32_t WHEEL_DELTA = 120;

constexpr LPARAM PointVersLParam(int32_t AX, int32_t AY) {
    return static_cast<LPARAM>(static_cast<uint32_t>(static_cast<uint16_t>(AX)) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(AY)) << 16));
}
constexpr TPoint LParamVersPoint(LPARAM AValeur) {
    return {static_cast<int16_t>(AValeur & 0xFFFF), static_cast<int16_t>((AValeur >> 16) & 0xFFFF)};
}

// --- events ---------------------------------------------------------------------------------
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       int32_t X, int32_t Y)>;
using TMouseMoveEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int32_t X, int32_t Y)>;
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int32_t WheelDelta,
                                            TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, Char& Key)>;
using TCanResizeEvent =
    std::function<void(TObject* Sender, int32_t& NewWidth, int32_t& NewHeight, bool& Resize)>;
using TConstrainedResizeEvent = std::function<void(
    TObject* Sender, int32_t& MinWidth, int32_t& MinHeight, int32_t& MaxWidth, int32_t& MaxHeight)>;
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int32_t X, int32_t Y,
                                          TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int32_t X, int32_t Y)>;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int32_t X, int32_t Y)>;

// --- margins, padding, constraints ------------------------------------------------------------

// Space kept around a control aligned with AlignWithMargins: 3 pixels on each side unless
// set. OnChange after each change (the control realigns).
class TMargins : public TPersistent {
    KT_CLASSE(TMargins, TPersistent)
public:
    explicit TMargins(TControl* AControl);

    void Assign(TPersistent* Source) override;
    int32_t Left() const { return FLeft; }
    int32_t Top() const { return FTop; }
    int32_t Right() const { return FRight; }
    int32_t Bottom() const { return FBottom; }
    void SetLeft(int32_t AValue);
    void SetTop(int32_t AValue);
    void SetRight(int32_t AValue);
    void SetBottom(int32_t AValue);
    // All four at once, one OnChange.
    void SetBounds(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom);
    // ARect shrunk (or, with AInflate, grown) by the four values.
    TRect AppliquerA(const TRect& ARect, bool AGrandir = false) const;
    // The control's size, its margins added when it is aligned with them.
    int32_t ExplicitWidth() const;
    int32_t ExplicitHeight() const;
    TControl* Control() const { return FControl; }

    TNotifyEvent OnChange;

protected:
    TMargins(TControl* AControl, int32_t AValeurParDefaut);
    void Change();

private:
    TControl* FControl;
    int32_t FLeft, FTop, FRight, FBottom;
};

// A windowed control's inner space for its aligned children: 0 on each side unless set.
class TPadding : public TMargins {
    KT_CLASSE(TPadding, TMargins)
public:
    explicit TPadding(TControl* AControl);
};

// Limits of a control's size; 0 means no limit. OnChange after each change.
class TSizeConstraints : public TPersistent {
    KT_CLASSE(TSizeConstraints, TPersistent)
public:
    explicit TSizeConstraints(TControl* AControl);

    void Assign(TPersistent* Source) override;
    int32_t MaxHeight() const { return FMaxHeight; }
    int32_t MaxWidth() const { return FMaxWidth; }
    int32_t MinHeight() const { return FMinHeight; }
    int32_t MinWidth() const { return FMinWidth; }
    // A maximum below the minimum raises the minimum's side, as the class library does.
    void SetMaxHeight(int32_t AValue);
    void SetMaxWidth(int32_t AValue);
    void SetMinHeight(int32_t AValue);
    void SetMinWidth(int32_t AValue);
    TControl* Control() const { return FControl; }

    TNotifyEvent OnChange;

private:
    void Change();

    TControl* FControl;
    int32_t FMaxHeight = 0, FMaxWidth = 0, FMinHeight = 0, FMinWidth = 0;
};

// --- TControl -----------------------------------------------------------------------------------

class TControl : public TComposantMessages {
    KT_CLASSE(TControl, TComposantMessages)
    KT_TABLE_MESSAGES(TControl)
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    // --- parent and place ---
    TWinControl* Parent() const { return FParent; }
    // Leaves the former parent's list, joins the new one's at the end (CM_CONTROLLISTCHANGE
    // to the parent, CM_PARENTCOLORCHANGED/CM_PARENTFONTCHANGED/... to the control), then
    // the parent realigns.
    virtual void SetParent(TWinControl* AParent);

    int32_t Left() const { return FLeft; }
    int32_t Top() const { return FTop; }
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    void SetLeft(int32_t AValue);
    void SetTop(int32_t AValue);
    void SetWidth(int32_t AValue);
    void SetHeight(int32_t AValue);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& ARect);
    // The one place the rectangle changes: CanResize and the constraints first, then the
    // new rectangle, WM_SIZE/WM_MOVE, the peer's geometry, Resize, the parent's realignment.
    virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);

    // The rectangle children are placed in, at (0, 0): the size less the non-client inset.
    virtual TRect ClientRect();
    int32_t ClientWidth() { return ClientRect().Width(); }
    int32_t ClientHeight() { return ClientRect().Height(); }
    void SetClientWidth(int32_t AValue);
    void SetClientHeight(int32_t AValue);
    // The screen position of the client's top left.
    virtual TPoint ClientOrigin();
    TPoint ClientToScreen(const TPoint& APoint);
    TPoint ScreenToClient(const TPoint& APoint);
    TPoint ClientToParent(const TPoint& APoint, TWinControl* AParent = nullptr);
    TPoint ParentToClient(const TPoint& APoint, TWinControl* AParent = nullptr);

    // --- alignment ---
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign AValue);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors AValue);
    bool AlignWithMargins() const { return FAlignWithMargins; }
    void SetAlignWithMargins(bool AValue);
    TMargins* Margins() const { return FMargins.get(); }
    TSizeConstraints* Constraints() const { return FConstraints.get(); }
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool AValue);
    // Asks the parent to realign this control (nothing without a parent or while loading).
    virtual void RequestAlign();
    // AutoSize: CanAutoSize gives the size, SetBounds applies it.
    virtual void AdjustSize();
    // The anchor rules' memory of the distances to the parent's edges, taken when the
    // bounds are set by the program (read and kept by the alignment unit).
    TPoint OrigineAncres() const { return FOrigineAncres; }
    TSize TailleParentAncres() const { return FTailleParentAncres; }
    void MemoriserAncres();
    void DefinirMemoireAncres(TPoint AOrigine, TSize ATailleParent);
    bool AncresMemorisees() const { return FAncresMemorisees; }
    // Set by the alignment unit while it moves a control by its anchors: the anchor memory
    // stays as it was.
    bool DeplacementParAncres = false;
    // The bounds last set by the program, not by an alignment (csAligning in ControlState
    // while the alignment unit places the control); a control back to alNone returns there.
    int32_t ExplicitLeft() const { return FExplicitLeft; }
    int32_t ExplicitTop() const { return FExplicitTop; }
    int32_t ExplicitWidth() const { return FExplicitWidth; }
    int32_t ExplicitHeight() const { return FExplicitHeight; }

    // Scales the bounds, margins, constraints and font by AM/AD (children too for windowed
    // controls); 96 -> 144 is ChangeScale(144, 96).
    virtual void ChangeScale(int32_t AM, int32_t AD);
    void ScaleBy(int32_t AM, int32_t AD) { ChangeScale(AM, AD); }
    int32_t CurrentPPI() const { return FCurrentPPI; }
    void SetCurrentPPI(int32_t AValue) { FCurrentPPI = AValue; }

    // --- appearance ---
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue);
    // Visible, the parents asked to show it; a control without a parent shows its window.
    void Show();
    void Hide() { SetVisible(false); }
    // Visible here and on every parent up to a shown top-level window.
    virtual bool Showing();
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool AValue);
    TColor Color() const { return FColor; }
    void SetColor(TColor AValue);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool AValue);
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* AValue);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool AValue);
    const String& Caption() const { return FText; }
    void SetCaption(const String& AValue) { SetText(AValue); }
    const String& Text() const { return FText; }
    virtual void SetText(const String& AValue);
    const String& Hint() const { return FHint; }
    void SetHint(const String& AValue) { FHint = AValue; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool AValue);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool AValue);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor AValue);
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* AValue);

    TControlStyle ControlStyle;
    TControlState ControlState;
    // Kept for the Parts that set them; our painting does not depend on a style.
    TStyleElements StyleElements{seFont, seClient, seBorder};

    // --- painting ---
    virtual void Invalidate();
    // Paints now what is invalid.
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront();
    void SendToBack();
    // Moves the control to the top (true) or bottom of its parent's z-order.
    virtual void SetZOrder(bool ATopMost);

    // --- mouse ---
    // While captured, the mouse messages come to this control wherever the pointer is.
    bool MouseCapture() const;
    void SetMouseCapture(bool AValue);
    bool MouseInClient() const { return FMouseInClient; }

    // --- drag (the drag manager's unit carries it out) ---
    TDragMode DragMode = dmManual;
    TDragKind DragKind = dkDrag;
    TCursor DragCursor = crDrag;
    // Starts a drag now, or once the pointer moved AThreshold pixels (-1: the system's).
    void BeginDrag(bool AImmediate, int32_t AThreshold = -1);
    void EndDrag(bool ADrop);
    bool Dragging() const;
    // The target side: Accept starts true when OnDragOver is set, false otherwise.
    virtual void DragOver(TObject* ASource, int32_t AX, int32_t AY, TDragState AState,
                          bool& AAccept);
    virtual void DragDrop(TObject* ASource, int32_t AX, int32_t AY);
    virtual void DoStartDrag(TDragObject*& ADragObject);
    virtual void DoEndDrag(TObject* ATarget, int32_t AX, int32_t AY);

    // --- events ---
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelEvent OnMouseWheel;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;
    TCanResizeEvent OnCanResize;
    TConstrainedResizeEvent OnConstrainedResize;
    TContextPopupEvent OnContextPopup;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TStartDragEvent OnStartDrag;
    TEndDragEvent OnEndDrag;

    // The top-level windowed control holding this one (itself when it has no parent and is
    // windowed); null when none.
    TWinControl* ParentWindowControl();
    bool IsRightToLeft() const { return false; }

protected:
    friend class TWinControl;

    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY);
    virtual void MouseMove(TShiftState AShift, int32_t AX, int32_t AY);
    virtual void MouseUp(TMouseButton AButton, TShiftState AShift, int32_t AX, int32_t AY);
    // OnMouseWheel first; true when handled (then the parent does not see it).
    virtual bool DoMouseWheel(TShiftState AShift, int32_t AWheelDelta, TPoint AMousePos);
    virtual void Resize();
    // OnCanResize; false keeps the former size.
    virtual bool CanResize(int32_t& ANewWidth, int32_t& ANewHeight);
    // The size AutoSize asks for; false keeps the size.
    virtual bool CanAutoSize(int32_t& ANewWidth, int32_t& ANewHeight);
    virtual void ConstrainedResize(int32_t& AMinWidth, int32_t& AMinHeight, int32_t& AMaxWidth,
                                   int32_t& AMaxHeight);
    // Applies the constraints (and OnConstrainedResize) to a size.
    void DoConstrainSize(int32_t& AWidth, int32_t& AHeight);
    virtual void DoContextPopup(TPoint AMousePos, bool& AHandled);
    // Forgets the popup menu when it is freed.
    void Notification(TComponent* AComponent, TOperation AOperation) override;
    void SendCancelMode(TControl* ASender);
    virtual void VisibleChanging() {}
    // The rectangle change itself, after the checks, before the notifications.
    virtual void BoundsChanged() {}
    void Loaded() override;

    // Message handlers (the Parts override them by message number).
    void WMMouseMove(TMessage& AMessage);
    void WMLButtonDown(TMessage& AMessage);
    void WMLButtonUp(TMessage& AMessage);
    void WMLButtonDblClk(TMessage& AMessage);
    void WMRButtonDown(TMessage& AMessage);
    void WMRButtonUp(TMessage& AMessage);
    void WMMButtonDown(TMessage& AMessage);
    void WMMButtonUp(TMessage& AMessage);
    void WMMouseWheel(TMessage& AMessage);
    void WMContextMenu(TMessage& AMessage);
    void CMParentColorChanged(TMessage& AMessage);
    void CMParentFontChanged(TMessage& AMessage);
    void CMParentShowHintChanged(TMessage& AMessage);
    void CMMouseEnter(TMessage& AMessage);
    void CMMouseLeave(TMessage& AMessage);
    void CMHitTest(TMessage& AMessage);

    void WndProc(TMessage& AMessage) override;

    TWinControl* FParent = nullptr;
    int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = alNone;
    TAnchors FAnchors = AnchorsParDefaut;
    bool FAlignWithMargins = false;
    bool FAutoSize = false;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = false;
    bool FParentFont = true;
    bool FShowHint = false;
    bool FParentShowHint = true;
    bool FMouseInClient = false;
    TCursor FCursor = crDefault;
    String FText;
    String FHint;
    TPopupMenu* FPopupMenu = nullptr;
    int32_t FCurrentPPI = 96;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TMargins> FMargins;
    std::unique_ptr<TSizeConstraints> FConstraints;

private:
    void FontChanged(TObject* Sender);
    void ChangementAlignement(TObject* Sender);
    void TraiterBouton(TMessage& AMessage, TMouseButton AButton, bool ABas, bool ADouble);

    TPoint FOrigineAncres;
    TSize FTailleParentAncres;
    bool FAncresMemorisees = false;
    int32_t FExplicitLeft = 0, FExplicitTop = 0, FExplicitWidth = 0, FExplicitHeight = 0;
    bool FDestructionAnnoncee = false;
};

// --- TWinControl --------------------------------------------------------------------------------

class TWinControl : public TControl {
    KT_CLASSE(TWinControl, TControl)
    KT_TABLE_MESSAGES(TWinControl)
public:
    explicit TWinControl(TComponent* AOwner);
    // Frees the children it still holds (the Qt parent chain never does), then its peer.
    ~TWinControl() override;

    // --- children ---
    int32_t ControlCount() const {
        return static_cast<int32_t>(FControls.size() + FWinControls.size());
    }
    // The windowless children first, then the windowed ones, each in z-order (bottom
    // first), as the class library lists them; EListError outside.
    TControl* Controls(int32_t AIndex) const;
    int32_t ControlIndex(const TControl* AControl) const;
    bool ContainsControl(const TControl* AControl) const;
    // The visible (or, with AAllowDisabled, also disabled) child under a client point,
    // topmost first; windowless children when AAllowWinControls is false.
    TControl* ControlAtPos(const TPoint& APos, bool AAllowDisabled, bool AAllowWinControls = false);
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);

    // --- alignment ---
    TPadding* Padding() const { return FPadding.get(); }
    int32_t BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int32_t AValue);
    // Realignments are held while disabled and done once at the last EnableAlign.
    void DisableAlign();
    void EnableAlign();
    bool AlignDisabled() const { return FAlignLevel > 0; }
    void Realign();
    // Places the aligned and anchored children inside ARect (the client rectangle made
    // smaller by AdjustClientRect); AControl is the child that asked, or null. The
    // environment's alignment does the work.
    virtual void AlignControls(TControl* AControl, TRect& ARect);
    // The client rectangle children are aligned in: less BorderWidth and the padding.
    virtual void AdjustClientRect(TRect& ARect);
    // The non-client inset: the border drawn around the client area; the peer's client is
    // that much smaller than the bounds.
    TRect BordureNonCliente() const { return FBordureNonCliente; }
    void SetBordureNonCliente(const TRect& AInset);
    // The client area inside the bounds: the non-client inset and BorderWidth (the class
    // library's BorderWidth is non-client).
    TRect Encart() const;
    TRect ClientRect() override;
    TPoint ClientOrigin() override;
    // The order in which children of one alignment were placed, kept between passes.
    std::vector<TControl*>& OrdreAlignement() { return FOrdreAlignement; }
    void ChangeScale(int32_t AM, int32_t AD) override;
    bool CanAutoSize(int32_t& ANewWidth, int32_t& ANewHeight) override;

    // --- peer ---
    // The parameters the peer is made with: WS_CHILD with a parent, WS_POPUP without;
    // derived classes change them (inherited first).
    virtual void CreateParams(TCreateParams& AParams);
    const TCreateParams& ParametresCreation() const { return FParametres; }
    // Called once the peer is made (the class library's CreateWnd: inherited first).
    virtual void CreateWnd() {}
    // The Qt peer, made on first use; the peer's parent follows Parent. Our code alone sets
    // its geometry.
    QWidget* Widget();
    bool WidgetAllocated() const { return FWidget != nullptr; }
    // The control of a peer made by this unit; null for any other widget.
    static TWinControl* ControleDeWidget(const QWidget* AWidget);
    // Top-level controls (no parent) show their peer as a window when visible.
    bool Showing() override;
    void SetParent(TWinControl* AParent) override;
    void SetEnabled(bool AValue) override;
    // The peer of a control without a parent is placed in that native window.
    void SetParentWindow(QWidget* AParent);

    // --- painting ---
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    void SetZOrder(bool ATopMost) override;
    TBrush* Brush() const { return FBrush.get(); }
    bool DoubleBuffered = false;
    bool ParentDoubleBuffered = true;
    bool ParentBackground() const { return ControlStyle.Contient(csParentBackground); }
    void SetParentBackground(bool AValue);

    // --- focus and keys (the focus unit carries out the dispatch) ---
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool AValue);
    // The place in the parent's tab order list (-1 without a parent); setting it moves the
    // others, the value kept within the list. While loading, the order is applied at Loaded.
    int32_t TabOrder() const;
    void SetTabOrder(int32_t AValue);
    // Fills AList with the windowed children in tab order, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& AList);
    std::vector<TWinControl*>& ListeTabulation() { return FTabList; }
    // Visible and enabled here and on every parent.
    virtual bool CanFocus();
    virtual void SetFocus();
    virtual bool Focused();
    // The next (or previous) control of the tab order after ACurControl, among this
    // control's descendants.
    TWinControl* FindNextControl(TWinControl* ACurControl, bool AGoForward, bool ACheckTabStop,
                                 bool ACheckParent);
    void SelectNext(TWinControl* ACurControl, bool AGoForward, bool ACheckTabStop);
    virtual void DoEnter();
    virtual void DoExit();
    virtual void KeyDown(uint16_t& AKey, TShiftState AShift);
    virtual void KeyPress(Char& AKey);
    virtual void KeyUp(uint16_t& AKey, TShiftState AShift);
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    // Dispatch of a message from the peer's native events; public for the units that feed
    // Qt events in (focus, hints, drag).
    LRESULT EnvoyerMessagePeer(uint32_t AMessage, WPARAM AWParam, LPARAM ALParam);
    // WM_KEYDOWN/WM_SYSKEYDOWN, WM_CHAR/WM_SYSCHAR, WM_KEYUP/WM_SYSKEYUP: the preview (the
    // form's KeyPreview) first, then KeyDown/KeyPress/KeyUp; true when the key was
    // taken (the preview took it or the handler set it to 0).
    virtual bool DoKeyDown(TMessage& AMessage);
    virtual bool DoKeyPress(TMessage& AMessage);
    virtual bool DoKeyUp(TMessage& AMessage);

protected:
    friend class TControl;
    friend class plateforme::TPairQt;

    // Makes the peer: a plain widget; derived controls make their own Qt widget and adopt
    // it with AdopterWidget.
    virtual void CreerWidget();
    void AdopterWidget(QWidget* AWidget);
    // A widget inside the adopted one that Qt delivers events to (a scroll area's viewport,
    // an editable combo box's line edit): its mouse, wheel, context-menu, key and focus
    // events become this control's messages too (points in the client area), once each;
    // a key our dispatch takes is withheld from it. Calling it again for it does nothing.
    void AdopterWidgetInterieur(QWidget* AInterieur);
    // The peer's geometry from the bounds (the client inset applied by the peer).
    void PlacerWidget();
    void ShowControl(TControl* AControl);
    // WM_PAINT: PaintWindow on the canvas, then the windowless children.
    virtual void PaintWindow(TCanvas& ACanvas);
    void PaintControls(TCanvas& ACanvas, TControl* AFirst);
    // The background: the brush colour, the parent's own when ParentBackground.
    virtual void EraseBackground(TCanvas& ACanvas);
    void BoundsChanged() override;
    void Loaded() override;

    void WMPaint(TMessage& AMessage);
    void WMEraseBkgnd(TMessage& AMessage);
    void WMSize(TMessage& AMessage);
    void WMSetFocus(TMessage& AMessage);
    void WMKillFocus(TMessage& AMessage);
    void WMKeyDown(TMessage& AMessage);
    void WMKeyUp(TMessage& AMessage);
    void WMChar(TMessage& AMessage);
    void WMNCHitTest(TMessage& AMessage);
    // The cursor request each mouse move makes (wParam: the control under the pointer, this
    // one or a windowless child; lParam: HTCLIENT low, the mouse message high): shows that
    // control's Cursor. A handler that shows its own (MontrerCurseur) answers 1 first.
    void WMSetCursor(TMessage& AMessage);
    void MontrerCurseur(TCursor ACurseur);
    void WMNCPaint(TMessage& AMessage);
    void CNKeyDown(TMessage& AMessage);
    void CNChar(TMessage& AMessage);
    void CMBorderChanged(TMessage& AMessage);
    void CMShowHintChanged(TMessage& AMessage);
    void CreateHandle() override;
    void DestroyHandle() override;
    // Showing recomputed here and below: the peer shown or hidden, CM_SHOWINGCHANGED.
    void UpdateShowing();
    // The child peers' places after the inset changed.
    void PlacerWidgetsEnfants();
    // The system clips a child window to its parent's client area; Qt only to the whole
    // parent: a peer reaching out of the client area is masked to its part inside it (no
    // mask when it lies wholly inside or the parent has no inset).
    void DecouperWidget();
    // The children cut again once the client area changed (sized, inset changed).
    void DecouperWidgetsEnfants();
    // The client area in the peer's terms (its size less the inset).
    TRect ZoneEnfants() const;
    void CMEnter(TMessage& AMessage);
    void CMExit(TMessage& AMessage);
    void CMColorChanged(TMessage& AMessage);
    void CMFontChanged(TMessage& AMessage);
    void CMShowingChanged(TMessage& AMessage);
    // WM_CLOSE that no class handles: a top-level window is hidden.
    void WMCloseFenetre(TMessage& AMessage);
    void CMEnabledChanged(TMessage& AMessage);
    void CMVisibleChanged(TMessage& AMessage);

    void WndProc(TMessage& AMessage) override;

    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FWinControls;
    std::vector<TWinControl*> FTabList;
    std::vector<TControl*> FOrdreAlignement;
    std::unique_ptr<TPadding> FPadding;
    std::unique_ptr<TBrush> FBrush;
    int32_t FBorderWidth = 0;
    int32_t FAlignLevel = 0;
    TRect FBordureNonCliente;
    bool FTabStop = false;
    QWidget* FWidget = nullptr;
    QWidget* FParentWindow = nullptr;
    TCreateParams FParametres;
    bool FShowing = false;
    bool FPlacementEnCours = false;
    // The mask on the peer, in its own terms (empty: none); the client area the children
    // were last cut to.
    TRect FDecoupe;
    TRect FZoneDecoupe;
    int32_t FTabOrderLu = -1;
    TControl* FControleSouris = nullptr;

private:
    void ChangementPadding(TObject* Sender);
    void AlignerSiPossible(TControl* AControl);
};

// --- TGraphicControl, TCustomControl --------------------------------------------------------

// A windowless control drawn by its parent's paint, in its own rectangle, on Canvas.
class TGraphicControl : public TControl {
    KT_CLASSE(TGraphicControl, TControl)
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    // During Paint, the parent's canvas moved to this rectangle; otherwise a canvas for
    // measuring text with the control's font (nothing it draws is shown).
    TCanvas* Canvas();

protected:
    friend class TWinControl;
    virtual void Paint() {}
    void WMPaint(TMessage& AMessage);
    TCanvas* FCanvas = nullptr;
    std::unique_ptr<TCanvas> FCanevasMesure;

private:
    KT_TABLE_MESSAGES(TGraphicControl)
};

// Holds the paint event's canvas where a control's Paint finds it, for the guard's life:
// the place is null again afterwards, also when the painting throws.
class TCanevasPeinture {
public:
    TCanevasPeinture(TCanvas*& APlace, TCanvas& ACanvas) : FPlace(APlace) { APlace = &ACanvas; }
    ~TCanevasPeinture() { FPlace = nullptr; }
    TCanevasPeinture(const TCanevasPeinture&) = delete;
    TCanevasPeinture& operator=(const TCanevasPeinture&) = delete;

private:
    TCanvas*& FPlace;
};

// A windowed control with a canvas for Paint.
class TCustomControl : public TWinControl {
    KT_CLASSE(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    // During Paint, the paint event's canvas; otherwise a canvas for measuring text.
    TCanvas* Canvas();

protected:
    virtual void Paint() {}
    void PaintWindow(TCanvas& ACanvas) override;
    TCanvas* FCanvas = nullptr;
    std::unique_ptr<TCanvas> FCanevasMesure;
};

// The control under the mouse capture; null when none.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* AControl);
// The windowed control that has the keyboard focus; null when none.
TWinControl* FindControl(HWND AHandle);
// The form (top-level windowed control) holding AControl.
TWinControl* GetParentForm(TControl* AControl);

// Mouse messages' key state to the shift state (with the keyboard's modifiers).
TShiftState KeysToShiftState(WPARAM AKeys);
TShiftState KeyDataToShiftState(LPARAM AKeyData);

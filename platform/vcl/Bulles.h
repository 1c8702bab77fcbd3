#pragma once
// Hints: the hint window, the information that the control (CM_HINTSHOW) and the
// application's handler (OnShowHint) may change before a hint shows, and the application's
// hint handling: the pause before a hint shows (the short one while a hint is up), the hide
// pause, the reshow time-out, the cursor rectangle a hint holds for, and the cancelling by a
// click, a key or the mouse leaving. Timers read the class library's clock.

#include "platform/vcl/Controles.h"

#include <memory>

class THintWindow;

// The class of the hint window to make: a class reference with its maker.
struct THintWindowClass {
    TClass Classe = nullptr;
    THintWindow* (*Fabrique)(TComponent* AOwner) = nullptr;
    friend bool operator==(const THintWindowClass& A, const THintWindowClass& B) {
        return A.Classe == B.Classe;
    }
};

template <class C>
THintWindowClass ClasseFenetreBulle() {
    return {C::ClassInfo(), [](TComponent* AOwner) -> THintWindow* { return Creer<C>(AOwner); }};
}

// What a hint is about to show; CM_HINTSHOW carries its address in LParam (a non-zero
// Result forbids the hint). Positions in screen pixels, except CursorPos and CursorRect, in
// the hint control's client coordinates.
struct THintInfo {
    TControl* HintControl = nullptr;
    THintWindowClass HintWindowClass;
    TPoint HintPos;
    int32_t HintMaxWidth = 0;
    TColor HintColor = clInfoBk;
    // While the mouse stays inside, the hint stays (leaving it shows the hint anew).
    TRect CursorRect;
    TPoint CursorPos;
    // Above 0: the hint is asked for again after that many milliseconds.
    int32_t ReshowTimeout = 0;
    int32_t HideTimeout = 0;
    String HintStr;
    void* HintData = nullptr;
};

// The window the application makes for a hint: a top-level tool window that never takes
// the focus, placed by ActivateHint and painted with the screen's hint font.
class THintWindow : public TCustomControl {
    KT_CLASSE(THintWindow, TCustomControl)
public:
    explicit THintWindow(TComponent* AOwner);
    ~THintWindow() override;

    // The hint text in the rectangle (screen pixels), kept inside the monitor of its top
    // left corner, shown without taking the focus.
    virtual void ActivateHint(const TRect& ARect, const String& AHint);
    virtual void ActivateHintData(const TRect& ARect, const String& AHint, void* AData);
    // The window's size for the text (origin 0, 0): the text laid out at most AMaxWidth wide
    // with word breaks, plus the margins.
    virtual TRect CalcHintRect(int32_t AMaxWidth, const String& AHint, void* AData);
    // Asked when the mouse leaves the hint control while the hint shows: true hides it.
    virtual bool ShouldHideHint();
    // Hides the window.
    void ReleaseHandle();
    // The hint shows now.
    bool Active() const { return FActive; }

    // A popup with a border, a tool window.
    void CreateParams(TCreateParams& AParams) override;

protected:
    // The peer made by the controls becomes a tool window that takes no focus.
    void CreateWnd() override;
    void Paint() override;
    // The one-pixel frame when the window's style has WS_BORDER; nothing otherwise.
    virtual void NCPaint(TCanvas& ACanvas);

private:
    bool FActive = false;
    std::unique_ptr<class TBitmap> FMesure;
};

// The hint window class the application makes (THintWindow unless changed).
extern THintWindowClass HintWindowClass;

// The hint's short part (before the first '|') and its long part (after it; the whole
// text without one).
String GetShortHint(const String& AHint);
String GetLongHint(const String& AHint);
// The control's hint, or its nearest parent's when its own is empty.
String GetHint(TControl* AControl);
// The control, or its nearest parent, whose ShowHint holds; null when none.
TControl* GetHintControl(TControl* AControl);

namespace plateforme {

// The hints' service, for the environment that owns it.
std::unique_ptr<IBullesControles> CreerServiceBulles();

// The hint handling, as the controls drive it: the mouse at a screen
// point over a control (its windowless child under the point counts), the mouse leaving a
// control.
void SourisSurControleBulle(TControl* AControle, const TPoint& APointEcran);
void SourisQuitteControleBulle(TControl* AControle);
// Shows now the hint of the control under the last mouse point, as the pause would.
void ActiverBulle();
// Hides the hint, forgets its control and stops the timers.
void AnnulerBulle();
// The hint window shown (or last shown), and its control; null when none.
THintWindow* FenetreBulle();
TControl* ControleBulle();

} // namespace plateforme

#pragma once
// Focus and key dispatch of our own, over the controls: one focused control, CM_EXIT and
// CM_ENTER sent in order along the chains of parents that the focus leaves and enters, the
// form's key preview, the dialog keys (Tab order, arrows, default and cancel buttons) and
// characters (accelerators), focus by click, the mouse capture and the non-client hit test.
// The controls reach the focus and the capture through their environment; Qt's focus
// follows ours.

#include "platform/vcl/Controles.h"

#include <cstdint>
#include <functional>
#include <memory>

// The class library's accelerator test: AKey is the letter marked by the caption's first
// single "&" ("&&" is a plain "&"), without regard to case.
bool IsAccel(uint16_t AKey, const String& ACaption);

// The focused control's handle; null when no control of ours has the focus.
HWND GetFocus();
// The control of the handle takes the mouse capture; the previous holder's handle.
HWND SetCapture(HWND AFenetre);
HWND GetCapture();
bool ReleaseCapture();
// The state of a key as the last keyboard or mouse event left it: the high bit set while
// it is down (VK_SHIFT, VK_CONTROL, VK_MENU; the mouse buttons 1, 2 and 4).
int16_t GetKeyState(int32_t AVirtKey);

// WM_NCCALCSIZE's parameters (WParam 1): the handlers make rgrc[0], the proposed window
// rectangle in the parent's client coordinates, the client rectangle.
struct NCCALCSIZE_PARAMS {
    TRect rgrc[3];
    void* lppos = nullptr;
};

namespace Focus {

// The focused control; null when none.
TWinControl* ControleFocalise();
// The control of the form (a top-level windowed control) that holds, or last held, the
// focus inside it: the form's active control. Null when none.
TWinControl* ControleActif(TWinControl* AFiche);

// Told after each change of the focused control, once the enter notifications are done:
// the control's form and the control; (null, null) when the focused control went. The
// forms and screen units keep their active control and form from it. Main thread.
using TChangementFocus = std::function<void(TWinControl* AFiche, TWinControl* AControle)>;
void AbonnerChangementFocus(TChangementFocus AAbonne);

// The forms unit answers whether a form sees the keys before its controls (KeyPreview).
using TApercuClavier = bool (*)(TWinControl* AFiche);
void DefinirApercuClavier(TApercuClavier AApercu);

// A form's standard handling of a dialog key (CM_DIALOGKEY, the key in WParam): Tab and
// Shift+Tab move along the tab order, the arrows among the active control's siblings; any
// other key is offered to every control of the form (default and cancel buttons answer
// Enter and Escape) until one answers Result != 0. True when taken (Result is then 1).
bool TraiterToucheDialogue(TWinControl* AFiche, TMessage& AMessage);
// Offers the character (CM_DIALOGCHAR, the character in WParam) to every control of the
// form until one answers Result != 0 (a button or a label whose accelerator it is).
bool TraiterCaractereDialogue(TWinControl* AFiche, TMessage& AMessage);

// The frame changed (the system's SetWindowPos with SWP_FRAMECHANGED): WM_NCCALCSIZE asks
// the control for its client rectangle, which becomes its non-client inset.
void RecalculerCadre(TWinControl* AControle);
} // namespace Focus

namespace plateforme {

// The focus and the mouse capture, each held once, for the environment that owns them.
class TFocusEtCapture {
public:
    TFocusEtCapture();
    ~TFocusEtCapture();
    TFocusEtCapture(const TFocusEtCapture&) = delete;
    TFocusEtCapture& operator=(const TFocusEtCapture&) = delete;

    IFocusControles& Focus();
    ICaptureSouris& Capture();
    void ControleDetruit(TControl* AControle);
    // Watches the Qt application's input events (modifiers, focus by click). Idempotent.
    void ApplicationQtCreee();

private:
    class TEtat;
    std::unique_ptr<TEtat> FEtat;
};

} // namespace plateforme

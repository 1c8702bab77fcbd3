#pragma once
// The class library's screen: the forms of the process, the active form and control, the
// screen's cursor and its cursor table, and the monitors with their work areas and pixels
// per inch, read from the Qt application's screens (EcransVirtuels on the offscreen
// platform). Forms register themselves; the focus code tells which control is active.

#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Composants.h"
#include "platform/vcl/Messages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCustomForm;
class TForm;
class TWinControl;
class TFont;

// A cursor number (Curseurs.h has the stock ones) and a cursor handle, as the cursor unit
// declares them.
using TCursor = int16_t;
struct HICON__;
using HCURSOR = HICON__*;
struct HMONITOR__;
using HMONITOR = HMONITOR__*;

enum TMonitorDefaultTo : uint8_t { mdNearest, mdNull, mdPrimary };

class TMonitor : public TObject {
    KT_CLASSE(TMonitor, TObject)
public:
    // Given anew each time the screen reads its monitors again; null for a monitor the
    // platform no longer has.
    HMONITOR Handle() const { return FHandle; }
    // The index in Screen->Monitors(), the primary first.
    int32_t MonitorNum() const { return FMonitorNum; }
    bool Primary() const { return FMonitorNum == 0; }
    TRect BoundsRect() const { return FBoundsRect; }
    TRect WorkareaRect() const { return FWorkareaRect; }
    int32_t Left() const { return FBoundsRect.Left; }
    int32_t Top() const { return FBoundsRect.Top; }
    int32_t Width() const { return FBoundsRect.Width(); }
    int32_t Height() const { return FBoundsRect.Height(); }
    int32_t PixelsPerInch() const { return FPixelsPerInch; }

private:
    friend class TScreen;
    TMonitor() = default;

    HMONITOR FHandle = nullptr;
    int32_t FMonitorNum = 0;
    TRect FBoundsRect;
    TRect FWorkareaRect;
    int32_t FPixelsPerInch = 96;
};

class TScreen : public TComponent {
    KT_CLASSE(TScreen, TComponent)
public:
    // The first one made becomes the global Screen (the application makes it).
    explicit TScreen(TComponent* AOwner);
    ~TScreen() override;

    // The forms in creation order: every TCustomForm, and those that are TForm.
    int32_t CustomFormCount() const { return int32_t(FCustomForms.size()); }
    TCustomForm* CustomForms(int32_t AIndex) const;
    int32_t FormCount() const;
    TForm* Forms(int32_t AIndex) const;

    // The form that holds the focused control, and that control; null when none.
    TCustomForm* ActiveCustomForm() const { return FActiveCustomForm; }
    TForm* ActiveForm() const;
    TWinControl* ActiveControl() const { return FActiveControl; }
    std::function<void(TObject* Sender)> OnActiveFormChange;
    std::function<void(TObject* Sender)> OnActiveControlChange;

    // The screen's cursor: crDefault lets each control show its own; any other number is
    // shown over the whole application until crDefault comes back.
    TCursor Cursor() const;
    void SetCursor(TCursor AValue);
    // The cursor table (the cursor unit's): a number it does not hold gives crDefault's.
    HCURSOR Cursors(TCursor AIndex) const;
    // Frees the loaded cursor the number had; a null handle removes the number.
    void SetCursors(TCursor AIndex, HCURSOR AValue);

    // The monitors, the primary first; read again when the platform's screens change.
    int32_t MonitorCount() const;
    TMonitor* Monitors(int32_t AIndex) const;
    TMonitor* PrimaryMonitor() const;
    // The monitor that holds the point; outside them all, by ADefault (nearest, none or
    // the primary).
    TMonitor* MonitorFromPoint(const TPoint& APoint, TMonitorDefaultTo ADefault = mdNearest) const;
    // The monitor that shares the largest area with the rectangle; by ADefault when none.
    TMonitor* MonitorFromRect(const TRect& ARect, TMonitorDefaultTo ADefault = mdNearest) const;
    // The monitor of the windowed control's rectangle on the screen; by ADefault (the
    // primary for mdNearest) for a handle that is not a control's.
    TMonitor* MonitorFromWindow(HWND AHandle, TMonitorDefaultTo ADefault = mdNearest) const;
    // The monitor of a live handle of this screen's; null for any other value, a handle
    // given before the monitors were read again among them.
    TMonitor* FindMonitor(HMONITOR AHandle) const;

    // The primary monitor's size, its work area and pixels per inch (the system's DPI).
    int32_t Width() const;
    int32_t Height() const;
    TRect WorkAreaRect() const;
    int32_t PixelsPerInch() const;
    // The rectangle that holds every monitor.
    TRect DesktopRect() const;

    TFont* MenuFont() const { return FMenuFont.get(); }
    TFont* HintFont() const { return FHintFont.get(); }
    TFont* IconFont() const { return FIconFont.get(); }

    // Called by TCustomForm's constructor and destructor (the form is the only one to).
    void AddForm(TCustomForm* AForm);
    void RemoveForm(TCustomForm* AForm);
    // Called by the focus code when the focused control changes (null: none); AForm is the
    // control's form. Fires the change events for what changed.
    void DefinirFocus(TCustomForm* AForm, TWinControl* AControl);

private:
    void LireMoniteurs() const;
    void LibererHandlesMoniteurs() const;
    // What a lookup that found no monitor gives: APlusProche, the primary or none.
    TMonitor* MoniteurParDefaut(TMonitorDefaultTo ADefault, TMonitor* APlusProche) const;

    std::vector<TCustomForm*> FCustomForms;
    TCustomForm* FActiveCustomForm = nullptr;
    TWinControl* FActiveControl = nullptr;
    mutable std::vector<std::unique_ptr<TMonitor>> FMonitors;
    mutable int32_t FNombreMoniteurs = 0;
    std::unique_ptr<TFont> FMenuFont;
    std::unique_ptr<TFont> FHintFont;
    std::unique_ptr<TFont> FIconFont;
};

// Null until a screen exists (the application makes it with itself).
extern TScreen* Screen;

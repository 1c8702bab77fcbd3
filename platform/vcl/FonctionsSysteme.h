#pragma once
// The few system calls the Parts name, over Qt and the desktop: system metrics for a DPI,
// the cursor's position, the asynchronous key state and the shell's "open" of an address.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Messages.h"

#include <cstdint>

// --- system metrics (the system's numbers) ------------------------------------------------
constexpr int32_t SM_CXSCREEN = 0;
constexpr int32_t SM_CYSCREEN = 1;
constexpr int32_t SM_CXVSCROLL = 2;
constexpr int32_t SM_CYHSCROLL = 3;
constexpr int32_t SM_CYCAPTION = 4;
constexpr int32_t SM_CXBORDER = 5;
constexpr int32_t SM_CYBORDER = 6;
constexpr int32_t SM_CXDLGFRAME = 7;
constexpr int32_t SM_CYDLGFRAME = 8;
constexpr int32_t SM_CYVTHUMB = 9;
constexpr int32_t SM_CXHTHUMB = 10;
constexpr int32_t SM_CXICON = 11;
constexpr int32_t SM_CYICON = 12;
constexpr int32_t SM_CXCURSOR = 13;
constexpr int32_t SM_CYCURSOR = 14;
constexpr int32_t SM_CYMENU = 15;
constexpr int32_t SM_CYVSCROLL = 20;
constexpr int32_t SM_CXHSCROLL = 21;
constexpr int32_t SM_CXFRAME = 32;
constexpr int32_t SM_CYFRAME = 33;
constexpr int32_t SM_CXDOUBLECLK = 36;
constexpr int32_t SM_CYDOUBLECLK = 37;
constexpr int32_t SM_CXEDGE = 45;
constexpr int32_t SM_CYEDGE = 46;
constexpr int32_t SM_CXSMICON = 49;
constexpr int32_t SM_CYSMICON = 50;
constexpr int32_t SM_CXMINIMIZED = 57;
constexpr int32_t SM_CYMINIMIZED = 58;
constexpr int32_t SM_CXDRAG = 68;
constexpr int32_t SM_CYDRAG = 69;
constexpr int32_t SM_CXMENUCHECK = 71;
constexpr int32_t SM_CYMENUCHECK = 72;
constexpr int32_t SM_XVIRTUALSCREEN = 76;
constexpr int32_t SM_YVIRTUALSCREEN = 77;
constexpr int32_t SM_CXVIRTUALSCREEN = 78;
constexpr int32_t SM_CYVIRTUALSCREEN = 79;
constexpr int32_t SM_CMONITORS = 80;

// The metric at the pixels per inch: sizes are those of the system at 96, scaled as the
// system scales them (MulDiv by ADpi / 96); a one-pixel border stays one pixel; screen sizes
// and counts are the screens' own. An unknown number gives 0.
int32_t GetSystemMetricsForDpi(int32_t AIndex, uint32_t ADpi);
// The metric at the system's pixels per inch (the primary screen's, 96 without a screen).
int32_t GetSystemMetrics(int32_t AIndex);

// The pointer's position on the screen; false when it cannot be read (no Qt application).
bool GetCursorPos(TPoint& APoint);
bool SetCursorPos(int32_t AX, int32_t AY);
// The longest interval between the clicks of a double click, in milliseconds (the
// platform's, 500 without a Qt application).
uint32_t GetDoubleClickTime();

// The key's state now: the high bit while it is down, as GetKeyState sees it (our input
// is read from the events, so the two agree).
int16_t GetAsyncKeyState(int32_t AVirtKey);
// The mouse buttons as the key state reads them.
constexpr int32_t VK_LBUTTON = 0x01;
constexpr int32_t VK_RBUTTON = 0x02;

// The system's sound of the kind (MB_OK: the default beep).
constexpr uint32_t MB_OK = 0x0000;
bool MessageBeep(uint32_t AType);

// --- the shell -----------------------------------------------------------------------------
// The shell's answers below 32 are errors.
constexpr intptr_t SE_ERR_FNF = 2;
constexpr intptr_t SE_ERR_ACCESSDENIED = 5;
constexpr intptr_t SE_ERR_NOASSOC = 31;
// The answer of a shell start that was made.
constexpr intptr_t SE_SUCCES = 42;

// Opens through the desktop's opener (platform/system/Processus.h), never through a shell
// and without parameters: an http, https or mailto address, or an existing local file that
// is not a program (opening a document is the caller's job). The verb is "open" or empty.
// Anything else is refused: SE_ERR_ACCESSDENIED for a scheme, a program, parameters or
// another verb; SE_ERR_FNF for a local file that is not there; SE_ERR_NOASSOC when the
// opener could not be started. SE_SUCCES otherwise.
intptr_t ShellExecuteW(HWND AFenetre, const String& AVerbe, const String& AFichier,
                       const String& AParametres, const String& ADossier, int32_t AAffichage);
inline intptr_t ShellExecute(HWND AFenetre, const String& AVerbe, const String& AFichier,
                             const String& AParametres, const String& ADossier,
                             int32_t AAffichage) {
    return ShellExecuteW(AFenetre, AVerbe, AFichier, AParametres, ADossier, AAffichage);
}

namespace plateforme {

// The beeps sounded since the process started, for the tests that check a refusal.
uint32_t NombreDeBips();

// Whether ShellExecuteW would hand the target to the opener (the same rules, no start).
bool CibleShellAutorisee(const String& AFichier);

} // namespace plateforme

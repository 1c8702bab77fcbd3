#pragma once
// The system's thread hooks on the main thread, as an application event filter over Qt's
// input: WH_MOUSE sees each mouse message before the control it is for and may swallow it;
// WH_GETMESSAGE sees each keyboard and mouse message as it is taken. Hooks are called newest
// first; each passes the message on with CallNextHookEx.

#include "platform/rtl/Geometrie.h"
#include "platform/vcl/Messages.h"

#include <cstdint>
#include <functional>

struct HHOOK__;
using HHOOK = HHOOK__*;

constexpr int32_t WH_GETMESSAGE = 3;
constexpr int32_t WH_MOUSE = 7;
constexpr int32_t HC_ACTION = 0;
// WH_GETMESSAGE's wParam: the message was removed from the queue.
constexpr WPARAM PM_REMOVE = 1;

// WH_MOUSE's lParam. hwnd is the handle of the control under the pointer (the nearest of
// ours that holds the widget), null over a widget that is not a control's (a menu, the list
// of a combo box, a system dialog).
struct MOUSEHOOKSTRUCT {
    TPoint pt; // on the screen
    HWND hwnd = nullptr;
    uint32_t wHitTestCode = 0;
    uintptr_t dwExtraInfo = 0;
};

// (code, wParam, lParam): for WH_MOUSE wParam is the mouse message and lParam a
// MOUSEHOOKSTRUCT*; a result other than 0 swallows it. For WH_GETMESSAGE lParam is a TMsg*
// (the point in lParam in the control's client coordinates).
using HOOKPROC = std::function<LRESULT(int32_t ACode, WPARAM AWParam, LPARAM ALParam)>;

// Whether one of the process's windows is the active one: the application is active, as a
// message hook tells the user at work here from a pointer that merely crosses our windows
// while another program is active.
bool ApplicationActive();

// Main thread only, for the main thread (AThreadId 0 or its id) and no module: null for any
// other hook kind or thread (last error ERROR_INVALID_PARAMETER).
HHOOK SetWindowsHookEx(int32_t AIdHook, HOOKPROC AProc, void* AModule, uint64_t AThreadId);
bool UnhookWindowsHookEx(HHOOK AHook);
// The answer of the hooks after AHook in its chain; 0 at the end of the chain.
LRESULT CallNextHookEx(HHOOK AHook, int32_t ACode, WPARAM AWParam, LPARAM ALParam);

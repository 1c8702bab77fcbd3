#pragma once
// Window messages with their Windows numbers, the main thread's message queue and the
// window handle registry. Every window lives on the main thread; any thread may post.

#include "platform/rtl/ErreursSysteme.h"

#include <cstdint>
#include <functional>

using plateforme::ERROR_INVALID_WINDOW_HANDLE;

struct HWND__;
using HWND = HWND__*;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_ENDSESSION = 0x0016;
constexpr uint32_t WM_SETTINGCHANGE = 0x001A;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_USER = 0x0400;
constexpr uint32_t WM_APP = 0x8000;

// A message as the queue holds it.
struct TMsg {
    HWND hwnd = nullptr;
    uint32_t message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    uint32_t time = 0;
};

// A message as a window procedure receives it.
struct TMessage {
    uint32_t Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

// Queues the message for the window; false (last error ERROR_INVALID_WINDOW_HANDLE) when
// the handle is not, or no longer, a window's. From any thread.
bool PostMessage(HWND AFenetre, uint32_t AMessage, WPARAM AWParam, LPARAM ALParam);
// Queues WM_QUIT, with the exit code in wParam.
void PostQuitMessage(int32_t ACodeSortie);
// Main thread: calls the procedure of the message's window; 0 when it has none.
LRESULT DispatchMessage(const TMsg& AMessage);
// Main thread, same-thread send: the window's procedure is called at once.
LRESULT SendMessage(HWND AFenetre, uint32_t AMessage, WPARAM AWParam, LPARAM ALParam);

namespace plateforme {

using TProcedureFenetre = std::function<void(TMessage&)>;

// A new handle whose messages go to the procedure; handles are never 0 and never reused.
HWND RecenserFenetre(TProcedureFenetre AProcedure);
// Once this returns the procedure is not called again; queued messages for it are dropped.
void RetirerFenetre(HWND AFenetre);
bool FenetreValide(HWND AFenetre);

// The oldest queued message, removed; false when the queue is empty.
bool ExtraireMessage(TMsg& AMessage);
bool FileMessagesVide();
// Drops every queued message.
void ViderFileMessages();
// Called after each post, from the posting thread (the loop's wake-up); an empty function
// removes it. Once this returns, the previous one is not running anymore.
void DefinirReveilFileMessages(std::function<void()> AReveil);

// Messages from the other processes of the user (platform/system/MessagesInterProcessus.h):
// the window receives, queued as posted messages, those of that number that another process
// posts to this one or broadcasts. The process listens while some window accepts one; a
// window that goes is forgotten.
bool AccepterMessageInterProcessus(HWND AFenetre, uint32_t AMessage);

} // namespace plateforme

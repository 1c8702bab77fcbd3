#pragma once
// WSAAsyncSelect: the notices of a socket as window messages, handled on the main thread by
// the window's procedure (wParam the socket, lParam the event in its low word and the error,
// 0, in its high word). Only FD_READ; see SelectionnerEvenementsSocket
// (platform/system/Sockets.h) for when a notice comes again.

#include "platform/system/Sockets.h"
#include "platform/vcl/Messages.h"

#include <cstdint>

namespace plateforme {

// 0, or SOCKET_ERROR with the Winsock code. lEvent 0 ends the selection.
int WSAAsyncSelect(SOCKET s, HWND hWnd, uint32_t wMsg, long lEvent);

constexpr LPARAM WSAMAKESELECTREPLY(uint16_t AEvenement, uint16_t AErreur) {
    return static_cast<LPARAM>(static_cast<uint32_t>(AEvenement) | static_cast<uint32_t>(AErreur)
                                                                       << 16);
}
constexpr uint16_t WSAGETSELECTEVENT(LPARAM lParam) {
    return static_cast<uint16_t>(lParam & 0xFFFF);
}
constexpr uint16_t WSAGETSELECTERROR(LPARAM lParam) {
    return static_cast<uint16_t>((lParam >> 16) & 0xFFFF);
}

} // namespace plateforme

#include "platform/vcl/SelectionSockets.h"

#include "platform/rtl/ErreursSysteme.h"

namespace plateforme {

int WSAAsyncSelect(SOCKET s, HWND hWnd, uint32_t wMsg, long lEvent) {
    if (lEvent != 0 && !FenetreValide(hWnd)) {
        SetLastError(WSAEINVAL);
        return SOCKET_ERROR;
    }
    return SelectionnerEvenementsSocket(
        s,
        [hWnd, wMsg](SOCKET ASocket, long AEvenement) {
            // A window gone since: the notice is lost with it, as the system's.
            ::PostMessage(hWnd, wMsg, static_cast<WPARAM>(ASocket),
                          WSAMAKESELECTREPLY(static_cast<uint16_t>(AEvenement), 0));
        },
        lEvent);
}

} // namespace plateforme

#pragma once
// One completion packet taken off a port, as the tests of the completion port, the pipes
// and the end points check it.

#include "platform/system/PortCompletion.h"

namespace essais {

// Long enough never to be reached by a packet that is due; a hang shows as a failure.
constexpr plateforme::DWORD kAttenteLongue = 20000;

struct TPaquetRecu {
    plateforme::BOOL Ok = 0;
    uint32_t Code = 0; // 0, or the last error when the dequeue failed
    plateforme::DWORD NbOctets = 0;
    plateforme::ULONG_PTR Cle = 0;
    plateforme::OVERLAPPED* Overlapped = nullptr;
};

inline TPaquetRecu RecevoirPaquet(plateforme::HANDLE APort,
                                  plateforme::DWORD AAttente = kAttenteLongue) {
    TPaquetRecu p;
    p.Ok =
        plateforme::GetQueuedCompletionStatus(APort, &p.NbOctets, &p.Cle, &p.Overlapped, AAttente);
    p.Code = p.Ok ? 0 : plateforme::GetLastError();
    return p;
}

} // namespace essais

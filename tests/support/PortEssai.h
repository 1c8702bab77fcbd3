#pragma once
// One completion packet taken off a port, as the tests of the completion port, the pipes
// and the end points check it.

#include "platform/system/PortCompletion.h"

#include <fstream>
#include <string>

#include <sys/syscall.h>
#include <sys/types.h>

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

// Whether the thread of this process is blocked in the port's wait (the epoll wait under
// GetQueuedCompletionStatus), as the kernel shows the system call it sleeps in.
inline bool BloqueDansLAttenteDuPort(pid_t AThread) {
    std::ifstream f("/proc/self/task/" + std::to_string(AThread) + "/syscall");
    long numero = -1;
    if (!(f >> numero)) return false;
#ifdef SYS_epoll_wait
    if (numero == SYS_epoll_wait) return true;
#endif
    return numero == SYS_epoll_pwait;
}

} // namespace essais

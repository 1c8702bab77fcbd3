#pragma once
// I/O completion ports over epoll, with the calls and codes of the Windows ones: a port
// queues completion packets (posted by hand from any thread, or left by the overlapped reads
// and writes of the descriptors bound to it) and one thread dequeues them in FIFO order.
//
// Handles: a port handle is a value of the platform's handle table, refused once the port is
// closed, and never a descriptor number; a descriptor's handle is its number
// (HandleDepuisDescripteur). Binding a descriptor puts it in non-blocking mode; close a
// bound descriptor with CloseHandle so that its binding goes with it.
//
// Overlapped ReadFile/WriteFile on a bound descriptor either complete at once (TRUE, byte
// count given) or return FALSE with ERROR_IO_PENDING and complete later when epoll reports the
// descriptor ready; a start that fails returns FALSE with the error and queues nothing. A read
// is tried at once unless the descriptor is known to be empty: its last read would have blocked,
// or, on a pipe or a stream socket, returned fewer bytes than asked (so a local stream socket
// bound to a port must not pass credentials nor descriptors, which cut reads short). As in
// the ordinary mode of Windows, an operation that completes at once STILL queues its packet,
// unless FILE_SKIP_COMPLETION_PORT_ON_SUCCESS was set on the descriptor. A write completes
// when all its bytes are written. End of stream: a pipe or a local socket gives
// ERROR_BROKEN_PIPE, a network socket a success with 0 bytes, a file ERROR_HANDLE_EOF.
//
// The packet's code travels in OVERLAPPED.Internal (a Windows code, ERROR_IO_PENDING while in
// flight), its byte count in InternalHigh. Posted packets leave the record untouched.

#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/Synchro.h"

#include <cstdint>

namespace plateforme {

using DWORD = uint32_t;
using BOOL = int;
using ULONG_PTR = uintptr_t;
using HANDLE = void*;

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));

constexpr uint8_t FILE_SKIP_COMPLETION_PORT_ON_SUCCESS = 0x1;

struct OVERLAPPED {
    ULONG_PTR Internal = 0;
    ULONG_PTR InternalHigh = 0;
    DWORD Offset = 0; // file position of the operation (regular files only)
    DWORD OffsetHigh = 0;
    HANDLE hEvent = nullptr; // unused: completions go to the port
};

inline HANDLE HandleDepuisDescripteur(int ADescripteur) {
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(ADescripteur));
}
inline int DescripteurDepuisHandle(HANDLE AHandle) {
    return static_cast<int>(reinterpret_cast<intptr_t>(AHandle));
}

// FileHandle INVALID_HANDLE_VALUE: a new port (ExistingCompletionPort null). Otherwise binds
// the descriptor to ExistingCompletionPort (a new port when null) with the key; gives the port,
// or null with the last error (ERROR_INVALID_HANDLE, ERROR_INVALID_PARAMETER when already
// bound). The concurrency is accepted and ignored: one thread dequeues.
HANDLE CreateIoCompletionPort(HANDLE FileHandle, HANDLE ExistingCompletionPort,
                              ULONG_PTR CompletionKey, DWORD NumberOfConcurrentThreads);

// Any thread. The packet carries code 0.
BOOL PostQueuedCompletionStatus(HANDLE CompletionPort, DWORD dwNumberOfBytesTransferred,
                                ULONG_PTR dwCompletionKey, OVERLAPPED* lpOverlapped);

// TRUE with a packet of code 0; FALSE with a non-null *lpOverlapped and the packet's code as
// the last error for a failed operation; FALSE with a null *lpOverlapped and WAIT_TIMEOUT (258)
// when nothing came within dwMilliseconds (INFINITE: no limit), ERROR_INVALID_HANDLE when the
// port is closed already, ERROR_ABANDONED_WAIT_0 (735) when it gets closed during the call (a
// waiting thread wakes up), or another code when the wait failed.
BOOL GetQueuedCompletionStatus(HANDLE CompletionPort, DWORD* lpNumberOfBytesTransferred,
                               ULONG_PTR* lpCompletionKey, OVERLAPPED** lpOverlapped,
                               DWORD dwMilliseconds);

// Overlapped when lpOverlapped is given (the descriptor must be bound: ERROR_INVALID_PARAMETER
// otherwise); without it a plain call on the descriptor.
BOOL ReadFile(HANDLE hFile, void* lpBuffer, DWORD nNumberOfBytesToRead, DWORD* lpNumberOfBytesRead,
              OVERLAPPED* lpOverlapped);
BOOL WriteFile(HANDLE hFile, const void* lpBuffer, DWORD nNumberOfBytesToWrite,
               DWORD* lpNumberOfBytesWritten, OVERLAPPED* lpOverlapped);

// Any thread, on a bound descriptor with no overlapped write waiting: writes what goes at once
// without waiting and queues no packet. TRUE with the count written (0 when nothing fits now,
// fewer than asked when only part did); FALSE with ERROR_IO_PENDING when a write waits (nothing
// is written), else with the write's error and the count written before it.
BOOL EcrireSansAttente(HANDLE hFile, const void* lpBuffer, DWORD nNumberOfBytesToWrite,
                       DWORD* lpNumberOfBytesWritten);

// Lending the reads of a bound descriptor to another thread (one that waits for an answer on
// it), so that an arrival wakes that thread alone: the port stops asking epoll about arrivals
// and trying the reads; the borrower waits on the descriptor itself (TAttenteDescripteur) and
// serves the first pending read with ServirLecturePretee. Reads started meanwhile wait for the
// borrower without a try. Cancels and closes act on lent reads as on the others.
//
// TRUE when the descriptor is lent (also when it was already); FALSE with ERROR_NOT_FOUND when
// no read is pending, ERROR_INVALID_PARAMETER when the descriptor is not bound.
BOOL PreterLecture(HANDLE hFile);
// Ends the loan: epoll is asked again, and reports what came during the loan.
BOOL RendreLecture(HANDLE hFile);
// Lent descriptor: tries its first pending read once. TRUE when it completed (its record
// filled as for a packet): it left the queue and NO packet was queued, so the caller either
// starts it again with ReadFile (it then waits for the borrower) or hands its completion to
// the port with RendreCompletionPretee. FALSE with ERROR_IO_PENDING when nothing came (the
// read stays pending), ERROR_NOT_FOUND when no read is pending or the descriptor is not lent
// (a loan then ends).
BOOL ServirLecturePretee(HANDLE hFile, OVERLAPPED** lpOverlapped, DWORD* lpNombreOctets,
                         DWORD* lpCode);
// Ends the loan and queues the completion of a read that ServirLecturePretee gave, for the
// port's thread to handle as its own.
BOOL RendreCompletionPretee(HANDLE hFile, OVERLAPPED* lpOverlapped, DWORD dwNombreOctets,
                            DWORD dwCode);

// A bound descriptor as a waitable object: poll reports it when something came (or its end).
class TAttenteDescripteur : public TObjetAttente {
public:
    explicit TAttenteDescripteur(HANDLE AHandle) : FHandle(AHandle) {}
    int Descripteur() const override;
    bool Acquerir() override { return true; }

private:
    HANDLE FHandle;
};

// The pending operation of lpOverlapped (all of the descriptor's when null) completes with
// ERROR_OPERATION_ABORTED through the port; FALSE with ERROR_NOT_FOUND when none is pending.
BOOL CancelIoEx(HANDLE hFile, OVERLAPPED* lpOverlapped);
// The same with dwCode in place of ERROR_OPERATION_ABORTED: the layers that emulate an
// operation of their own end it with its outcome (a connection's time-out).
BOOL TerminerOperationEnAttente(HANDLE hFile, OVERLAPPED* lpOverlapped, DWORD dwCode);

// FILE_SKIP_COMPLETION_PORT_ON_SUCCESS: no packet for an operation that completes at once.
BOOL SetFileCompletionNotificationModes(HANDLE FileHandle, uint8_t Flags);

// After another file was put behind a bound descriptor's number (dup2): the next operation
// that waits registers the new file in epoll; the binding and the pending operations stay.
void FichierDescripteurRemplace(HANDLE hFile);

// A port: its descriptors are unbound (their pending operations dropped) and its queue freed.
// A descriptor: its pending operations complete with ERROR_OPERATION_ABORTED, it is unbound
// and closed.
BOOL CloseHandle(HANDLE hObject);

// Run after CloseHandle closed a descriptor, with its number, outside this layer's locks: the
// named pipes forget a closed instance there (one function per process; null: none).
using TSurFermetureDescripteur = void (*)(int ANumero);
void DefinirSurFermetureDescripteur(TSurFermetureDescripteur AFonction);

} // namespace plateforme

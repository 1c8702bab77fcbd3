#pragma once
// Named pipes with the calls of the platform's, over Unix sockets, and the overlapped TCP
// connection (ConnectEx) completed through the completion port.
//
// A pipe name "\\.\pipe\X" maps to a Unix socket (X made safe for a file name, case folded
// as pipe names are case-insensitive, cut and completed by a digest when too long for
// sun_path) in a folder of platform/system/ObjetsNommes.h that the first instance's security
// chooses: a pipe that other accounts may reach (its descriptor grants the group's rights:
// socket 0660) lies in the machine-wide folder of the suite's group, a pipe for its own user
// (socket 0600) in the user's folder. Every folder of the path is checked before use, by the
// server and by the client alike. The process that serves a name holds a flock on a lock file
// beside the socket: another process cannot serve the same name (ERROR_ACCESS_DENIED).
//
// Both ends check the other's credentials (SO_PEERCRED, with its groups): the server admits
// the clients the pipe's scope admits (this account, root, and for a machine-wide pipe the
// members of the suite's group); the client, which looks for the name in the user's folder
// first, then in the machine-wide one, refuses a server the folder's scope does not admit.
// A refusal is ERROR_ACCESS_DENIED with a text saying why (MessageDerniereErreur).
//
// Each server instance is one end of a socket pair (SOCK_STREAM, or SOCK_SEQPACKET for a
// message-type pipe); when a client connects, a service thread of the process hands it the
// other end, so that server and client handles are plain descriptors that ReadFile/WriteFile
// of platform/system/PortCompletion.h serve once bound to a port. End of data reads as
// ERROR_BROKEN_PIPE, as for a pipe.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Guid.h"
#include "platform/system/PortCompletion.h"
#include "platform/system/Sddl.h"
#include "platform/system/Sockets.h"

#include <cstdint>

namespace plateforme {

using LPCWSTR = const Char*;

constexpr DWORD PIPE_ACCESS_INBOUND = 0x1;
constexpr DWORD PIPE_ACCESS_OUTBOUND = 0x2;
constexpr DWORD PIPE_ACCESS_DUPLEX = 0x3;
constexpr DWORD FILE_FLAG_FIRST_PIPE_INSTANCE = 0x00080000;
constexpr DWORD FILE_FLAG_OVERLAPPED = 0x40000000;

constexpr DWORD PIPE_TYPE_BYTE = 0x0;
constexpr DWORD PIPE_TYPE_MESSAGE = 0x4;
constexpr DWORD PIPE_READMODE_BYTE = 0x0;
constexpr DWORD PIPE_READMODE_MESSAGE = 0x2;
constexpr DWORD PIPE_WAIT = 0x0;
constexpr DWORD PIPE_NOWAIT = 0x1;
constexpr DWORD PIPE_UNLIMITED_INSTANCES = 255;

// GENERIC_READ and GENERIC_WRITE: platform/system/Sddl.h.
constexpr DWORD OPEN_EXISTING = 3;

// The socket of a pipe name in the user's folder, or with APartage in the machine-wide one;
// "" with ERROR_INVALID_NAME when it is not "\\.\pipe\<name>" or the folder leaves no
// room for a name.
String CheminSocketTube(const String& ANom, bool APartage = false);

// Whether a pipe name that comes from outside the program (a file other accounts write) is
// free of a path's marks: after "\\.\pipe\" (the whole text without it), no '/', no NUL and
// no part "." or ".." between backslashes. Its socket would stay in the pipes' folder anyway
// (CheminSocketTube escapes every such character); a name shaped as a path is refused rather
// than mapped.
bool NomTubeSansChemin(const String& ANom);

// A new instance of the pipe. The first instance of a name in the process binds its socket;
// FILE_FLAG_FIRST_PIPE_INSTANCE fails with ERROR_ACCESS_DENIED when the name already has
// instances here, and any creation fails so when another process serves the name. More
// instances than nMaxInstances (1 to 255, PIPE_UNLIMITED_INSTANCES: no limit) give
// ERROR_PIPE_BUSY. The buffer sizes and the default time-out are accepted and not used.
HANDLE CreateNamedPipeW(LPCWSTR lpName, DWORD dwOpenMode, DWORD dwPipeMode, DWORD nMaxInstances,
                        DWORD nOutBufferSize, DWORD nInBufferSize, DWORD nDefaultTimeOut,
                        SECURITY_ATTRIBUTES* lpSecurityAttributes);

// Overlapped only (the instance bound to a port): FALSE with ERROR_IO_PENDING, the completion
// (code 0, 1 byte) coming through the port when a client connects; FALSE with
// ERROR_PIPE_CONNECTED when a client took the instance since its creation. Closing the
// instance completes the wait with ERROR_OPERATION_ABORTED.
BOOL ConnectNamedPipe(HANDLE hNamedPipe, OVERLAPPED* lpOverlapped);
// Ends the client's connection (it then reads ERROR_BROKEN_PIPE); the instance stays
// unavailable until it is closed. ERROR_INVALID_HANDLE for a handle that is no instance.
BOOL DisconnectNamedPipe(HANDLE hNamedPipe);

// The client side of a pipe (only pipe names are known here). ERROR_FILE_NOT_FOUND when
// nobody serves the name, ERROR_PIPE_BUSY when no instance is free, ERROR_ACCESS_DENIED when
// the server refuses this account.
HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   SECURITY_ATTRIBUTES* lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);

// The read mode of a handle: PIPE_READMODE_MESSAGE only on a message-type pipe
// (ERROR_INVALID_PARAMETER otherwise); the collection parameters are ignored.
BOOL SetNamedPipeHandleState(HANDLE hNamedPipe, DWORD* lpMode, DWORD* lpMaxCollectionCount,
                             DWORD* lpCollectDataTimeout);

// The process id of the client connected to a server instance.
BOOL GetNamedPipeClientProcessId(HANDLE Pipe, ULONG* ClientProcessId);

// The account and the process of the server of a client handle (CreateFileW), as the system
// gives them (SO_PEERCRED): the process that made the instance. False with
// ERROR_INVALID_HANDLE for a handle that is no such end.
bool LireIdentiteServeurTube(HANDLE AClient, uint32_t& AUid, uint32_t& APid);

// --- overlapped TCP connection ---

using LPFN_CONNECTEX = BOOL (*)(SOCKET s, const SOCKADDR* name, int namelen, void* lpSendBuffer,
                                DWORD dwSendDataLength, DWORD* lpdwBytesSent,
                                OVERLAPPED* lpOverlapped);

constexpr DWORD SIO_GET_EXTENSION_FUNCTION_POINTER = 0xC8000006;
// This layer's identifier of the connection extension.
inline constexpr TGUID WSAID_CONNECTEX = TGUID::Lire("{5E0C3B7A-2D41-4C8E-9F16-A7B2C4D8E901}");

// SIO_GET_EXTENSION_FUNCTION_POINTER with WSAID_CONNECTEX gives ConnectEx (an 8-byte pointer);
// anything else SOCKET_ERROR with WSAEINVAL.
int WSAIoctl(SOCKET s, DWORD dwIoControlCode, void* lpvInBuffer, DWORD cbInBuffer,
             void* lpvOutBuffer, DWORD cbOutBuffer, DWORD* lpcbBytesReturned,
             OVERLAPPED* lpOverlapped, void* lpCompletionRoutine);

// The socket must be bound (bind) and bound to a port (CreateIoCompletionPort). FALSE with
// ERROR_IO_PENDING, the completion coming through the port (code 0, or the Winsock code of
// the failure, such as WSAECONNREFUSED); TRUE when connected at once (no packet, as with
// FILE_SKIP_COMPLETION_PORT_ON_SUCCESS); FALSE with the code when the start fails. Sending
// data with the connection is not supported (WSAEINVAL).
BOOL ConnectEx(SOCKET s, const SOCKADDR* name, int namelen, void* lpSendBuffer,
               DWORD dwSendDataLength, DWORD* lpdwBytesSent, OVERLAPPED* lpOverlapped);

// The deadline of the next ConnectEx on s, in milliseconds (0: none, the default): a
// connection still pending then completes with WSAETIMEDOUT. 0, or SOCKET_ERROR with
// WSAENOTSOCK for a value that is no socket.
int DefinirDelaiConnexion(SOCKET s, DWORD AMillisecondes);

// SO_UPDATE_CONNECT_CONTEXT: after the completion of ConnectEx and before any other use of
// the socket. 0, or SOCKET_ERROR with WSAENOTCONN when the connection did not succeed.
int ActualiserContexteConnexion(SOCKET s);
// Before closing a socket given to ConnectEx: drops what the connection still holds.
void OublierConnexion(SOCKET s);

} // namespace plateforme

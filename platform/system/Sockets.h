#pragma once
// The Winsock calls of the system over BSD sockets.
//
// STABLE (other units build on these; their declarations do not change): SOCKET,
// INVALID_SOCKET, SOCKET_ERROR, HandleDepuisSocket, WSAStartup, WSACleanup, WSAGetLastError,
// WSASetLastError, socket, closesocket, connect, bind, listen, accept, shutdown, getsockname,
// getpeername, the SD_* values and the address types (platform/system/AdressesSockets.h).
//
// Socket addresses are the platform's own types (sockaddr_storage is 128 bytes as on Windows;
// the port and address are in network order); the families are the platform's values
// (AF_INET 2, AF_INET6 10 here, not 23): compare with the names, never with numbers.
// A SOCKET is the descriptor's number, so HandleDepuisSocket binds it to a completion port
// (platform/system/PortCompletion.h); closesocket drops such a binding with the descriptor.
// Failures answer SOCKET_ERROR (or INVALID_SOCKET) with a Winsock code (100xx, 110xx) as the
// thread's last error: WSAGetLastError is GetLastError. Call the functions qualified
// (plateforme::bind) with a SOCKET: a few share a name with the C library's.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/AdressesSockets.h"
#include "platform/system/PortCompletion.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plateforme {

using SOCKET = uintptr_t;
constexpr SOCKET INVALID_SOCKET = ~static_cast<SOCKET>(0);
constexpr int SOCKET_ERROR = -1;

// --- start and errors ---

struct WSADATA {
    uint16_t wVersion = 0;
    uint16_t wHighVersion = 0;
    char szDescription[257] = {};
    char szSystemStatus[129] = {};
    uint16_t iMaxSockets = 0;
    uint16_t iMaxUdpDg = 0;
    char* lpVendorInfo = nullptr;
};

constexpr uint16_t MAKEWORD(uint8_t ABas, uint8_t AHaut) {
    return static_cast<uint16_t>(ABas | (AHaut << 8));
}

// Nothing to load here: always 0, the data filled with version 2.2 (the highest offered).
int WSAStartup(uint16_t wVersionRequested, WSADATA* lpWSAData);
int WSACleanup();
int WSAGetLastError() noexcept;
void WSASetLastError(int iError) noexcept;

// --- sockets ---

constexpr int SD_RECEIVE = 0;
constexpr int SD_SEND = 1;
constexpr int SD_BOTH = 2;

// The socket as a handle of the completion-port layer (ReadFile/WriteFile overlapped).
inline HANDLE HandleDepuisSocket(SOCKET s) {
    return HandleDepuisDescripteur(static_cast<int>(s));
}

// The C library's calls stay visible inside this namespace next to ours (overloads on SOCKET
// against int descriptors); socket has the same parameters and send/recv would be ambiguous
// with a size_t length: ::socket, ::send and ::recv for the C ones.
using ::accept;
using ::bind;
using ::connect;
using ::getpeername;
using ::getsockname;
using ::getsockopt;
using ::listen;
using ::setsockopt;
using ::shutdown;

// Blocking sockets, closed on exec. af AF_INET / AF_INET6, type SOCK_STREAM / SOCK_DGRAM.
SOCKET socket(int af, int type, int protocol);
// Its completion-port binding, if any, goes with it (pending operations aborted).
int closesocket(SOCKET s);
int bind(SOCKET s, const SOCKADDR* name, int namelen);
int listen(SOCKET s, int backlog);
// The new socket is blocking, closed on exec; addr and addrlen may be null.
SOCKET accept(SOCKET s, SOCKADDR* addr, int* addrlen);
// AcceptEx's accept socket on a blocking accept: the connection sConnexion (accepted on
// another thread) takes the place of the file behind sAcceptSocket, a socket made beforehand
// and possibly bound to a completion port. sAcceptSocket keeps its number, its binding and the
// blocking mode that binding set; sConnexion is closed. 0, or SOCKET_ERROR (WSAENOTSOCK for
// a value that is no descriptor, both sockets then left as they were).
int PlacerConnexionAcceptee(SOCKET sAcceptSocket, SOCKET sConnexion);
// Blocking; an interrupted wait is resumed.
int connect(SOCKET s, const SOCKADDR* name, int namelen);
int shutdown(SOCKET s, int how);
int getsockname(SOCKET s, SOCKADDR* name, int* namelen);
int getpeername(SOCKET s, SOCKADDR* name, int* namelen);

// Plain blocking transfers (the byte count, 0 at end of stream, or SOCKET_ERROR).
int send(SOCKET s, const char* buf, int len, int flags);
int recv(SOCKET s, char* buf, int len, int flags);

// Datagrams. sendto: a destination without a route (EHOSTUNREACH, ENETUNREACH) gives
// WSAEHOSTUNREACH, as the system's does. recvfrom: a datagram longer than len is cut to len
// and gives SOCKET_ERROR with WSAEMSGSIZE (the rest is lost); from and fromlen may be null.
// Both re-enable the read notice of an asynchronous selection (below).
int sendto(SOCKET s, const char* buf, int len, int flags, const SOCKADDR* to, int tolen);
int recvfrom(SOCKET s, char* buf, int len, int flags, SOCKADDR* from, int* fromlen);

// Asynchronous selection, the engine of WSAAsyncSelect (platform/vcl/SelectionSockets.h).
// Only the read event: once the socket has data, the notice is called once, from a thread
// of the selection, and not again until recv or recvfrom ran on the socket (as the system
// re-enables FD_READ). lEvent 0 ends the selection; another event than FD_READ gives
// WSAEINVAL. A new selection replaces the previous one; closesocket ends it. When this
// returns for an end or a replacement, the previous notice is not running anymore.
constexpr long FD_READ = 0x01;
constexpr long FD_WRITE = 0x02;
constexpr long FD_OOB = 0x04;
constexpr long FD_ACCEPT = 0x08;
constexpr long FD_CONNECT = 0x10;
constexpr long FD_CLOSE = 0x20;
using TAvisSelectionSocket = std::function<void(SOCKET s, long AEvenement)>;
int SelectionnerEvenementsSocket(SOCKET s, TAvisSelectionSocket AAvis, long lEvent);

// The platform's levels and options (SOL_SOCKET, SO_REUSEADDR, SO_KEEPALIVE, SO_ERROR,
// IPPROTO_TCP with TCP_NODELAY, IPPROTO_IPV6 with IPV6_V6ONLY, ...).
int setsockopt(SOCKET s, int level, int optname, const char* optval, int optlen);
int getsockopt(SOCKET s, int level, int optname, char* optval, int* optlen);

// Whether the system makes sockets of the family (AF_INET, AF_INET6): what an enumeration of
// the protocols would tell. The last error is left as it was.
bool FamilleDisponible(int af);

// --- text forms of addresses ---

struct WSAPROTOCOL_INFOW; // never given here: always null

// AF_INET: four decimal parts of 0 to 255 (leading zeros read as decimal; no octal, no
// hexadecimal, no short forms), optionally ":port". AF_INET6: the IPv6 text with an optional
// "%scope" (a number), optionally in brackets followed by ":port"; IPv4-mapped tails
// (::ffff:1.2.3.4) accepted. The address is written zero-filled, *lpAddressLength set to the
// size of its type. WSAEINVAL for an unreadable text or another family, WSAEFAULT for a short
// buffer.
int WSAStringToAddressW(Char* AddressString, int AddressFamily, WSAPROTOCOL_INFOW* lpProtocolInfo,
                        SOCKADDR* lpAddress, int* lpAddressLength);
// IPv4 "a.b.c.d", ":port" added when the port is not 0; IPv6 the compressed lower-case text
// (RFC 5952), "%scope" when not 0, in brackets followed by ":port" when the port is not 0.
// *lpdwAddressStringLength is in characters, terminating zero included; WSAEFAULT with the size
// needed when the buffer is short, WSAEINVAL for a family other than AF_INET and AF_INET6.
int WSAAddressToStringW(SOCKADDR* lpsaAddress, uint32_t dwAddressLength,
                        WSAPROTOCOL_INFOW* lpProtocolInfo, Char* lpszAddressString,
                        uint32_t* lpdwAddressStringLength);

// 1 on success, 0 for an unreadable text, -1 with WSAEAFNOSUPPORT for another family
// (the dst is an in_addr or in6_addr). Same syntax as the platform's (no port, no scope).
int InetPtonW(int Family, const Char* pszAddrString, void* pAddrBuf);
// The text, or null with WSAEAFNOSUPPORT / WSAEINVAL (short buffer: StringBufSize characters).
const Char* InetNtopW(int Family, const void* pAddr, Char* pStringBuf, size_t StringBufSize);

// --- name resolution ---

struct ADDRINFOW {
    int ai_flags = 0;
    int ai_family = 0;
    int ai_socktype = 0;
    int ai_protocol = 0;
    size_t ai_addrlen = 0;
    Char* ai_canonname = nullptr;
    SOCKADDR* ai_addr = nullptr;
    ADDRINFOW* ai_next = nullptr;
};

// Flags, families, types and protocols are the platform's values (AI_PASSIVE 1, AI_CANONNAME 2,
// AI_NUMERICHOST 4 as on Windows; the others by name).
// 0 with the list (free it with FreeAddrInfoW), or a Winsock code (also the last error):
// WSAHOST_NOT_FOUND, WSATYPE_NOT_FOUND, WSANO_DATA, WSATRY_AGAIN, WSANO_RECOVERY,
// WSAEAFNOSUPPORT, WSAESOCKTNOSUPPORT, WSAEINVAL, ERROR_NOT_ENOUGH_MEMORY.
int GetAddrInfoW(const Char* pNodeName, const Char* pServiceName, const ADDRINFOW* pHints,
                 ADDRINFOW** ppResult);
void FreeAddrInfoW(ADDRINFOW* pAddrInfo);

// --- services and the local host ---

// The port of a service of the system's services database, in network order, or -1 when the
// name is unknown; AProtocole "tcp", "udp" or a protocol number ("6").
int PortDuService(const std::string& ANom, const std::string& AProtocole);

// The host name (gethostname), or SOCKET_ERROR.
int gethostname(char* name, int namelen);

// The IPv4 addresses of the computer's interfaces that are up, loopback included, in the
// platform's order (network order). Empty when they cannot be read.
std::vector<in_addr> AdressesIPv4Interfaces();

// The network parameters that the logic reads: host name (without the domain) and DNS domain
// (the host's full name after its first "."; empty when it has none).
constexpr uint32_t MAX_HOSTNAME_LEN = 128;
constexpr uint32_t MAX_DOMAIN_NAME_LEN = 128;
struct FIXED_INFO {
    char HostName[MAX_HOSTNAME_LEN + 4] = {};
    char DomainName[MAX_DOMAIN_NAME_LEN + 4] = {};
};
// 0 (ERROR_SUCCESS), ERROR_BUFFER_OVERFLOW (111) with the size needed when the buffer is short,
// ERROR_INVALID_PARAMETER for a null size.
uint32_t GetNetworkParams(FIXED_INFO* pFixedInfo, uint32_t* pOutBufLen);

} // namespace plateforme

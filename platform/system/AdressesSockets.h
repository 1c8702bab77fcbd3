#pragma once
// The socket address types alone, for the records that hold addresses without making calls
// (platform/system/Sockets.h has the calls). They are the platform's own types:
// sockaddr_storage is 128 bytes as on Windows, port and address in network order.

#include <netinet/in.h>
#include <sys/socket.h>

namespace plateforme {

using SOCKADDR = ::sockaddr;
using SOCKADDR_IN = ::sockaddr_in;
using SOCKADDR_IN6 = ::sockaddr_in6;
using SOCKADDR_STORAGE = ::sockaddr_storage;
static_assert(sizeof(SOCKADDR_STORAGE) == 128, "socket addresses are held in 128 bytes");

} // namespace plateforme

/*
 * Exercises the Winsock-style socket layer in namespace plateforme against real loopback
 * connections and fixed address texts. Two small helpers turn text into a sockaddr_storage and
 * back, so most expected addresses are written and compared as strings. The connection tests run
 * client and server on one thread, so the order of connect, accept, send and read matters. Failure
 * cases read WSAGetLastError right after the failing call, before another call can replace the
 * code. Two tests go on to completion ports, where reads are started first and their results
 * collected from the port.
 */
#include "platform/system/Sockets.h"

#include "platform/system/PortCompletion.h"
#include "tests/support/EcouteBoucle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace plateforme;

namespace {

// sockaddr_storage is large and aligned enough for every address family, so one local variable
// serves IPv4 and IPv6 alike and only the pointer type changes here.
SOCKADDR* Sa(sockaddr_storage& AAdresse) {
    return reinterpret_cast<SOCKADDR*>(&AAdresse);
}
const SOCKADDR* Sa(const sockaddr_storage& AAdresse) {
    return reinterpret_cast<const SOCKADDR*>(&AAdresse);
}

// The parser takes a writable character pointer, hence the String copy of the literal. A text
// without a port, as the listeners use, leaves port 0, which lets the system pick a free one at
// bind. A parse failure is recorded but does not stop the caller, who still gets the address back.
sockaddr_storage Adresse(int AFamille, const Char* ATexte) {
    sockaddr_storage adresse{};
    int longueur = sizeof adresse;
    String texte = ATexte;
    EXPECT_EQ(WSAStringToAddressW(texte.data(), AFamille, nullptr, Sa(adresse), &longueur), 0)
        << EnUtf8(ATexte);
    return adresse;
}

// Takes the address by value because the conversion wants a non-const pointer. The whole storage
// size is passed whatever the family. The result includes the port when it is not zero, so
// comparing two texts compares both address and port.
String Texte(sockaddr_storage AAdresse) {
    Char tampon[256];
    uint32_t longueur = 256;
    EXPECT_EQ(WSAAddressToStringW(Sa(AAdresse), sizeof AAdresse, nullptr, tampon, &longueur), 0);
    return tampon;
}

// Must return void: ASSERT_* and GTEST_SKIP leave the function with a bare return. They leave only
// this helper, not the calling test, which is enough as long as the callers do nothing after it.
void EchangerSurLaBoucle(int AFamille, const Char* ABoucle) {
    const essais::TEcouteBoucle ecoute(Adresse(AFamille, ABoucle));
    // Only IPv6 may be absent from a machine. A failed IPv4 listener falls through to the
    // assertion below and fails the test.
    if (ecoute.Socket() == INVALID_SOCKET && AFamille == AF_INET6)
        GTEST_SKIP() << "no IPv6 loopback here";
    ASSERT_NE(ecoute.Socket(), INVALID_SOCKET) << WSAGetLastError();
    // The port sits at the same offset in sockaddr_in and sockaddr_in6, so this cast reads it for
    // both families. Byte order does not matter when comparing with 0.
    ASSERT_NE(reinterpret_cast<const sockaddr_in&>(ecoute.Adresse()).sin_port, 0);

    const SOCKET client = plateforme::socket(AFamille, SOCK_STREAM, 0);
    ASSERT_NE(client, INVALID_SOCKET);
    // Connecting before accepting works on a single thread because the system completes the
    // handshake in the listener's queue; accept then picks up the finished connection.
    ASSERT_EQ(plateforme::connect(client, Sa(ecoute.Adresse()), ecoute.Longueur()), 0)
        << WSAGetLastError();
    sockaddr_storage distante{};
    int longueur = sizeof distante;
    const SOCKET serveur = plateforme::accept(ecoute.Socket(), Sa(distante), &longueur);
    ASSERT_NE(serveur, INVALID_SOCKET) << WSAGetLastError();

    // Both ends agree on who is who.
    sockaddr_storage localeClient{}, pair{};
    int l1 = sizeof localeClient, l2 = sizeof pair;
    ASSERT_EQ(plateforme::getsockname(client, Sa(localeClient), &l1), 0);
    ASSERT_EQ(plateforme::getpeername(serveur, Sa(pair), &l2), 0);
    EXPECT_EQ(Texte(localeClient), Texte(distante));
    EXPECT_EQ(Texte(pair), Texte(distante));
    sockaddr_storage pairClient{};
    int l3 = sizeof pairClient;
    ASSERT_EQ(plateforme::getpeername(client, Sa(pairClient), &l3), 0);
    EXPECT_EQ(Texte(pairClient), Texte(ecoute.Adresse()));

    const int un = 1;
    EXPECT_EQ(plateforme::setsockopt(client, IPPROTO_TCP, TCP_NODELAY,
                                     reinterpret_cast<const char*>(&un), sizeof un),
              0);
    EXPECT_EQ(plateforme::send(client, "bonjour", 7, 0), 7);
    // Ends the client's sending side so that the server's recv eventually returns 0. Without it
    // the loop below would block once the seven bytes were read, as the client stays open.
    EXPECT_EQ(plateforme::shutdown(client, SD_SEND), 0);
    std::string recu;
    char tampon[16];
    int n;
    // TCP keeps no message boundaries, so the seven bytes may come in several pieces. n outlives
    // the loop to tell an orderly end (0) from an error (negative).
    while ((n = plateforme::recv(serveur, tampon, sizeof tampon, 0)) > 0)
        recu.append(tampon, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(recu, "bonjour");

    EXPECT_EQ(plateforme::closesocket(serveur), 0);
    EXPECT_EQ(plateforme::closesocket(client), 0);
}

TEST(Sockets, EchangeSurLaBoucleIPv4) {
    EchangerSurLaBoucle(AF_INET, u"127.0.0.1");
}

TEST(Sockets, EchangeSurLaBoucleIPv6) {
    EchangerSurLaBoucle(AF_INET6, u"::1");
}

TEST(Sockets, CodesWinsockDesEchecs) {
    // A port bound without listening refuses connections and stays ours meanwhile.
    const essais::TEcouteBoucle lie(Adresse(AF_INET, u"127.0.0.1"), false);
    ASSERT_NE(lie.Socket(), INVALID_SOCKET);
    const SOCKET client = plateforme::socket(AF_INET, SOCK_STREAM, 0);
    // The listener object holds the port without listening, so nobody else can take it and accept
    // the connection by accident.
    EXPECT_EQ(plateforme::connect(client, Sa(lie.Adresse()), sizeof(sockaddr_in)), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), static_cast<int>(WSAECONNREFUSED));
    EXPECT_EQ(plateforme::closesocket(client), 0);

    // The address is valid and only the socket is wrong, so the code can only come from the socket
    // check.
    EXPECT_EQ(plateforme::bind(INVALID_SOCKET, Sa(lie.Adresse()), sizeof(sockaddr_in)),
              SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), static_cast<int>(WSAENOTSOCK));
    EXPECT_EQ(plateforme::closesocket(INVALID_SOCKET), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), static_cast<int>(WSAENOTSOCK));

    // The address is taken.
    const SOCKET second = plateforme::socket(AF_INET, SOCK_STREAM, 0);
    // lie is still in scope and still holds this exact address and port.
    EXPECT_EQ(plateforme::bind(second, Sa(lie.Adresse()), sizeof(sockaddr_in)), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), static_cast<int>(WSAEADDRINUSE));
    // 7 is none of SD_RECEIVE, SD_SEND and SD_BOTH (0 to 2). The socket is not connected either,
    // so WSAEINVAL shows that the argument is judged before the connection state.
    EXPECT_EQ(plateforme::shutdown(second, 7), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), static_cast<int>(WSAEINVAL));
    plateforme::closesocket(second);

    EXPECT_EQ(plateforme::socket(12345, SOCK_STREAM, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), static_cast<int>(WSAEAFNOSUPPORT));
}

TEST(Sockets, DemarrageEtArret) {
    WSADATA donnees;
    // Asking for 255.255 is accepted and negotiated down to 2.2, the highest version offered.
    EXPECT_EQ(WSAStartup(0xFFFF, &donnees), 0);
    EXPECT_EQ(donnees.wVersion, MAKEWORD(2, 2));
    EXPECT_EQ(WSAStartup(MAKEWORD(2, 2), &donnees), 0);
    // A refused start does not count: the two WSACleanup calls below balance the two successful
    // starts only.
    EXPECT_EQ(WSAStartup(0, &donnees), static_cast<int>(WSAVERNOTSUPPORTED));
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(WSACleanup(), 0);
}

// An accepted socket bound to a completion port reads overlapped; closesocket drops the
// binding with the descriptor.
TEST(Sockets, SocketSurUnPortDeCompletion) {
    const essais::TEcouteBoucle ecoute(Adresse(AF_INET, u"127.0.0.1"));
    ASSERT_NE(ecoute.Socket(), INVALID_SOCKET);
    const SOCKET client = plateforme::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(plateforme::connect(client, Sa(ecoute.Adresse()), ecoute.Longueur()), 0);
    const SOCKET serveur = plateforme::accept(ecoute.Socket(), nullptr, nullptr);
    ASSERT_NE(serveur, INVALID_SOCKET);

    // With INVALID_HANDLE_VALUE the call creates a new port. The next call attaches the socket to
    // it and returns that same port; the key 42 comes back with each completion of this socket.
    const HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
    ASSERT_NE(port, nullptr);
    ASSERT_EQ(CreateIoCompletionPort(HandleDepuisSocket(serveur), port, 42, 1), port);
    OVERLAPPED lecture{};
    char tampon[8] = {};
    DWORD lus = 0;
    // Started before the client sends, so it normally stays pending, but an immediate success is
    // accepted too. Both ways a completion is queued to the port, so the code below is the same.
    // lecture and tampon must stay alive until it arrives.
    const BOOL immediat =
        ReadFile(HandleDepuisSocket(serveur), tampon, sizeof tampon, &lus, &lecture);
    if (!immediat) {
        ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
    }
    ASSERT_EQ(plateforme::send(client, "abc", 3, 0), 3);
    DWORD octets = 0;
    ULONG_PTR cle = 0;
    OVERLAPPED* fini = nullptr;
    // The ten-second limit turns a lost completion into a failure instead of a hang.
    ASSERT_TRUE(GetQueuedCompletionStatus(port, &octets, &cle, &fini, 10000));
    EXPECT_EQ(cle, 42u);
    EXPECT_EQ(fini, &lecture);
    EXPECT_EQ(std::string(tampon, octets), "abc");

    OVERLAPPED attente{};
    // The first three bytes are consumed and the client is still open without sending, so this
    // read has to stay pending. Its own OVERLAPPED tells its completion from the first one.
    ASSERT_FALSE(ReadFile(HandleDepuisSocket(serveur), tampon, sizeof tampon, &lus, &attente));
    ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
    EXPECT_EQ(plateforme::closesocket(serveur), 0);
    // Closing the socket completes the pending read as aborted. FALSE with a non-null fini means a
    // failed operation was dequeued; a timeout would leave fini null.
    ASSERT_FALSE(GetQueuedCompletionStatus(port, &octets, &cle, &fini, 10000));
    EXPECT_EQ(fini, &attente);
    EXPECT_EQ(GetLastError(), ERROR_OPERATION_ABORTED);
    EXPECT_EQ(plateforme::closesocket(client), 0);
    EXPECT_TRUE(CloseHandle(port));
}

// A connection accepted on the side goes behind a socket already bound to a port: the number,
// the binding and the non-blocking mode stay (a read with nothing to read waits on the port
// instead of blocking the caller), and the data of the connection flow through it.
TEST(Sockets, ConnexionAccepteePlaceeDerriereUnSocketLie) {
    const essais::TEcouteBoucle ecoute(Adresse(AF_INET, u"127.0.0.1"));
    ASSERT_NE(ecoute.Socket(), INVALID_SOCKET);
    const HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
    ASSERT_NE(port, nullptr);
    const SOCKET place = plateforme::socket(AF_INET, SOCK_STREAM, 0);
    // The socket is attached while still unconnected, so key 7 belongs to place before any
    // connection exists.
    ASSERT_EQ(CreateIoCompletionPort(HandleDepuisSocket(place), port, 7, 1), port);

    const SOCKET client = plateforme::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(plateforme::connect(client, Sa(ecoute.Adresse()), ecoute.Longueur()), 0);
    const SOCKET acceptee = plateforme::accept(ecoute.Socket(), nullptr, nullptr);
    ASSERT_NE(acceptee, INVALID_SOCKET);
    // From here on the test talks to the connection through place alone.
    ASSERT_EQ(PlacerConnexionAcceptee(place, acceptee), 0);

    OVERLAPPED lecture{};
    char tampon[8] = {};
    DWORD lus = 0;
    // Nothing has been sent yet, and the send comes later on this same thread: a read that blocked
    // here would never return.
    ASSERT_FALSE(ReadFile(HandleDepuisSocket(place), tampon, sizeof tampon, &lus, &lecture));
    ASSERT_EQ(GetLastError(), ERROR_IO_PENDING);
    ASSERT_EQ(plateforme::send(client, "abc", 3, 0), 3);
    DWORD octets = 0;
    ULONG_PTR cle = 0;
    OVERLAPPED* fini = nullptr;
    ASSERT_TRUE(GetQueuedCompletionStatus(port, &octets, &cle, &fini, 10000));
    EXPECT_EQ(cle, 7u);
    EXPECT_EQ(fini, &lecture);
    EXPECT_EQ(std::string(tampon, octets), "abc");
    ASSERT_EQ(plateforme::send(place, "de", 2, 0), 2);
    char recu[2] = {};
    // MSG_WAITALL waits for both bytes even if they arrive separately.
    EXPECT_EQ(plateforme::recv(client, recu, 2, MSG_WAITALL), 2);
    EXPECT_EQ(std::string(recu, 2), "de");

    EXPECT_EQ(PlacerConnexionAcceptee(place, INVALID_SOCKET), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
    EXPECT_EQ(plateforme::closesocket(place), 0);
    EXPECT_EQ(plateforme::closesocket(client), 0);
    EXPECT_TRUE(CloseHandle(port));
}

TEST(Sockets, TextesDesAdresses) {
    // Decimal only, leading zeros decimal; short forms refused.
    const sockaddr_storage v4 = Adresse(AF_INET, u"010.000.001.255:0080");
    const auto& in4 = reinterpret_cast<const sockaddr_in&>(v4);
    // Network order, as stored in memory. Read as octal, 010 would have given 8 instead of 10.
    const uint8_t octets[4] = {10, 0, 1, 255};
    EXPECT_EQ(std::memcmp(&in4.sin_addr, octets, 4), 0);
    EXPECT_EQ(ntohs(in4.sin_port), 80);
    EXPECT_EQ(Texte(v4), u"10.0.1.255:80");
    // Among the refusals: hexadecimal, a two-part address, a port one above 65535, a negative
    // port, a colon with no port after it and a non-ASCII letter.
    for (const Char* refuse : {u"0x7f.0.0.1", u"127.1", u"127.0.0.1:65536", u"127.0.0.1:-1",
                               u"1.2.3.4:", u"", u"é.0.0.1"}) {
        sockaddr_storage adresse{};
        int longueur = sizeof adresse;
        String texte = refuse;
        EXPECT_EQ(WSAStringToAddressW(texte.data(), AF_INET, nullptr, Sa(adresse), &longueur),
                  SOCKET_ERROR)
            << EnUtf8(refuse);
        EXPECT_EQ(WSAGetLastError(), static_cast<int>(WSAEINVAL));
    }

    // A short address buffer gives the size needed.
    sockaddr_storage adresse{};
    int longueur = 8;
    String texte = u"::1";
    EXPECT_EQ(WSAStringToAddressW(texte.data(), AF_INET6, nullptr, Sa(adresse), &longueur),
              SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), static_cast<int>(WSAEFAULT));
    EXPECT_EQ(longueur, static_cast<int>(sizeof(sockaddr_in6)));
    // longueur now holds the full size reported by the previous call, so this refusal comes from
    // the family and not from the buffer.
    EXPECT_EQ(WSAStringToAddressW(texte.data(), AF_UNIX, nullptr, Sa(adresse), &longueur),
              SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), static_cast<int>(WSAEINVAL));

    // A short text buffer gives the length needed, terminating zero included.
    sockaddr_storage v6 = Adresse(AF_INET6, u"[2001:db8::1%2]:8080");
    Char petit[4];
    uint32_t taille = 4;
    EXPECT_EQ(WSAAddressToStringW(Sa(v6), sizeof v6, nullptr, petit, &taille), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), static_cast<int>(WSAEFAULT));
    // The text has 20 characters, so 21 are needed.
    EXPECT_EQ(taille, String(u"[2001:db8::1%2]:8080").size() + 1);
    EXPECT_EQ(Texte(v6), u"[2001:db8::1%2]:8080");

    in_addr brut4{};
    // Three outcomes: 1 for a parsed address, 0 for a text that is not a bare address (here
    // because of the port), -1 for an unsupported family, the case whose error code is checked.
    EXPECT_EQ(InetPtonW(AF_INET, u"192.0.2.1", &brut4), 1);
    EXPECT_EQ(InetPtonW(AF_INET, u"192.0.2.1:80", &brut4), 0);
    EXPECT_EQ(InetPtonW(AF_UNIX, u"192.0.2.1", &brut4), -1);
    EXPECT_EQ(WSAGetLastError(), static_cast<int>(WSAEAFNOSUPPORT));
    Char ecrit[46];
    // Also shows that the two failed calls above left brut4 as the first one filled it.
    ASSERT_NE(InetNtopW(AF_INET, &brut4, ecrit, 46), nullptr);
    EXPECT_EQ(String(ecrit), u"192.0.2.1");
    EXPECT_EQ(InetNtopW(AF_INET, &brut4, ecrit, 5), nullptr);
    in6_addr brut6{};
    EXPECT_EQ(InetPtonW(AF_INET6, u"FE80::A", &brut6), 1);
    ASSERT_NE(InetNtopW(AF_INET6, &brut6, ecrit, 46), nullptr);
    EXPECT_EQ(String(ecrit), u"fe80::a");
}

// The numbers of an address text: decimal digits only, up to the part's maximum.
TEST(Sockets, NombresDesTextesDAdresse) {
    struct Cas {
        int Famille;
        const char16_t* Texte;
        // Whether the whole text must be accepted; one bad part refuses it all.
        bool Lu;
    };
    // The limits are tried on both sides: 255 and 256 for a byte, 65535 and 65536 for a port,
    // 4294967295 and 4294967296 for an IPv6 zone. The last would wrap to 0 in 32 bits, and the
    // twenty-digit port overflows even 64 bits, so a wrapped value must not pass. Leading zeros
    // add digits without changing the value and are accepted.
    const Cas cas[] = {
        {AF_INET, u"0.0.0.0", true},
        {AF_INET, u"255.255.255.255:65535", true},
        {AF_INET, u"000255.0.0.1:000080", true},
        {AF_INET, u"256.0.0.1", false},
        {AF_INET, u"1.2.3.4294967296", false},
        {AF_INET, u"1.2.3.4:65536", false},
        {AF_INET, u"1.2.3.4:99999999999999999999", false},
        {AF_INET, u"+1.2.3.4", false},
        {AF_INET, u"1.2.3.4:+80", false},
        {AF_INET, u" 1.2.3.4", false},
        {AF_INET, u"1.2.3.4: 80", false},
        {AF_INET, u"1.2.3.4:0x50", false},
        {AF_INET, u"1.2.3.4:$50", false},
        {AF_INET, u"1.2.3.a", false},
        {AF_INET, u"1.2..4", false},
        {AF_INET6, u"[::1%4294967295]:80", true},
        {AF_INET6, u"[::1%0004294967295]:80", true},
        {AF_INET6, u"[::1%4294967296]:80", false},
        {AF_INET6, u"[::1%]:80", false},
        {AF_INET6, u"[::1%-1]:80", false},
        {AF_INET6, u"[::1%x1]:80", false},
        {AF_INET6, u"[::1]:65535", true},
        {AF_INET6, u"[::1]:65536", false},
        {AF_INET6, u"[::1]:", false},
    };
    for (const Cas& c : cas) {
        sockaddr_storage adresse{};
        int longueur = sizeof adresse;
        String texte = c.Texte;
        EXPECT_EQ(c.Lu ? 0 : SOCKET_ERROR,
                  WSAStringToAddressW(texte.data(), c.Famille, nullptr, Sa(adresse), &longueur))
            << EnUtf8(c.Texte);
    }
}

TEST(Sockets, Resolution) {
    ADDRINFOW indications{};
    indications.ai_family = AF_INET;
    // Fixing the socket type avoids one entry per type for the same address.
    indications.ai_socktype = SOCK_STREAM;
    indications.ai_flags = AI_CANONNAME;
    ADDRINFOW* liste = nullptr;
    ASSERT_EQ(GetAddrInfoW(u"localhost", u"80", &indications, &liste), 0);
    ASSERT_NE(liste, nullptr);
    // The canonical name is carried by the first entry of the list.
    EXPECT_NE(liste->ai_canonname, nullptr);
    for (ADDRINFOW* p = liste; p != nullptr; p = p->ai_next) {
        EXPECT_EQ(p->ai_family, AF_INET);
        EXPECT_EQ(p->ai_addrlen, sizeof(sockaddr_in));
        sockaddr_storage adresse{};
        std::memcpy(&adresse, p->ai_addr, p->ai_addrlen);
        EXPECT_EQ(Texte(adresse), u"127.0.0.1:80");
    }
    FreeAddrInfoW(liste);

    indications = ADDRINFOW{};
    // Forbids a name lookup, so the failure does not depend on the network or a DNS server.
    indications.ai_flags = AI_NUMERICHOST;
    EXPECT_EQ(GetAddrInfoW(u"pas.une.adresse", nullptr, &indications, &liste),
              static_cast<int>(WSAHOST_NOT_FOUND));
    EXPECT_EQ(WSAGetLastError(), static_cast<int>(WSAHOST_NOT_FOUND));
    // liste still held the pointer freed above; a failed call must reset it to null.
    EXPECT_EQ(liste, nullptr);
    indications.ai_socktype = SOCK_STREAM;
    EXPECT_EQ(GetAddrInfoW(u"127.0.0.1", u"service-inexistant", &indications, &liste),
              static_cast<int>(WSATYPE_NOT_FOUND));
    indications.ai_family = 12345;
    EXPECT_EQ(GetAddrInfoW(u"127.0.0.1", nullptr, &indications, &liste),
              static_cast<int>(WSAEAFNOSUPPORT));
}

TEST(Sockets, ServicesEtPoste) {
    // The port comes back in network order inside an int, which leaves -1 free to mean "not
    // found". On a little-endian machine port 80 (0x0050) is returned as 0x5000, hence the ntohs.
    EXPECT_EQ(ntohs(static_cast<uint16_t>(PortDuService("http", "tcp"))), 80);
    EXPECT_EQ(PortDuService("service-inexistant", "tcp"), -1);

    char nom[256];
    ASSERT_EQ(plateforme::gethostname(nom, sizeof nom), 0);
    EXPECT_GT(std::strlen(nom), 0u);
    FIXED_INFO infos;
    uint32_t taille = 4;
    // Four bytes are too few, so the call writes the needed size into taille, and the second call
    // can use it as is.
    EXPECT_EQ(GetNetworkParams(&infos, &taille), ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(taille, sizeof(FIXED_INFO));
    ASSERT_EQ(GetNetworkParams(&infos, &taille), ERROR_SUCCESS);
    // gethostname is expected to give the full name: host "a" with domain "b.c" makes "a.b.c", and
    // without a domain the host name stands alone, with no trailing dot.
    const std::string complet = infos.DomainName[0] != 0
                                    ? std::string(infos.HostName) + "." + infos.DomainName
                                    : std::string(infos.HostName);
    EXPECT_EQ(complet, nom);

    // The loopback is up wherever the tests run.
    bool boucle = false;
    // Other interfaces may be listed too, in any order, so the loop searches for 127.0.0.1.
    // INADDR_LOOPBACK is in host order, hence the ntohl.
    for (const in_addr& adresse : AdressesIPv4Interfaces())
        boucle = boucle || ntohl(adresse.s_addr) == INADDR_LOOPBACK;
    EXPECT_TRUE(boucle);
}

} // namespace

// Datagrams and their read notices: cut datagrams, unreachable destinations, and the notice
// that comes once per wait for data, as a window message handled on the main thread.

#include "platform/rtl/ErreursSysteme.h"
#include "platform/system/Sockets.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/SelectionSockets.h"
#include "tests/support/EspaceReseauEssai.h"
#include "tests/support/Essais.h"
#include "tests/support/HorlogeEssai.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

using namespace plateforme;

namespace {

// A UDP socket on 127.0.0.1, port chosen by the system.
SOCKET SocketLocal(sockaddr_in& AAdresse) {
    const SOCKET s = plateforme::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    AAdresse = {};
    AAdresse.sin_family = AF_INET;
    AAdresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int taille = sizeof AAdresse;
    if (s == INVALID_SOCKET ||
        plateforme::bind(s, reinterpret_cast<sockaddr*>(&AAdresse), sizeof AAdresse) != 0 ||
        plateforme::getsockname(s, reinterpret_cast<sockaddr*>(&AAdresse), &taille) != 0)
        return INVALID_SOCKET;
    return s;
}

int Envoyer(SOCKET s, const std::string& ATexte, const sockaddr_in& ADestination) {
    return plateforme::sendto(s, ATexte.data(), static_cast<int>(ATexte.size()), 0,
                              reinterpret_cast<const sockaddr*>(&ADestination),
                              sizeof ADestination);
}

} // namespace

// A datagram longer than the buffer is cut and reported as WSAEMSGSIZE, with its source.
TEST(SelectionSockets, DatagrammeTropLong) {
    sockaddr_in a{}, b{};
    const SOCKET sa = SocketLocal(a), sb = SocketLocal(b);
    ASSERT_NE(INVALID_SOCKET, sa);
    ASSERT_NE(INVALID_SOCKET, sb);
    ASSERT_EQ(10, Envoyer(sa, "0123456789", b));
    char tampon[4] = {};
    sockaddr_storage source{};
    int tailleSource = sizeof source;
    EXPECT_EQ(SOCKET_ERROR,
              plateforme::recvfrom(sb, tampon, sizeof tampon, 0,
                                   reinterpret_cast<sockaddr*>(&source), &tailleSource));
    EXPECT_EQ(static_cast<int>(WSAEMSGSIZE), WSAGetLastError());
    EXPECT_EQ(0, std::memcmp(tampon, "0123", 4));
    EXPECT_EQ(static_cast<int>(sizeof(sockaddr_in)), tailleSource);
    EXPECT_EQ(a.sin_port, reinterpret_cast<sockaddr_in*>(&source)->sin_port);
    ASSERT_EQ(2, Envoyer(sa, "ok", b));
    EXPECT_EQ(2, plateforme::recvfrom(sb, tampon, sizeof tampon, 0, nullptr, nullptr));
    plateforme::closesocket(sa);
    plateforme::closesocket(sb);
}

// One notice while data waits, the next only after a receive; as window messages on the main
// thread, with the socket in wParam and FD_READ in lParam; none after the socket is closed.
TEST(SelectionSockets, UneNoticeParAttenteEnMessageDeFenetre) {
    sockaddr_in a{}, b{};
    const SOCKET sa = SocketLocal(a), sb = SocketLocal(b);
    ASSERT_NE(INVALID_SOCKET, sb);
    std::vector<TMessage> recus;
    HWND fenetre = AllocateHWnd([&](TMessage& AMessage) { recus.push_back(AMessage); });
    ASSERT_EQ(0, WSAAsyncSelect(sb, fenetre, WM_USER + 1, FD_READ));
    ASSERT_EQ(1, Envoyer(sa, "a", b));
    ASSERT_EQ(1, Envoyer(sa, "b", b));
    const auto attendre = [&](size_t ANombre) {
        return essais::AttendreQue([&] {
            essais::THorlogeEssai::Pomper();
            return recus.size() >= ANombre;
        });
    };
    ASSERT_TRUE(attendre(1));
    EXPECT_EQ(WM_USER + 1, recus[0].Msg);
    EXPECT_EQ(static_cast<WPARAM>(sb), recus[0].WParam);
    EXPECT_EQ(FD_READ, WSAGETSELECTEVENT(recus[0].LParam));
    EXPECT_EQ(0, WSAGETSELECTERROR(recus[0].LParam));
    // Two datagrams wait, one notice only until a receive re-enables it.
    essais::THorlogeEssai::Pomper();
    EXPECT_EQ(1u, recus.size());
    char c = 0;
    ASSERT_EQ(1, plateforme::recvfrom(sb, &c, 1, 0, nullptr, nullptr));
    ASSERT_TRUE(attendre(2));
    ASSERT_EQ(1, plateforme::recvfrom(sb, &c, 1, 0, nullptr, nullptr));
    EXPECT_EQ('b', c);
    // Other events than reading are not offered.
    EXPECT_EQ(SOCKET_ERROR, WSAAsyncSelect(sb, fenetre, WM_USER + 1, FD_READ | FD_WRITE));
    EXPECT_EQ(static_cast<int>(WSAEINVAL), WSAGetLastError());
    plateforme::closesocket(sb);
    plateforme::closesocket(sa);
    DeallocateHWnd(fenetre);
}

// Without a route, sendto says "host unreachable" (ENETUNREACH is what Linux gives).
TEST(SelectionSockets, DestinationSansRoute) {
    std::string raison;
    if (essais::DansUnEspaceReseauAPart(raison, true)) {
        if (!raison.empty()) GTEST_SKIP() << raison;
        return;
    }
    const struct {
        int Famille;
        const char* Adresse;
    } cas[] = {{AF_INET, "239.192.0.48"}, {AF_INET, "10.1.2.3"}, {AF_INET6, "ff88::30"}};
    for (const auto& c : cas) {
        const SOCKET s = plateforme::socket(c.Famille, SOCK_DGRAM, IPPROTO_UDP);
        ASSERT_NE(INVALID_SOCKET, s) << c.Adresse;
        sockaddr_storage d{};
        d.ss_family = static_cast<sa_family_t>(c.Famille);
        int taille;
        if (c.Famille == AF_INET) {
            auto* v4 = reinterpret_cast<sockaddr_in*>(&d);
            inet_pton(AF_INET, c.Adresse, &v4->sin_addr);
            v4->sin_port = htons(55000);
            taille = sizeof *v4;
        } else {
            auto* v6 = reinterpret_cast<sockaddr_in6*>(&d);
            inet_pton(AF_INET6, c.Adresse, &v6->sin6_addr);
            v6->sin6_port = htons(55000);
            taille = sizeof *v6;
        }
        EXPECT_EQ(SOCKET_ERROR,
                  plateforme::sendto(s, "x", 1, 0, reinterpret_cast<sockaddr*>(&d), taille))
            << c.Adresse;
        EXPECT_EQ(static_cast<int>(WSAEHOSTUNREACH), WSAGetLastError()) << c.Adresse;
        plateforme::closesocket(s);
    }
    EXPECT_EQ(u"Une opération de socket a été tentée vers un hôte impossible à atteindre.",
              SysErrorMessage(WSAEHOSTUNREACH));
}

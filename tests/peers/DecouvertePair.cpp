/*
 * Builds discovery answers, sound or deliberately faulty, and serves them over UDP from a
 * background thread that text commands steer. A steering line goes through Traiter, which changes
 * the mode or the description, or calls Ecouter to open the sockets and start the thread. For each
 * request, Boucle asks its callback for the datagrams, which ReponsesDecouvertePair makes from the
 * mode and description of that moment, so a change applies from the next request on. Two mutexes
 * split the shared state: the responder's guards the requests heard, the group's guards the mode
 * and description.
 */
#include "tests/peers/DecouvertePair.h"

#include "platform/rtl/Chaines.h"
#include "windows/ReponseRechercheUDP.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace pair_serveur {

TEnvoiHost DescriptionDecouvertePair() {
    TEnvoiHost d;
    d.GenreProduit = PKT_Vellary;
    d.GenreApplication = GAI_ServeurDonnees;
    // Version and StrVersion carry the same version in two forms; the "version" steering line
    // changes both together.
    d.Version = TypeVersion::Create({1, 0, 0, 0});
    d.StrVersion = u"1.0.0.0";
    d.PaysDistribution = FRANCE;
    d.VersionWindows = u"Linux";
    d.NomFichier = u"Base simulée";
    d.Host = u"serveur-simule";
    d.PortTcp = 55100;
    d.IdentServeurDonnees = 7;
    d.NomPlanning = u"Planning";
    d.IdentifiantBase = u"{0B1D5C2E-0000-4000-8000-000000000001}";
    d.UrlEspace = {u"https://serveur-simule/espace"};
    return d;
}

namespace {

TBytes Texte(const std::string& AXml) {
    return TBytes(AXml.begin(), AXml.end());
}

// Drops the element <ANom>...</ANom>.
std::string SansElement(std::string ATexte, const std::string& ANom) {
    // Only the first occurrence goes, and a text lacking either tag comes back unchanged. With
    // "Host", "<a><Host>x</Host></a>" has debut 3 and fin 10, so 10 + 7 - 3 = 14 characters are
    // erased and "<a></a>" is left.
    const size_t debut = ATexte.find("<" + ANom + ">");
    const std::string fermeture = "</" + ANom + ">";
    const size_t fin = ATexte.find(fermeture, debut);
    if (debut != std::string::npos && fin != std::string::npos)
        ATexte.erase(debut, fin + fermeture.size() - debut);
    return ATexte;
}

} // namespace

std::vector<TBytes> ReponsesDecouvertePair(const std::string& AMode, const TEnvoiHost& ADescription,
                                           bool& AConnu) {
    using namespace ReponseRechercheUDP;
    // Set before the mode tests because "silence" and an unknown mode both return an empty vector;
    // this flag alone tells them apart.
    AConnu = true;
    const TBytes charge = ADescription.Serialiser();
    const std::string xml(charge.begin(), charge.end());
    if (AMode == "bon") return {EnvelopperReponseRechercheUDP(charge)};
    if (AMode == "silence") return {};
    // The header and the check word of an empty payload: 12 bytes.
    if (AMode == "douze") return {EnvelopperReponseRechercheUDP({})};
    if (AMode == "entete") {
        TBytes d = EnvelopperReponseRechercheUDP(charge);
        // The cast wraps 255 to 0, so the first byte differs from the right one whatever its
        // value.
        d[0] = static_cast<uint8_t>(d[0] + 1);
        return {d};
    }
    if (AMode == "crc") {
        TBytes d = EnvelopperReponseRechercheUDP(charge);
        // Flipping one bit after wrapping leaves the payload intact, so the mismatch comes from
        // the check word alone.
        d[8] ^= 0x01;
        return {d};
    }
    if (AMode == "sansdecl") {
        const size_t fin = xml.find("?>");
        // The text is cut before it is wrapped, so the envelope is built over the shortened
        // payload. fin + 2 steps over the two characters of "?>".
        return {EnvelopperReponseRechercheUDP(Texte(xml.substr(fin + 2)))};
    }
    if (AMode == "manquant")
        return {EnvelopperReponseRechercheUDP(Texte(SansElement(xml, "Host")))};
    if (AMode == "genreprocess")
        return {EnvelopperReponseRechercheUDP(Texte(SansElement(xml, "GenreApplication")))};
    AConnu = false;
    return {};
}

// Opens no socket and starts no thread; that waits for Ecouter.
TRepondeurDecouverte::TRepondeurDecouverte(TReponses AReponses) : FReponses(std::move(AReponses)) {}

TRepondeurDecouverte::~TRepondeurDecouverte() {
    Arreter();
}

// Can be called repeatedly or before any Ecouter: the thread is joined only if it runs, and closed
// descriptors go back to -1.
void TRepondeurDecouverte::Arreter() {
    if (FFil.joinable()) {
        const uint64_t un = 1;
        // Boucle waits in poll without a timeout; making the eventfd readable is what wakes it.
        [[maybe_unused]] const ssize_t n = ::write(FArret, &un, sizeof un);
        // The join comes before the closes, so the thread cannot use a descriptor that is closed
        // or already reused by another open.
        FFil.join();
    }
    for (int* fd : {&FSocketV4, &FSocketV6, &FArret}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

namespace {

// Joins are best effort: a refused one is ignored and does not make Ecouter fail.
void Rejoindre(int AV4, int AV6) {
    ifaddrs* liste = nullptr;
    if (::getifaddrs(&liste) != 0) return;
    in_addr groupeV4{};
    ::inet_pton(AF_INET, "239.192.0.48", &groupeV4);
    in6_addr groupeV6{};
    ::inet_pton(AF_INET6, "ff88::30", &groupeV6);
    // getifaddrs lists one entry per address, so an interface with several addresses comes up
    // several times. Entries without an address are skipped before the family is read.
    for (ifaddrs* a = liste; a; a = a->ifa_next) {
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_MULTICAST)) continue;
        if (a->ifa_addr->sa_family == AF_INET) {
            ip_mreq m{};
            m.imr_multiaddr = groupeV4;
            m.imr_interface = reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr;
            ::setsockopt(AV4, IPPROTO_IP, IP_ADD_MEMBERSHIP, &m, sizeof m);
        } else if (a->ifa_addr->sa_family == AF_INET6) {
            ipv6_mreq m{};
            m.ipv6mr_multiaddr = groupeV6;
            // IPv6 picks the interface by index, where the IPv4 request above names it by its
            // local address.
            m.ipv6mr_interface = ::if_nametoindex(a->ifa_name);
            ::setsockopt(AV6, IPPROTO_IPV6, IPV6_JOIN_GROUP, &m, sizeof m);
        }
    }
    ::freeifaddrs(liste);
}

} // namespace

bool TRepondeurDecouverte::Ecouter(uint16_t APort, std::string& AErreur) {
    // Stopping first lets the same object listen again, on the same port or another; the requests
    // already heard are kept.
    Arreter();
    FSocketV4 = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    FSocketV6 = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    FArret = ::eventfd(0, EFD_CLOEXEC);
    const int un = 1;
    sockaddr_in a4{};
    a4.sin_family = AF_INET;
    a4.sin_port = htons(APort);
    sockaddr_in6 a6{};
    a6.sin6_family = AF_INET6;
    a6.sin6_port = htons(APort);
    // The chain stops at the first failure. IPV6_V6ONLY keeps the IPv6 socket off IPv4 traffic, so
    // both sockets can bind the same port, and the two packet-info options make recvmsg report the
    // address each request was sent to.
    if (FSocketV4 < 0 || FSocketV6 < 0 || FArret < 0 ||
        ::setsockopt(FSocketV4, SOL_SOCKET, SO_REUSEADDR, &un, sizeof un) != 0 ||
        ::setsockopt(FSocketV6, SOL_SOCKET, SO_REUSEADDR, &un, sizeof un) != 0 ||
        ::setsockopt(FSocketV6, IPPROTO_IPV6, IPV6_V6ONLY, &un, sizeof un) != 0 ||
        ::setsockopt(FSocketV4, IPPROTO_IP, IP_PKTINFO, &un, sizeof un) != 0 ||
        ::setsockopt(FSocketV6, IPPROTO_IPV6, IPV6_RECVPKTINFO, &un, sizeof un) != 0 ||
        ::bind(FSocketV4, reinterpret_cast<sockaddr*>(&a4), sizeof a4) != 0 ||
        ::bind(FSocketV6, reinterpret_cast<sockaddr*>(&a6), sizeof a6) != 0) {
        // The message is made before Arreter, whose system calls could overwrite errno.
        AErreur = std::string("écoute UDP impossible : ") + std::strerror(errno);
        Arreter();
        return false;
    }
    Rejoindre(FSocketV4, FSocketV6);
    // Started last, once the descriptors that Boucle reads are all set.
    FFil = std::thread([this] { Boucle(); });
    return true;
}

// Returns a copy taken under the lock, so the caller can read it while the thread goes on adding
// requests.
std::vector<TDemandeDecouverteEntendue> TRepondeurDecouverte::Demandes() const {
    std::lock_guard verrou(FVerrou);
    return FDemandes;
}

void TRepondeurDecouverte::Boucle() {
    for (;;) {
        pollfd attentes[3] = {{FSocketV4, POLLIN, 0}, {FSocketV6, POLLIN, 0}, {FArret, POLLIN, 0}};
        if (::poll(attentes, 3, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // The stop event is tested before the sockets, so requests still waiting are dropped once
        // Arreter has signalled.
        if (attentes[2].revents) return;
        for (int i = 0; i < 2; ++i) {
            if (!(attentes[i].revents & POLLIN)) continue;
            const int fd = attentes[i].fd;
            // Larger than the biggest UDP payload, so a datagram is not truncated before it is
            // tested.
            TBytes octets(70000);
            sockaddr_storage source{};
            alignas(cmsghdr) char controle[256];
            iovec morceau{octets.data(), octets.size()};
            msghdr m{};
            m.msg_name = &source;
            m.msg_namelen = sizeof source;
            m.msg_iov = &morceau;
            m.msg_iovlen = 1;
            m.msg_control = controle;
            m.msg_controllen = sizeof controle;
            const ssize_t n = ::recvmsg(fd, &m, 0);
            if (n < 0) continue;
            octets.resize(static_cast<size_t>(n));
            if (!ReponseRechercheUDP::EstDemandeRechercheUDP(octets)) continue;
            TDemandeDecouverteEntendue demande;
            demande.Famille = i == 0 ? AF_INET : AF_INET6;
            demande.Octets = octets;
            char texte[INET6_ADDRSTRLEN] = {};
            for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c)) {
                if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
                    in_pktinfo info;
                    // Copied out because CMSG_DATA is not guaranteed to be aligned for the
                    // structure.
                    std::memcpy(&info, CMSG_DATA(c), sizeof info);
                    ::inet_ntop(AF_INET, &info.ipi_addr, texte, sizeof texte);
                } else if (c->cmsg_level == IPPROTO_IPV6 && c->cmsg_type == IPV6_PKTINFO) {
                    in6_pktinfo info;
                    std::memcpy(&info, CMSG_DATA(c), sizeof info);
                    ::inet_ntop(AF_INET6, &info.ipi6_addr, texte, sizeof texte);
                }
            }
            demande.Destination = texte;
            // Called without FVerrou held, and before demande is moved into the list.
            const std::vector<TBytes> reponses = FReponses(demande);
            {
                std::lock_guard verrou(FVerrou);
                // Recorded before the answers are sent, so whoever receives an answer already
                // finds its request counted; silent requests count too.
                FDemandes.push_back(std::move(demande));
            }
            for (const TBytes& r : reponses)
                ::sendto(fd, r.data(), r.size(), 0, reinterpret_cast<sockaddr*>(&source),
                         m.msg_namelen);
        }
    }
}

namespace {

// Steers one responder by text lines. FVerrou is needed because those lines change the mode and
// description that the responder's thread reads for its answers.
class TGroupeDecouvertePair : public TGroupeServicesPair {
public:
    TGroupeDecouvertePair()
        : FDescription(DescriptionDecouvertePair()),
          FRepondeur([this](const TDemandeDecouverteEntendue&) {
              std::lock_guard verrou(FVerrou);
              bool connu = false;
              return ReponsesDecouvertePair(FMode, FDescription, connu);
          }) {}

    // Nothing is offered on the interlocutor; this group answers over UDP only.
    void Offrir(TInterlocuteurServiceCommunication*, int32_t, const TAppelPair&) override {}

    // False means the command belongs to another group. A malformed "decouverte" line still
    // returns true, with the refusal in AReponse, as does a failed listen with its reason.
    bool Traiter(const std::string& ACommande, const std::vector<std::string>& AMots,
                 const std::string& AReste, std::string& AReponse) override {
        if (ACommande != "decouverte") return false;
        if (AMots.size() < 2) return Refuser(AReste, AReponse);
        const std::string& quoi = AMots[0];
        std::lock_guard verrou(FVerrou);
        try {
            if (quoi == "ecoute") {
                const int port = std::stoi(AMots[1]);
                if (port < 1 || port > 65535) return Refuser(AReste, AReponse);
                std::string erreur;
                if (!FRepondeur.Ecouter(static_cast<uint16_t>(port), erreur)) AReponse = erreur;
            } else if (quoi == "mode") {
                bool connu = false;
                // A trial run whose datagrams are discarded: it only checks the name, so an
                // unknown mode leaves the current one in place.
                ReponsesDecouvertePair(AMots[1], FDescription, connu);
                if (!connu) return Refuser(AReste, AReponse);
                FMode = AMots[1];
            } else if (quoi == "hote") {
                FDescription.Host = plateforme::DeUtf8(AMots[1]);
            } else if (quoi == "port") {
                const int port = std::stoi(AMots[1]);
                if (port < 1 || port > 65535) return Refuser(AReste, AReponse);
                FDescription.PortTcp = static_cast<uint16_t>(port);
            } else if (quoi == "version") {
                if (!TypeVersion::TryDepuisChaine(plateforme::DeUtf8(AMots[1]),
                                                  FDescription.Version))
                    return Refuser(AReste, AReponse);
                // Reached only once the text has parsed, so a refused version leaves the old
                // string.
                FDescription.StrVersion = plateforme::DeUtf8(AMots[1]);
            } else {
                return Refuser(AReste, AReponse);
            }
        } catch (const std::exception&) {
            return Refuser(AReste, AReponse);
        }
        return true;
    }

    void Etat(std::vector<std::pair<std::string, std::string>>& APaires) const override {
        // Demandes takes and releases the responder's own lock before this group's is taken, so
        // the two are not nested here.
        APaires.emplace_back("decouvertedemandes", std::to_string(FRepondeur.Demandes().size()));
        std::lock_guard verrou(FVerrou);
        APaires.emplace_back("decouvertemode", FMode);
    }

private:
    static bool Refuser(const std::string& AReste, std::string& AReponse) {
        AReponse = "invalide decouverte " + AReste;
        return true;
    }

    mutable std::mutex FVerrou;
    std::string FMode = "bon";
    TEnvoiHost FDescription;
    // Declared last so that it is destroyed first: its destructor joins the thread while the
    // mutex, mode and description that the callback uses still exist.
    TRepondeurDecouverte FRepondeur;
};

} // namespace

std::unique_ptr<TGroupeServicesPair> CreerGroupeDecouvertePair() {
    return std::make_unique<TGroupeDecouvertePair>();
}

} // namespace pair_serveur

#pragma once
// The simulated server's answers to the console's UDP server search: a responder listening on
// the search port (IPv4 and IPv6, both groups joined on every multicast interface) that
// answers each request to the address and port it came from, as the servers of the suite do,
// or with one of the faulty answers a test needs; and the peer group that steers it.
//
// Steering, each line led by "decouverte":
//   decouverte ecoute <port>          listen (again) on that UDP port
//   decouverte mode <mode>            bon, douze (12 bytes), entete (another header), crc (a
//                                     wrong check word), sansdecl (no "<?"), manquant (no
//                                     Host), genreprocess (GenreProcess and no
//                                     GenreApplication), silence (no answer: expiry)
//   decouverte hote <name>            the Host it describes
//   decouverte port <n>               the PortTcp it describes
//   decouverte version <a.b.c.d>      its version
// Read back: decouvertedemandes (requests heard), decouvertemode.

#include "communication/EnvoiHost.h"
#include "tests/peers/GroupesServicesPair.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pair_serveur {

// The description the simulated server gives of itself by default.
TEnvoiHost DescriptionDecouvertePair();
// The datagrams a mode answers with (none for "silence", empty vector for an unknown mode).
std::vector<TBytes> ReponsesDecouvertePair(const std::string& AMode, const TEnvoiHost& ADescription,
                                           bool& AConnu);

struct TDemandeDecouverteEntendue {
    int Famille = 0;         // AF_INET or AF_INET6
    std::string Destination; // the address the request was sent to, as text
    TBytes Octets;
};

class TRepondeurDecouverte {
public:
    // The answers to one request (from the thread of the responder).
    using TReponses = std::function<std::vector<TBytes>(const TDemandeDecouverteEntendue&)>;

    explicit TRepondeurDecouverte(TReponses AReponses);
    ~TRepondeurDecouverte();
    TRepondeurDecouverte(const TRepondeurDecouverte&) = delete;
    TRepondeurDecouverte& operator=(const TRepondeurDecouverte&) = delete;

    // False (with the reason) when a socket cannot listen on the port.
    bool Ecouter(uint16_t APort, std::string& AErreur);
    void Arreter();
    std::vector<TDemandeDecouverteEntendue> Demandes() const;

private:
    void Boucle();

    TReponses FReponses;
    int FSocketV4 = -1;
    int FSocketV6 = -1;
    int FArret = -1;
    std::thread FFil;
    mutable std::mutex FVerrou;
    std::vector<TDemandeDecouverteEntendue> FDemandes;
};

std::unique_ptr<TGroupeServicesPair> CreerGroupeDecouvertePair();

} // namespace pair_serveur

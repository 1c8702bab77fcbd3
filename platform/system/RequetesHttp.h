#pragma once
// One HTTP(S) exchange over libcurl, run on a thread of its own so that the caller waits
// through its own waiting service. TLS peers are always verified; only http and https are
// spoken and redirections are not followed (the caller decides what to fetch).

#include "platform/system/ErreursHttp.h"
#include "platform/system/UrlsHttp.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace plateforme {

// The PEM file of the authorities that TLS peers are verified against, instead of the system's
// store, for the exchanges started from then on; "" (the start) is the system's store. A seam
// for tests, which trust an authority of their own.
void DefinirAutoritesTls(const std::string& AFichierPem);

// Proxy kinds, as the client's setting names them.
constexpr uint32_t kProxyParDefaut = 0; // the environment's proxy variables
constexpr uint32_t kSansProxy = 1;
constexpr uint32_t kProxyNomme = 3;

struct TypeParametresRequeteHttp {
    bool Https = false;
    std::string NomServeur; // a host name, an IPv4 address or an IPv6 address without brackets
    uint16_t Port = 0;
    std::string Chemin; // path and query, beginning with "/"
    std::string Methode = "GET";
    std::string VersionHttp = "HTTP/1.1";
    std::string UserAgent;
    std::vector<std::string> Entetes; // "Name: value" lines
    std::vector<uint8_t> Corps;
    uint32_t GenreProxy = kProxyParDefaut;
    std::string Proxy;          // with kProxyNomme: host:port
    std::string PasDeProxyPour; // entries separated by ";"
    bool AnciennesVersionsTls = false;
    bool SansTls13 = false;
    // Time-outs in milliseconds; 0 keeps libcurl's own.
    int32_t DelaiResolution = 0;
    int32_t DelaiConnexion = 0;
    int32_t DelaiEnvoi = 0;
    int32_t DelaiReception = 0;
};

struct TypeReponseRequeteHttp {
    uint32_t CodeErreur = 0; // one of the codes above, 0 when the exchange completed
    std::string TexteErreur; // libcurl's detail, for the error message
    long Statut = 0;
    std::string TexteStatut;  // the reason phrase
    std::string Version;      // "HTTP/1.1"
    std::string EntetesBruts; // the status line and the header lines, CR LF separated
    std::vector<std::pair<std::string, std::string>> Entetes;
    std::vector<uint8_t> Corps;
};

class TTransfertHttp {
public:
    // Starts the exchange; AFin runs on the exchange's thread once it has ended.
    TTransfertHttp(TypeParametresRequeteHttp AParametres, std::function<void()> AFin);
    // Interrupts an exchange still running and waits for its thread.
    ~TTransfertHttp();
    TTransfertHttp(const TTransfertHttp&) = delete;
    TTransfertHttp& operator=(const TTransfertHttp&) = delete;

    bool Termine() const { return FTermine.load(std::memory_order_acquire); }
    // The exchange ends soon after with ERROR_WINHTTP_OPERATION_CANCELLED.
    void Interrompre() { FInterrompu.store(true, std::memory_order_release); }
    // Blocks the calling thread until the exchange has ended.
    void AttendreFin() {
        if (FThread.joinable()) FThread.join();
    }
    // Valid once Termine().
    const TypeReponseRequeteHttp& Reponse() const { return FReponse; }

    // The first header of that name (ignoring case), empty when absent.
    std::string Entete(const std::string& ANom) const;

private:
    void Executer();

    TypeParametresRequeteHttp FParametres;
    std::function<void()> FFin;
    TypeReponseRequeteHttp FReponse;
    std::atomic<bool> FTermine{false};
    std::atomic<bool> FInterrompu{false};
    std::thread FThread;
};

} // namespace plateforme

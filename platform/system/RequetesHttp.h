#pragma once
// HTTP(S) exchanges over libcurl, driven on the calling thread: a session holds one multi
// handle (its connection cache keeps connections alive from one request to the next), an
// epoll descriptor watching the sockets libcurl asks for and a timer descriptor for its
// time-outs. The session is a waitable object: a wait that watches it calls Servir when it
// is reported, and the transfers tell their receivers what came, on that thread, no thread
// of their own. TLS peers are always verified; only http and https are spoken and
// redirections are not followed (the caller decides what to fetch).

#include "platform/rtl/Synchro.h"
#include "platform/system/ErreursHttp.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plateforme {

// The PEM file of the authorities that TLS peers are verified against, instead of the system's
// store, for the exchanges started from then on; "" (the start) is the system's store. A seam
// for tests, which trust an authority of their own.
void DefinirAutoritesTls(const std::string& AFichierPem);

// Proxy kinds, as the client's setting names them.
constexpr uint32_t kProxyParDefaut = 0; // libcurl's own: the environment's variables
constexpr uint32_t kSansProxy = 1;
constexpr uint32_t kProxyNomme = 3;
constexpr uint32_t kProxyAutomatique = 4; // chosen per request by the caller (as 0 here)

// Proxy authentication schemes, one bit each.
constexpr uint32_t kSchemaBasic = 1;
constexpr uint32_t kSchemaNtlm = 2;
constexpr uint32_t kSchemaPassport = 4;
constexpr uint32_t kSchemaDigest = 8;
constexpr uint32_t kSchemaNegotiate = 16;

// Secure protocol bits, as the client's setting names them.
constexpr uint32_t kProtocoleTls1_0 = 0x80;
constexpr uint32_t kProtocoleTls1_1 = 0x200;
constexpr uint32_t kProtocoleTls1_2 = 0x800;
constexpr uint32_t kProtocoleTls1_3 = 0x2000;

// The step of an exchange a failure belongs to.
constexpr uint32_t kApiReceiveResponse = 1;
constexpr uint32_t kApiQueryDataAvailable = 2;
constexpr uint32_t kApiReadData = 3;
constexpr uint32_t kApiWriteData = 4;
constexpr uint32_t kApiSendRequest = 5;

// The body a response may have by default: beyond it the exchange fails, so that a server
// cannot fill the memory.
constexpr uint64_t kTailleMaxReponseParDefaut = 256ull * 1024 * 1024;

// The error code of a libcurl result (0 for success).
uint32_t CodeErreurDeCurl(int ACodeCurl);

// Told what a transfer brings, on the thread that serves its session, from Servir.
class IRecepteurTransfertHttp {
public:
    // The headers of the final answer are complete (before its first body bytes).
    virtual void EntetesDisponibles() = 0;
    virtual void DonneesRecues(const uint8_t* AOctets, size_t ATaille) = 0;
    // The exchange ended: ACode 0, or the error code and the step (kApi...) that failed.
    virtual void TransfertTermine(uint32_t ACode, uint32_t AApi) = 0;
    // Fills at most ATaille bytes of the body to send; the count given, 0 at its end. False
    // aborts the exchange (the receiver keeps why).
    virtual bool LireCorpsAEnvoyer(uint8_t* ATampon, size_t ATaille, size_t& ALus) = 0;
    // The body is sent again from its start (libcurl rewinds it for an authentication step).
    virtual bool RembobinerCorps() = 0;

protected:
    ~IRecepteurTransfertHttp() = default;
};

class TTransfertHttp;

class TSessionHttp : public TObjetAttente {
public:
    // Null with the error code in ACode when libcurl or a descriptor is missing.
    static std::unique_ptr<TSessionHttp> Creer(uint32_t& ACode);
    ~TSessionHttp() override;

    // Readable while a socket or the timer of libcurl is ready.
    int Descripteur() const override { return FEpoll; }
    bool Acquerir() override { return true; }
    // Acts on what is ready, without waiting: the transfers' receivers are told from here.
    void Servir();
    // Milliseconds to libcurl's next time-out, -1 when it has none.
    int64_t DelaiAvantEcheance() const;

    // The session's settings, read by every transfer started afterwards.
    void DefinirUserAgent(const std::string& AUserAgent) { FUserAgent = AUserAgent; }
    const std::string& UserAgent() const { return FUserAgent; }
    // Kind 0 default, 1 none, 3 named (AServeur: "host:port" or "scheme=host:port;..."; the
    // bypass list separated by ";", "<local>" for the names without a dot).
    void DefinirProxy(uint32_t AGenre, const std::string& AServeur,
                      const std::string& APasDeProxyPour);
    // The secure protocol bits (kProtocole...): the lowest and highest give libcurl's range;
    // TLS 1.0 and 1.1 also lower OpenSSL's security level to 0 so that their ciphers work.
    void DefinirProtocolesSecurises(uint32_t AProtocoles);
    // The protocols set, none when the system's choice applies.
    std::optional<uint32_t> ProtocolesSecurises() const { return FProtocoles; }
    // How many settings were made on the session (proxy, protocols): a seam for tests.
    uint32_t NombreReglages() const { return FNombreReglages; }

    struct TProxy {
        uint32_t Genre = kProxyParDefaut;
        std::string Serveur;
        std::string PasDeProxyPour;
    };
    const TProxy& Proxy() const { return FProxy; }

    // For the transfers.
    void* Multi() const { return FMulti; }
    void Ajouter(TTransfertHttp* ATransfert);
    void Retirer(TTransfertHttp* ATransfert);

    // After a call that may have changed libcurl's wishes (adding a transfer): acts at once
    // on a zero time-out, tells the ended transfers, then sets the timer.
    void Avancer();
    // After a call made where the transfers must not be told (taking one out): only the
    // timer is set.
    void ReglerMinuterie();
    // For the transfers' easy handles: the connections' sockets are opened and closed
    // here, so that a kept one stays watched from one request to the next.
    static int OuvrirSocket(void* ASession, int ABut, void* AAdresse);
    static int FermerSocket(void* ASession, int ASocket);

    // An easy handle and what was last set on it: a transfer takes one kept by the session
    // and sets only what differs, and gives it back without the credentials it was given.
    struct TPoignee;
    TPoignee* PrendrePoignee(); // null when libcurl gave none
    void RendrePoignee(TPoignee* APoignee);

private:
    TSessionHttp() = default;
    static int SurSocket(void* AEasy, int ASocket, int AAction, void* ASession, void*);
    static int SurMinuterie(void* AMulti, long ADelai, void* ASession);
    void LireTermines();

    // A socket libcurl handed to the epoll descriptor.
    struct TSocket {
        int Fd;
        uint32_t Evenements = 0; // as registered
        bool Inscrit = false;    // in the epoll descriptor
        bool Surveille = false;  // libcurl watches it
        bool Connexion = false;  // opened here: its closing is known
    };
    TSocket* TrouverSocket(int AFd);
    void OublierSocket(int AFd);

    void* FMulti = nullptr;
    int FEpoll = -1;
    int FMinuterie = -1;
    std::vector<TSocket> FSockets;
    // libcurl's deadline and the kernel timer's, in CLOCK_MONOTONIC nanoseconds, -1 for none:
    // the kernel timer is set only when it would fire after the deadline; one that fires
    // earlier is set again.
    int64_t FEcheance = -1;
    int64_t FEcheanceArmee = -1;
    // libcurl asked to act now (a zero time-out): done when its call has returned.
    bool FAgirMaintenant = false;
    bool FEnAvance = false;
    std::string FUserAgent;
    TProxy FProxy;
    std::optional<uint32_t> FProtocoles;
    uint32_t FNombreReglages = 0;
    std::vector<TTransfertHttp*> FTransferts;
    std::vector<std::unique_ptr<TPoignee>> FPoignees; // not in use
};

// One request on a session: one easy handle, taken from the session's and given back at the
// end, set up then sent (and sent again as often as the caller wants: after a proxy's 407
// with new credentials).
class TTransfertHttp {
public:
    // ANomServeur: a host name, an IPv4 address or an IPv6 address without brackets;
    // AChemin: path and query. Valide() is false when libcurl gave no handle.
    TTransfertHttp(TSessionHttp& ASession, IRecepteurTransfertHttp& ARecepteur, bool AHttps,
                   const std::string& ANomServeur, uint16_t APort, const std::string& AChemin,
                   const std::string& AMethode, const std::string& AVersionHttp, bool ASansCache);
    ~TTransfertHttp();
    TTransfertHttp(const TTransfertHttp&) = delete;
    TTransfertHttp& operator=(const TTransfertHttp&) = delete;

    bool Valide() const { return FPoignee != nullptr; }
    // This request's own named proxy ("host:port", or the session's list form), with no
    // bypass list.
    void DefinirProxy(const std::string& AProxy);
    // Proxy credentials for exactly that scheme; libcurl keeps its copies. An unknown scheme
    // sends none.
    void DefinirAuthProxy(uint32_t ASchema, const std::string& AIdentifiant,
                          const std::string& AMotDePasse);
    // Milliseconds; 0 or less: none.
    void DefinirDelais(int32_t AResolution, int32_t AConnexion, int32_t AEnvoi, int32_t AReception);
    void DefinirTailleMaxReponse(uint64_t ATaille) { FTailleMax = ATaille; }

    // Starts the exchange with the extra header lines and a body of ATailleCorps bytes,
    // which the receiver gives (none when 0 and the method sends none).
    void Envoyer(const std::vector<std::string>& AEntetes, uint64_t ATailleCorps);
    // Stops an exchange in flight; nothing more is told.
    void Arreter();
    bool EnCours() const { return FEnCours; }

    // The final answer, once its headers came.
    const std::string& Version() const { return FVersion; }
    const std::string& Statut() const { return FStatut; }
    const std::string& TexteStatut() const { return FTexteStatut; }
    // The status line and the header lines as received, CR LF ended, with the empty line.
    const std::string& EntetesBruts() const { return FEntetes; }
    // The first header of that name (ignoring case), empty when absent.
    std::string Entete(const std::string& ANom) const;
    // The schemes offered by the Proxy-Authenticate headers, and the first of them.
    uint32_t SchemasProxyOfferts(uint32_t& APremier) const;
    // The proxy's answer to the tunnel's CONNECT, 0 when none.
    long CodeConnect() const;

    // For the session.
    void Terminer(int ACodeCurl);

private:
    friend class TSessionHttp; // sets the callbacks on the handles it keeps

    // Their data is the handle's record, which names the transfer that has it.
    static size_t SurEntete(char* AOctets, size_t ATaille, size_t ANombre, void* APoignee);
    static size_t SurDonnees(char* AOctets, size_t ATaille, size_t ANombre, void* APoignee);
    static size_t SurLecture(char* AOctets, size_t ATaille, size_t ANombre, void* APoignee);
    static int SurRembobinage(void* APoignee, int64_t ADecalage, int AOrigine);
    void SignalerEntetes();
    void RegleEntetes(const std::vector<std::string>& AEntetes, bool AEnvoie);

    TSessionHttp& FSession;
    IRecepteurTransfertHttp& FRecepteur;
    TSessionHttp::TPoignee* FPoignee = nullptr;
    void* FEasy = nullptr; // the handle's
    bool FHttps;
    std::string FNomServeur;
    std::string FUrl;
    std::string FMethode;
    std::optional<std::string> FProxyRequete;
    // What Envoyer sets on the handle, where it differs from what the handle has.
    long FVersionHttp = 0;
    long FProxyAuth = 0;
    long FDelaiConnexion = 0;
    long FVitesseLimite = 0;
    long FVitesseDuree = 0;
    bool FEntetesCache = false; // Pragma and Cache-Control: no-cache
    bool FEnCours = false;
    bool FEntetesSignales = false;
    bool FTropGrand = false;
    bool FLectureEchouee = false;
    uint64_t FRecus = 0;
    uint64_t FTailleMax = kTailleMaxReponseParDefaut;
    std::string FVersion, FStatut, FTexteStatut, FEntetes;
};

} // namespace plateforme

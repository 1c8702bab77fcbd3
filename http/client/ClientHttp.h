#pragma once
// The HTTP(S) client: a session (user agent, proxy, TLS versions, the connections kept
// alive), a connection of the session to one server and port, and one request on a
// connection. Executer drives the request on the calling thread while it waits through the
// caller's waiting service: the service watches the session's sockets when it can (it
// offers sources), and the answer's pieces are handled as notifications in arrival order.

#include "foundation/system/OffuscationMemoire.h"
#include "http/client/Type_InfoProxyHttp.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Objets.h"
#include "platform/rtl/Synchro.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class IAttente;
class ISourceAttente;
class TRequeteHttp;
namespace plateforme {
class TSessionHttp;
class TTransfertHttp;
} // namespace plateforme

// "L'authentification Windows a échoué car vous utilisez la version %0:s de Squid qui ne gère
// pas HTTP version 1.1\r\nEntêtes HTTP :\r\n%1:s"
extern const TChaineRessource RS_VersionHttpIncorrecteSquid_SS;
// "L'authentification Windows a échoué car vous utilisez un proxy qui ne gère pas HTTP
// version 1.1\r\nEntêtes HTTP :\r\n%s"
extern const TChaineRessource RS_VersionHttpIncorrecte_S;
// "Versions anciennes de TLS (1.0 et 1.1) autorisées pour les clients HTTP ..."
extern const TChaineRessource RS_AnciennesVersionsTlsAutorisees;

// Credentials for one proxy: one scheme bit (1 Basic, 2 NTLM, 4 Passport, 8 Digest,
// 16 Negotiate) and the login and password kept obfuscated.
struct TypeInfoAuthHttp {
    uint32_t Schema = 0;
    TypeLoginOffusque Identifiant;
    TypeMotDePasseOffusque MotDePasse;

    TypeInfoAuthHttp Dupliquer() const {
        return TypeInfoAuthHttp{Schema, Identifiant.Dupliquer(), MotDePasse.Dupliquer()};
    }
    // Same scheme, login and password; a holder never assigned only matches another such,
    // and a damaged one matches nothing.
    bool MemeValeurQue(const TypeInfoAuthHttp& AAutre) const;
};

struct TypeInfoCreationSessionClientsHttp {
    String UserAgent;
    TypeInfoProxyHttp InfoProxy;
    bool UtiliserVersionsTLSDuSysteme = false;
    bool SansSupportTls1_3 = false;
    bool AnciennesVersionsTLS = false;
};

// One queued notification of a request: its kind (the values below) and its bytes.
struct TypeNotificationCallbackWinHttp {
    uint32_t Genre = 0;
    std::vector<uint8_t> Parametre;
};

// The kinds of notification.
constexpr uint32_t WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING = 0x800;
constexpr uint32_t WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE = 0x20000;
constexpr uint32_t WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE = 0x40000;
constexpr uint32_t WINHTTP_CALLBACK_STATUS_READ_COMPLETE = 0x80000;
constexpr uint32_t WINHTTP_CALLBACK_STATUS_WRITE_COMPLETE = 0x100000;
constexpr uint32_t WINHTTP_CALLBACK_STATUS_REQUEST_ERROR = 0x200000;
constexpr uint32_t WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE = 0x400000;

// Given the number of body bytes already written, the next block to write.
using TGetDonneesAEnvoyer = std::function<std::vector<uint8_t>(uint32_t AOctetsEcrits)>;

class TSessionClientsHttp : public TObject {
    KT_CLASSE(TSessionClientsHttp, TObject)
public:
    explicit TSessionClientsHttp(const TypeInfoCreationSessionClientsHttp& AInfoCreation);
    ~TSessionClientsHttp() override;

    // A new proxy setting and choice of old TLS versions; the rest stays. Sets only what
    // changed.
    void Reconfigurer(const TypeInfoProxyHttp& AInfoProxy, bool AAnciennesVersionsTLS);
    const TypeInfoCreationSessionClientsHttp& InfoCreation() const { return FInfoCreation; }
    plateforme::TSessionHttp* Handle() const { return FHandle.get(); }

    // Told when a request is created on a client of this session, and when it goes.
    virtual void DebutRequete();
    virtual void FinRequete();
    // The proxy that serves a request to that server (AProxy, also when the answer is
    // False); True: the request sets AProxy as its own named proxy.
    virtual bool TryGetProxyRequete(const String& ANomServeur, uint16_t APortTcp, bool AHttps,
                                    IAttente* AAttente, String& AProxy);
    // Credentials for AProxy, given the schemes it offered and the first of them (0 and 0
    // before any 407 answer); True: AInfoAuth holds credentials to set on the request.
    virtual bool TryGetInfoAuthProxy(const String& AProxy, uint32_t ASchemas,
                                     uint32_t APremierSchema, TypeInfoAuthHttp& AInfoAuth);

private:
    void AppliquerProxy(const TypeInfoProxyHttp& AInfoProxy);
    void AppliquerRegleTls(bool AAnciennesVersionsTLS);

    TypeInfoCreationSessionClientsHttp FInfoCreation;
    std::unique_ptr<plateforme::TSessionHttp> FHandle;
};

class TClientHttp : public TObject {
    KT_CLASSE(TClientHttp, TObject)
public:
    // The session must outlive the connection.
    TClientHttp(TSessionClientsHttp* ASession, const String& ANomServeur, uint16_t APortTcp);
    ~TClientHttp() override;

    TSessionClientsHttp* Session() const { return FSession; }
    const String& NomServeur() const { return FNomServeur; }
    uint16_t PortTcp() const { return FPortTcp; }

private:
    TSessionClientsHttp* FSession;
    String FNomServeur;
    uint16_t FPortTcp;
};

class TRequeteHttp : public TObject {
    KT_CLASSE(TRequeteHttp, TObject)
public:
    // AParamUrl: path and query; AVersionHttp: the version of the request line ("HTTP/1.1").
    // The client must outlive the request; the request keeps a reference to the wait.
    TRequeteHttp(TClientHttp* AClient, IAttente* AAttente, const String& AMethode,
                 const String& AParamUrl, bool AHttps, bool APragmaNoCache,
                 const String& AVersionHttp);
    ~TRequeteHttp() override;

    // Proxy credentials for this request, for exactly their scheme.
    void SetInfoAuthProxy(const TypeInfoAuthHttp& AInfoAuthProxy);
    // Resolution, connection, sending and receiving time-outs, in milliseconds.
    void AffecterTimeOuts(int32_t AnResolveTimeout, int32_t AnConnectTimeout, int32_t AnSendTimeout,
                          int32_t AnReceiveTimeout);
    // The largest body accepted (kTailleMaxReponseParDefaut at creation): beyond it Executer
    // raises EExceptionWinhttp.
    void SetTailleMaxReponse(uint64_t ATaille);

    // Sends the request with the body and the extra header lines (CR LF separated) and waits
    // until the whole answer has been read, whatever its status. With ATailleTotale above
    // the size of ADonnees, the callback gives the rest of the body block by block. Raises
    // EExceptionWinhttp on a transport failure, EAbort on an interruption ("La requête HTTP
    // a été interrompue.") or the application's stop.
    void Executer(const std::vector<uint8_t>& ADonnees, const String& AEntetesSupplementaires,
                  bool AVerifierVersionHttp = true, uint32_t ATailleTotale = 0,
                  TGetDonneesAEnvoyer ADonneesAEnvoyerCallback = {});
    // Ends the wait of an Executer in flight; any thread.
    void Interrompre();

    String VersionReponse() const;   // "HTTP/1.1"
    String StatutReponse() const;    // "200"
    String StrStatutReponse() const; // "OK"
    String TypeMimeReponse() const;
    String TousLesEntetesReponse() const;
    String EncodageContenu() const;
    String SetCookie() const;
    String ContentRange() const;
    String Range() const;
    String Location() const;
    String LastModified() const;
    // One response header by name (its first occurrence), whole; empty when absent.
    String GetEnteteHttpParNom(const String& ANom) const;
    const std::vector<uint8_t>& Reponse() const { return FReponse; }

private:
    class TRecepteur;
    friend class TRecepteur;
    friend class TConditionFinDAttenteRequeteHttp;

    void Envoyer();
    // Moves the pending notifications into ANotifications (emptied first), whose room the
    // next ones reuse.
    void PrendreNotifications(std::vector<TypeNotificationCallbackWinHttp>& ANotifications);
    // The status as received, without its text conversion.
    bool StatutEst(const char* AStatut) const;
    void Notifier(uint32_t AGenre, const uint8_t* AOctets, size_t ATaille);
    bool LireCorpsAEnvoyer(uint8_t* ATampon, size_t ATaille, size_t& ALus);
    bool FinDuCorps(); // true when the request is done

    TClientHttp* FClient;
    std::unique_ptr<plateforme::TTransfertHttp> FRequete;
    Ref<IAttente> FAttente;
    std::vector<TypeNotificationCallbackWinHttp> FNotifications;
    plateforme::TSectionCritique FSectionCritique;
    std::atomic<bool> FNotificationEnAttente{false};
    std::atomic<bool> FInterrompue{false};
    String FProxy;
    std::vector<uint8_t> FTamponWriteData; // the data callback's current block
    std::vector<uint8_t> FReponse;
    String FVersionHttpAttendue;
    std::unique_ptr<TRecepteur> FRecepteur;
    // What Executer sends: the body handed over, its total, the callback and where it is.
    std::vector<uint8_t> FDonnees;
    std::vector<std::string> FEntetes;
    uint64_t FTailleTotale = 0;
    uint64_t FOctetsEcrits = 0;
    size_t FPositionBloc = 0;
    TGetDonneesAEnvoyer FDonneesAEnvoyer;
    std::exception_ptr FErreurCallback;
    uint32_t FEnvoisAuthentification = 0;
};

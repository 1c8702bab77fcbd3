#pragma once
// The HTTP(S) client: a session (user agent, proxy, TLS versions), a connection of the
// session to one server and port, and one request on a connection, whose Executer waits
// through the caller's waiting service while the exchange runs on a thread of its own.

#include "foundation/system/OffuscationMemoire.h"
#include "http/client/Type_InfoProxyHttp.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Objets.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class IAttente;
namespace plateforme {
class TTransfertHttp;
}

// Credentials for one proxy: one scheme bit (1 Basic, 2 NTLM, 4 Passport, 8 Digest,
// 16 Negotiate) and the login and password kept obfuscated.
struct TypeInfoAuthHttp {
    uint32_t Schema = 0;
    TypeLoginOffusque Identifiant;
    TypeMotDePasseOffusque MotDePasse;

    TypeInfoAuthHttp Dupliquer() const {
        return TypeInfoAuthHttp{Schema, Identifiant.Dupliquer(), MotDePasse.Dupliquer()};
    }
};

struct TypeInfoCreationSessionClientsHttp {
    String UserAgent;
    TypeInfoProxyHttp InfoProxy;
    bool UtiliserVersionsTLSDuSysteme = false;
    bool SansSupportTls1_3 = false;
    bool AnciennesVersionsTLS = false;
};

class TSessionClientsHttp : public TObject {
    KT_CLASSE(TSessionClientsHttp, TObject)
public:
    explicit TSessionClientsHttp(const TypeInfoCreationSessionClientsHttp& AInfoCreation);
    ~TSessionClientsHttp() override;

    // A new proxy setting and choice of old TLS versions; the rest stays.
    void Reconfigurer(const TypeInfoProxyHttp& AInfoProxy, bool AAnciennesVersionsTLS);
    const TypeInfoCreationSessionClientsHttp& InfoCreation() const { return FInfoCreation; }

private:
    TypeInfoCreationSessionClientsHttp FInfoCreation;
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

    // Resolution, connection, sending and receiving time-outs, in milliseconds.
    void AffecterTimeOuts(int32_t AResolution, int32_t AConnexion, int32_t AEnvoi,
                          int32_t AReception);

    // Sends the request with the body and the extra header lines (CR LF separated) and waits
    // until the whole answer has been read, whatever its status. Raises EExceptionWinhttp on
    // a transport failure, a time-out, an interruption ("La requête HTTP a été
    // interrompue.") and, with AVerifierVersionHttp, an answer of another major version.
    void Executer(const std::vector<uint8_t>& ADonnees, const String& AEntetesSupplementaires,
                  bool AVerifierVersionHttp = true, uint32_t ATailleTotale = 0);
    // Ends the wait of an Executer in flight; any thread.
    void Interrompre();

    String StatutReponse() const;    // "200"
    String StrStatutReponse() const; // "OK"
    String VersionReponse() const;   // "HTTP/1.1"
    String TypeMimeReponse() const;
    String TousLesEntetesReponse() const;
    String SetCookie() const;
    String Location() const;
    String GetEnteteHttpParNom(const String& ANom) const;
    const std::vector<uint8_t>& Reponse() const { return FReponse; }

    std::vector<uint8_t> FReponse;

private:
    TClientHttp* FClient;
    Ref<IAttente> FAttente;
    String FMethode;
    String FParamUrl;
    bool FHttps;
    bool FPragmaNoCache;
    String FVersionHttpAttendue;
    int32_t FDelais[4] = {0, 0, 0, 0};
    std::atomic<bool> FInterrompue{false};
    std::unique_ptr<plateforme::TTransfertHttp> FTransfert;
};

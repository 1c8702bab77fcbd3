/*
 * Drives HTTP requests over a transfer engine and turns its callbacks into a queue that the
 * calling thread consumes. The session holds the engine's handle with its proxy and TLS rules, the
 * connection adds a server name and port, and the request runs the exchange. The request's
 * receiver queues received bytes, the end of the body and errors as notifications. Executer sleeps
 * on a condition, empties the queue, gathers the response and sends again when a proxy asks for
 * credentials. A request brackets its life with the session's DebutRequete and FinRequete, and its
 * response getters read from the transfer object.
 */
#include "http/client/ClientHttp.h"

#include "foundation/services/AttenteBloquante.h"
#include "http/client/ExceptionWinhttp.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/ObjetsNommes.h"
#include "platform/system/RequetesHttp.h"

#include <algorithm>
#include <cstring>

// The indexed arguments follow the array that Executer gives to Format: the Squid version first,
// then the raw response headers.
KT_CHAINE_RESSOURCE(RS_VersionHttpIncorrecteSquid_SS,
                    u"L'authentification Windows a échoué car vous utilisez la version %0:s de "
                    u"Squid qui ne gère pas HTTP version 1.1\r\nEntêtes HTTP :\r\n%1:s");
KT_CHAINE_RESSOURCE(RS_VersionHttpIncorrecte_S,
                    u"L'authentification Windows a échoué car vous utilisez un proxy qui ne gère "
                    u"pas HTTP version 1.1\r\nEntêtes HTTP :\r\n%s");
KT_CHAINE_RESSOURCE(RS_AnciennesVersionsTlsAutorisees,
                    u"Les versions 1.0 et 1.1 de TLS, qui ne sont plus sûres, sont autorisées "
                    u"pour les clients HTTP ; les certificats des serveurs restent vérifiés.");

KT_DEFINIR_CLASSE(TSessionClientsHttp, TObject)
KT_DEFINIR_CLASSE(TClientHttp, TObject)
KT_DEFINIR_CLASSE(TRequeteHttp, TObject)

namespace {

using plateforme::DeUtf8;
using plateforme::EnUtf8;

// The re-check delay of a wait that cannot watch the session's sockets: the exchange moves
// only when the wait tests its condition.
constexpr int64_t kDelaiMaxSansSource = 20;

// A proxy that answers 407 again and again to credentials it is given ends the request
// after this many sends with credentials, with its 407.
constexpr uint32_t kEnvoisAuthentificationMax = 8;

// The default proxy setting, that access kind 0 stands for: the machine's. A store that
// cannot be read would leave every request of the program without a session: the
// environment's setting, which seeds the store, stands in, said once in the journal.
TypeInfoProxyHttp ProxyParDefaut() {
    try {
        return TypeInfoProxyHttp::GetConfigProxyParDefaut();
    } catch (const EExceptionWinhttp& e) {
        plateforme::NoterUneFois(plateforme::EVENTLOG_WARNING_TYPE, e.Message);
        return TypeInfoProxyHttp::ConfigProxyDeLEnvironnement();
    }
}

// Gives the name that accompanies an error code in the exception Executer throws. An unknown code
// gives an empty name, so that reporting one error does not raise another.
String NomApi(uint32_t AApi) {
    switch (AApi) {
    case plateforme::kApiReceiveResponse:
        return u"API_RECEIVE_RESPONSE";
    case plateforme::kApiQueryDataAvailable:
        return u"API_QUERY_DATA_AVAILABLE";
    case plateforme::kApiReadData:
        return u"API_READ_DATA";
    case plateforme::kApiWriteData:
        return u"API_WRITE_DATA";
    case plateforme::kApiSendRequest:
        return u"API_SEND_REQUEST";
    default:
        return String();
    }
}

// Header bytes: UTF-8 when they are, else each byte one character.
String TexteEntete(const std::string& AOctets) {
    const String texte = DeUtf8(AOctets);
    // Encoding back gives the same bytes only when the decoding lost nothing. A lone byte E9 can
    // never come out of a UTF-8 encoder, so such a header fails this test and becomes U+00E9
    // below.
    if (EnUtf8(texte) == AOctets) return texte;
    String latin;
    latin.reserve(AOctets.size());
    // The bytes must be read as unsigned: where char is signed, E9 would be sign-extended to
    // U+FFE9 instead of U+00E9.
    for (unsigned char c : AOctets)
        latin.push_back(static_cast<char16_t>(c));
    return latin;
}

// Splits a header block at each LF, drops one CR before it and skips empty lines, so "A:
// 1\r\n\r\nB: 2" adds two lines. The lines are appended to what ALignes already holds; the caller
// clears it first.
void AjouterLignes(const String& ATexte, std::vector<std::string>& ALignes) {
    size_t debut = 0;
    // The bound is inclusive because a text ending in LF leaves debut equal to the size, where
    // substr still gives an empty string. When no LF is left, fin is the size and debut passes it,
    // which ends the loop.
    while (debut <= ATexte.size()) {
        size_t fin = ATexte.find(u'\n', debut);
        if (fin == String::npos) fin = ATexte.size();
        String ligne = ATexte.substr(debut, fin - debut);
        if (!ligne.empty() && ligne.back() == u'\r') ligne.pop_back();
        if (!ligne.empty()) ALignes.push_back(EnUtf8(ligne));
        debut = fin + 1;
    }
}

// A holder never assigned only matches another such; a damaged one matches nothing.
template <class T>
bool MemeDetenteur(const T& A, const T& B) {
    // Settles the cases where a holder has no value before comparing values: both empty are equal,
    // one empty and one set are different.
    if (A.ValeurOffusquee.empty() || B.ValeurOffusquee.empty())
        return A.ValeurOffusquee.empty() && B.ValeurOffusquee.empty();
    try {
        return A.MemeValeurQue(B);
    } catch (const Exception&) {
        return false;
    }
}

// Travels as raw bytes inside an error notification: TransfertTermine writes it and Executer
// copies it back with memcpy, so it must stay trivially copyable.
struct TParametreErreur {
    uint32_t Api;
    uint32_t Erreur;
};

} // namespace

// Because a comparison that throws counts as a difference, information with a damaged holder is
// not equal even to itself.
bool TypeInfoAuthHttp::MemeValeurQue(const TypeInfoAuthHttp& AAutre) const {
    return Schema == AAutre.Schema && MemeDetenteur(Identifiant, AAutre.Identifiant) &&
           MemeDetenteur(MotDePasse, AAutre.MotDePasse);
}

// --- the session ---------------------------------------------------------------------------

TSessionClientsHttp::TSessionClientsHttp(const TypeInfoCreationSessionClientsHttp& AInfoCreation)
    : FInfoCreation(AInfoCreation) {
    uint32_t code = 0;
    FHandle = plateforme::TSessionHttp::Creer(code);
    // The handle is checked before anything is applied to it: the user agent, the proxy and the
    // TLS rule below all go through it.
    if (!FHandle) throw EExceptionWinhttp(code, u"WinHttpOpen");
    FHandle->DefinirUserAgent(EnUtf8(FInfoCreation.UserAgent));
    AppliquerProxy(FInfoCreation.InfoProxy);
    AppliquerRegleTls(FInfoCreation.AnciennesVersionsTLS);
}

TSessionClientsHttp::~TSessionClientsHttp() = default;

// The default kind is resolved at the moment of the call and only the result goes to the handle.
// FInfoCreation keeps the setting as it was asked for, which is what Reconfigurer compares with.
void TSessionClientsHttp::AppliquerProxy(const TypeInfoProxyHttp& AInfoProxy) {
    const TypeInfoProxyHttp p =
        AInfoProxy.GenreConfig == plateforme::kProxyParDefaut ? ProxyParDefaut() : AInfoProxy;
    FHandle->DefinirProxy(p.GenreConfig, EnUtf8(p.ServeurProxy), EnUtf8(p.PasDeProxyPour));
}

void TSessionClientsHttp::AppliquerRegleTls(bool AAnciennesVersionsTLS) {
    // With the system's versions in use the handle's protocols are left alone, and the warning
    // about old versions is not written either.
    if (FInfoCreation.UtiliserVersionsTLSDuSysteme) return;
    // TLS 1.2 is in the mask whatever the options. With TLS 1.3 unsupported and the old versions
    // allowed, for example, the mask holds 1.0, 1.1 and 1.2.
    uint32_t protocoles = plateforme::kProtocoleTls1_2;
    if (!FInfoCreation.SansSupportTls1_3) protocoles |= plateforme::kProtocoleTls1_3;
    if (AAnciennesVersionsTLS) {
        protocoles |= plateforme::kProtocoleTls1_0 | plateforme::kProtocoleTls1_1;
        plateforme::NoterUneFois(plateforme::EVENTLOG_WARNING_TYPE,
                                 RS_AnciennesVersionsTlsAutorisees);
    }
    FHandle->DefinirProtocolesSecurises(protocoles);
}

// Applies just what differs from the current settings. Each new value is recorded after it has
// been applied, so if applying throws, the old value stays on record and the next call tries
// again.
void TSessionClientsHttp::Reconfigurer(const TypeInfoProxyHttp& AInfoProxy,
                                       bool AAnciennesVersionsTLS) {
    if (!(AInfoProxy == FInfoCreation.InfoProxy)) {
        AppliquerProxy(AInfoProxy);
        FInfoCreation.InfoProxy = AInfoProxy;
    }
    if (AAnciennesVersionsTLS != FInfoCreation.AnciennesVersionsTLS) {
        // The new value is passed as an argument because FInfoCreation still holds the old one at
        // this point.
        AppliquerRegleTls(AAnciennesVersionsTLS);
        FInfoCreation.AnciennesVersionsTLS = AAnciennesVersionsTLS;
    }
}

// Does nothing here; it is a hook for derived sessions. The request's constructor calls it once,
// and FinRequete answers it once, from the constructor's guard on failure or from the destructor
// otherwise.
void TSessionClientsHttp::DebutRequete() {}

void TSessionClientsHttp::FinRequete() {}

// False means that the session has no proxy of its own for this request, whose transfer then gets
// no call to DefinirProxy.
bool TSessionClientsHttp::TryGetProxyRequete(const String&, uint16_t, bool, IAttente*, String&) {
    return false;
}

// False means no credentials: at construction the request starts without any, and after a 407 that
// answer becomes the final one.
bool TSessionClientsHttp::TryGetInfoAuthProxy(const String&, uint32_t, uint32_t,
                                              TypeInfoAuthHttp&) {
    return false;
}

// --- the connection ------------------------------------------------------------------------

TClientHttp::TClientHttp(TSessionClientsHttp* ASession, const String& ANomServeur,
                         uint16_t APortTcp)
    : FSession(ASession), FNomServeur(ANomServeur), FPortTcp(APortTcp) {}

TClientHttp::~TClientHttp() = default;

// --- the request's helpers -----------------------------------------------------------------

// The exchange's news, queued as notifications.
class TRequeteHttp::TRecepteur : public plateforme::IRecepteurTransfertHttp {
public:
    explicit TRecepteur(TRequeteHttp* ARequete) : FRequete(ARequete) {}
    void EntetesDisponibles() override {
        FRequete->Notifier(WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE, nullptr, 0);
    }
    // Notifier copies the bytes, so the engine's buffer is not needed once this returns. ATaille
    // must not be zero: a read notification without bytes is how Executer recognises the end of
    // the body.
    void DonneesRecues(const uint8_t* AOctets, size_t ATaille) override {
        FRequete->Notifier(WINHTTP_CALLBACK_STATUS_READ_COMPLETE, AOctets, ATaille);
    }
    void TransfertTermine(uint32_t ACode, uint32_t AApi) override {
        if (ACode == 0) {
            // The read that gives no byte: the end of the body.
            FRequete->Notifier(WINHTTP_CALLBACK_STATUS_READ_COMPLETE, nullptr, 0);
            return;
        }
        // The failed step and its code go together, since Executer treats a failure of the body's
        // callback differently from the others.
        const TParametreErreur p{AApi, ACode};
        FRequete->Notifier(WINHTTP_CALLBACK_STATUS_REQUEST_ERROR,
                           reinterpret_cast<const uint8_t*>(&p), sizeof p);
    }
    bool LireCorpsAEnvoyer(uint8_t* ATampon, size_t ATaille, size_t& ALus) override {
        return FRequete->LireCorpsAEnvoyer(ATampon, ATaille, ALus);
    }
    // Puts the body back at its start. FDonnees is then read again, and the data callback is asked
    // again for offsets it has already served, so it must be able to give the same blocks twice.
    bool RembobinerCorps() override {
        FRequete->FOctetsEcrits = 0;
        FRequete->FPositionBloc = 0;
        FRequete->FTamponWriteData.clear();
        return true;
    }

private:
    // Not owned: the request owns this receiver through FRecepteur and destroys the transfer that
    // calls it first.
    TRequeteHttp* FRequete;
};

// The wait of a request ends on a pending notification, or, when it may be cut short, on
// the interruption or the application's stop. A wait that watches no source drives the
// exchange from here.
class TConditionFinDAttenteRequeteHttp : public TObjetInterfacable,
                                         public virtual IConditionFinDAttente {
    KT_CLASSE(TConditionFinDAttenteRequeteHttp, TObjetInterfacable)
public:
    TConditionFinDAttenteRequeteHttp(TRequeteHttp* ARequete, bool AInterruptible,
                                     plateforme::TSessionHttp* AServir)
        : TObjetInterfacable(true), FRequete(ARequete), FInterruptible(AInterruptible),
          FServir(AServir) {}
    bool EstAtteinte(bool AArretApplication, bool) override {
        // The exchange is moved on only when nothing is queued, so news already received is
        // handled first. The flag is read again just after because Servir may itself have queued a
        // notification.
        if (FServir && !FRequete->FNotificationEnAttente.load()) FServir->Servir();
        if (FRequete->FNotificationEnAttente.load()) return true;
        // Tested after the notifications, so an interruption does not hide data that is already
        // queued. Executer relies on this: a wait that ends with an empty queue was ended by the
        // interruption or the stop.
        return FInterruptible && (FRequete->FInterrompue.load() || AArretApplication);
    }

private:
    TRequeteHttp* FRequete;
    bool FInterruptible;
    // Null when the session is watched as a source of the wait, which then serves it; otherwise
    // testing the condition is what advances the exchange.
    plateforme::TSessionHttp* FServir;
};

KT_DEFINIR_CLASSE(TConditionFinDAttenteRequeteHttp, TObjetInterfacable, IConditionFinDAttente)

namespace {

// The session's sockets and timer as a source of the wait, served on the waiting thread.
class TSourceSessionHttp : public TObjetInterfacable, public virtual ISourceAttente {
    KT_CLASSE(TSourceSessionHttp, TObjetInterfacable)
public:
    explicit TSourceSessionHttp(plateforme::TSessionHttp* ASession)
        : TObjetInterfacable(true), FSession(ASession) {}
    plateforme::TObjetAttente* PreparerSommeil() override { return FSession; }
    void Servir() override { FSession->Servir(); }
    void FinirAttente() override {}

private:
    plateforme::TSessionHttp* FSession;
};

KT_DEFINIR_CLASSE(TSourceSessionHttp, TObjetInterfacable, ISourceAttente)

// Watches the session while Executer runs, when the wait can. A request started while
// another one of the session waits (from a handler the wait runs) shares its source: one
// watch per descriptor.
class TSurveillanceSession {
public:
    TSurveillanceSession(IAttente* AAttente, plateforme::TSessionHttp* ASession)
        : FSession(ASession) {
        // When the wait takes no sources, FAttente stays null, Active() is false and Executer
        // falls back to short repeated waits.
        if (!Supports<IAttenteAvecSources>(AAttente, FAttente)) return;
        // The search is by session and wait together: the same session run through another wait
        // needs a source there too.
        for (TInscription& i : tInscriptions)
            if (i.Session == ASession && i.Attente == FAttente.Get()) {
                ++i.Nombre;
                return;
            }
        Ref<ISourceAttente> source(Creer<TSourceSessionHttp>(ASession));
        FAttente->AjouterSource(source.Get());
        tInscriptions.push_back({ASession, FAttente.Get(), source, 1});
    }
    ~TSurveillanceSession() {
        if (!FAttente) return;
        for (auto it = tInscriptions.begin(); it != tInscriptions.end(); ++it) {
            if (it->Session != FSession || it->Attente != FAttente.Get()) continue;
            // Only the last surveillance of the pair withdraws the source; an inner request that
            // ends leaves the outer one watched.
            if (--it->Nombre > 0) return;
            // This copy keeps the source alive: erase destroys the reference held by the entry,
            // and RetirerSource still needs the object.
            const Ref<ISourceAttente> source = it->Source;
            tInscriptions.erase(it);
            FAttente->RetirerSource(source.Get());
            return;
        }
    }
    // A copy would lower the count twice for one registration and withdraw the source while an
    // outer request still waits on it.
    TSurveillanceSession(const TSurveillanceSession&) = delete;
    TSurveillanceSession& operator=(const TSurveillanceSession&) = delete;
    bool Active() const { return static_cast<bool>(FAttente); }

private:
    // One entry per session and wait, with the number of surveillances alive on it. The bare
    // pointers serve for comparison; each counted surveillance holds its own reference on the
    // wait.
    struct TInscription {
        plateforme::TSessionHttp* Session;
        IAttenteAvecSources* Attente;
        Ref<ISourceAttente> Source;
        int Nombre;
    };
    // A session and its requests belong to one thread.
    static thread_local std::vector<TInscription> tInscriptions;

    plateforme::TSessionHttp* FSession;
    Ref<IAttenteAvecSources> FAttente;
};

thread_local std::vector<TSurveillanceSession::TInscription> TSurveillanceSession::tInscriptions;

} // namespace

// --- the request ---------------------------------------------------------------------------

TRequeteHttp::TRequeteHttp(TClientHttp* AClient, IAttente* AAttente, const String& AMethode,
                           const String& AParamUrl, bool AHttps, bool APragmaNoCache,
                           const String& AVersionHttp)
    : FClient(AClient), FAttente(AAttente), FVersionHttpAttendue(AVersionHttp),
      FRecepteur(std::make_unique<TRecepteur>(this)) {
    // A caller without a waiting service waits blindly on one of its own.
    if (!FAttente) FAttente = Ref<IAttente>(Creer<TAttenteBloquante>());
    TSessionClientsHttp* session = FClient->Session();
    session->DebutRequete();
    // A constructor that throws never reaches the class's destructor, so this guard calls
    // FinRequete for a request that has been announced but not completed.
    struct TFinSiEchec {
        TSessionClientsHttp* Session;
        bool Fait = false;
        ~TFinSiEchec() {
            if (!Fait) Session->FinRequete();
        }
    } finSiEchec{session};

    // The transfer takes a reference to the receiver, which is why FRecepteur is built earlier, in
    // the initialiser list.
    FRequete = std::make_unique<plateforme::TTransfertHttp>(
        *session->Handle(), *FRecepteur, AHttps, EnUtf8(FClient->NomServeur()), FClient->PortTcp(),
        EnUtf8(AParamUrl), EnUtf8(AMethode), EnUtf8(AVersionHttp), APragmaNoCache);
    if (!FRequete->Valide())
        throw EExceptionWinhttp(plateforme::ERROR_WINHTTP_INTERNAL_ERROR, u"WinHttpOpenRequest");

    String proxy;
    if (session->TryGetProxyRequete(FClient->NomServeur(), FClient->PortTcp(), AHttps,
                                    FAttente.Get(), proxy))
        FRequete->DefinirProxy(EnUtf8(proxy));
    FProxy = proxy;
    // With a proxy chosen for this request, credentials are looked up before the first send. The
    // two zeros stand where FinDuCorps passes the schemes offered by a 407: none has been received
    // yet.
    if (!FProxy.empty()) {
        TypeInfoAuthHttp auth;
        if (session->TryGetInfoAuthProxy(FProxy, 0, 0, auth)) SetInfoAuthProxy(auth);
    }
    // Must stay the last statement: from here the destructor takes over the call to FinRequete,
    // and a failure after it would leave the session without that call.
    finSiEchec.Fait = true;
}

TRequeteHttp::~TRequeteHttp() {
    // The exchange stops at once: libcurl closes its sockets here, nothing comes later.
    FRequete.reset();
    try {
        FClient->Session()->FinRequete();
    } catch (...) {
        // Destructor: a derived session's failure must not escape.
    }
}

void TRequeteHttp::SetInfoAuthProxy(const TypeInfoAuthHttp& AInfoAuthProxy) {
    // In clear for this call only: libcurl keeps its own copies.
    String identifiant = AInfoAuthProxy.Identifiant.EnClair();
    String motDePasse = AInfoAuthProxy.MotDePasse.EnClair();
    std::string i8 = EnUtf8(identifiant), m8 = EnUtf8(motDePasse);
    FRequete->DefinirAuthProxy(AInfoAuthProxy.Schema, i8, m8);
    OffuscationMemoire::Effacer(identifiant);
    OffuscationMemoire::Effacer(motDePasse);
    std::fill(i8.begin(), i8.end(), '\0');
    std::fill(m8.begin(), m8.end(), '\0');
}

void TRequeteHttp::AffecterTimeOuts(int32_t AnResolveTimeout, int32_t AnConnectTimeout,
                                    int32_t AnSendTimeout, int32_t AnReceiveTimeout) {
    FRequete->DefinirDelais(AnResolveTimeout, AnConnectTimeout, AnSendTimeout, AnReceiveTimeout);
}

void TRequeteHttp::SetTailleMaxReponse(uint64_t ATaille) {
    FRequete->DefinirTailleMaxReponse(ATaille);
}

// Queues a copy of the bytes for Executer. The flag is raised after the insertion, so whoever sees
// it set finds the notification in the queue.
void TRequeteHttp::Notifier(uint32_t AGenre, const uint8_t* AOctets, size_t ATaille) {
    TypeNotificationCallbackWinHttp notification{AGenre,
                                                 std::vector<uint8_t>(AOctets, AOctets + ATaille)};
    FSectionCritique.Entrer();
    // The insertion may run out of memory; the section is left before the exception goes on, or
    // the next taker would block on it.
    try {
        FNotifications.push_back(std::move(notification));
    } catch (...) {
        FSectionCritique.Sortir();
        throw;
    }
    FSectionCritique.Sortir();
    FNotificationEnAttente.store(true);
}

void TRequeteHttp::PrendreNotifications(
    std::vector<TypeNotificationCallbackWinHttp>& ANotifications) {
    // The flag is lowered before the queue is taken. Lowered afterwards, it would erase the signal
    // of a notification queued in between, which would then wait unseen.
    FNotificationEnAttente.store(false);
    ANotifications.clear();
    FSectionCritique.Entrer();
    // Swapping keeps the section short whatever the amount of data, and the caller's emptied
    // vector becomes the new queue with its capacity.
    ANotifications.swap(FNotifications);
    FSectionCritique.Sortir();
}

bool TRequeteHttp::StatutEst(const char* AStatut) const {
    return FRequete->Statut() == AStatut;
}

// Used for the first send and for each one after a 407, so it resets all that tracks the body's
// progress. It leaves FReponse alone: both callers empty it before sending.
void TRequeteHttp::Envoyer() {
    FOctetsEcrits = 0;
    FPositionBloc = 0;
    FTamponWriteData.clear();
    FErreurCallback = nullptr;
    FRequete->Envoyer(FEntetes, FTailleTotale);
}

// Fills the engine's buffer from two sources. With 10 bytes in FDonnees, a total of 25 and a
// buffer of 16, the first call copies the 10, asks the callback for offset 10, gets 15 and copies
// 6 of them; the second copies the last 9 from FPositionBloc. True with ALus at zero means there
// is nothing more; false means a failure.
bool TRequeteHttp::LireCorpsAEnvoyer(uint8_t* ATampon, size_t ATaille, size_t& ALus) {
    ALus = 0;
    try {
        while (ALus < ATaille && FOctetsEcrits < FTailleTotale) {
            // The body handed over first, then the callback's blocks.
            const std::vector<uint8_t>* source = &FDonnees;
            size_t position = static_cast<size_t>(FOctetsEcrits);
            if (FOctetsEcrits >= FDonnees.size()) {
                if (FPositionBloc >= FTamponWriteData.size()) {
                    // Without a callback the reading stops with what FDonnees held, even when
                    // FTailleTotale is larger.
                    if (!FDonneesAEnvoyer) break;
                    FTamponWriteData = FDonneesAEnvoyer(static_cast<uint32_t>(FOctetsEcrits));
                    FPositionBloc = 0;
                    if (FTamponWriteData.empty()) break; // a callback with nothing more
                }
                source = &FTamponWriteData;
                position = FPositionBloc;
            }
            // The smallest of the room left, the bytes left in the source and the bytes left in
            // the body, so neither FDonnees nor a block can go past FTailleTotale. The tests above
            // keep all three above zero, so every turn makes progress.
            const size_t n = std::min<uint64_t>(
                {ATaille - ALus, source->size() - position, FTailleTotale - FOctetsEcrits});
            std::memcpy(ATampon + ALus, source->data() + position, n);
            ALus += n;
            FOctetsEcrits += n;
            if (source == &FTamponWriteData) FPositionBloc += n;
        }
    } catch (...) {
        // The exception is kept instead of crossing the transfer engine; Executer throws it again
        // when the engine reports the failed write.
        FErreurCallback = std::current_exception();
        return false;
    }
    return true;
}

// Decides what the end of a body means: true when the answer is final, false when the request has
// been sent again and Executer must go on waiting.
bool TRequeteHttp::FinDuCorps() {
    if (!StatutEst("407")) return true;
    uint32_t premier = 0;
    const uint32_t schemas = FRequete->SchemasProxyOfferts(premier);
    TypeInfoAuthHttp auth;
    // The count is tested first, so the session is not asked for credentials that would not be
    // sent. Eight sends can follow a 407; the ninth 407 goes to the caller. Credentials set by the
    // constructor are not counted.
    if (FEnvoisAuthentification >= kEnvoisAuthentificationMax ||
        !FClient->Session()->TryGetInfoAuthProxy(FProxy, schemas, premier, auth))
        return true;
    ++FEnvoisAuthentification;
    SetInfoAuthProxy(auth);
    // Drops the body of the 407 page, so that FReponse ends up holding the last answer's body
    // alone.
    FReponse.clear();
    Envoyer();
    return false;
}

// Sends the request and returns once the whole response is in FReponse. An HTTP error status is
// not an exception here, apart from the version check at the end; transport failures, the
// callback's own exceptions, an interruption and the application's stop are thrown.
void TRequeteHttp::Executer(const std::vector<uint8_t>& ADonnees,
                            const String& AEntetesSupplementaires, bool AVerifierVersionHttp,
                            uint32_t ATailleTotale, TGetDonneesAEnvoyer ADonneesAEnvoyerCallback) {
    plateforme::TSessionHttp* session = FClient->Session()->Handle();
    FDonnees = ADonnees;
    // A total of zero means that ADonnees is the whole body; a larger total announces the bytes
    // that the callback will supply after it.
    FTailleTotale = ATailleTotale != 0 ? ATailleTotale : ADonnees.size();
    FDonneesAEnvoyer = std::move(ADonneesAEnvoyerCallback);
    FEntetes.clear();
    AjouterLignes(AEntetesSupplementaires, FEntetes);
    FReponse.clear();
    FEnvoisAuthentification = 0;

    // Lives until the method is left, by return or by exception, so the session stays watched
    // across every wait, sends after a 407 included.
    const TSurveillanceSession surveillance(FAttente.Get(), session);
    Ref<IConditionFinDAttente> condition(Creer<TConditionFinDAttenteRequeteHttp>(
        this, true, surveillance.Active() ? nullptr : session));
    std::vector<TypeNotificationCallbackWinHttp> notifications;
    try {
        Envoyer();
        bool fait = false;
        while (!fait) {
            int64_t delai = 0;
            if (!surveillance.Active()) {
                const int64_t echeance = session->DelaiAvantEcheance();
                // An unwatched wait must come back to drive the exchange. No deadline (a negative
                // value) gives 20, a deadline of 300 is cut to 20, 5 stays 5, and 0 becomes 1,
                // since 0 is what a watched wait passes.
                delai = echeance < 0 ? kDelaiMaxSansSource
                                     : std::clamp<int64_t>(echeance, 1, kDelaiMaxSansSource);
            }
            FAttente->Attendre(condition.Get(), delai);
            PrendreNotifications(notifications);
            // The wait ended without news, so it was the interruption or the application's stop;
            // the interruption is tested first.
            if (notifications.empty()) {
                if (FInterrompue.load()) throw EAbort(RS_RequeteHttpInterrompue);
                std::unique_ptr<EAbort> arret(CreerExceptionArretApplication());
                arret->Lever();
            }
            for (const TypeNotificationCallbackWinHttp& n : notifications) {
                // Once the final end of body is met, whatever else came in the same batch is
                // ignored. After a new send fait is still false and the loop goes on.
                if (fait) break;
                switch (n.Genre) {
                case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
                    if (!n.Parametre.empty()) {
                        FReponse.insert(FReponse.end(), n.Parametre.begin(), n.Parametre.end());
                    } else {
                        fait = FinDuCorps();
                    }
                    break;
                case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR: {
                    TParametreErreur p{};
                    // Copies no more than either side holds; the fields that a shorter parameter
                    // would not cover keep their zeros.
                    std::memcpy(&p, n.Parametre.data(), std::min(sizeof p, n.Parametre.size()));
                    // The data callback's own failure, as it raised it.
                    if (p.Api == plateforme::kApiWriteData && FErreurCallback)
                        std::rethrow_exception(FErreurCallback);
                    throw EExceptionWinhttp(p.Erreur, NomApi(p.Api));
                }
                default:
                    break; // headers available: the body follows
                }
            }
        }
    } catch (...) {
        // The request is only good for destruction: its exchange stops now.
        FRequete->Arreter();
        throw;
    }

    // From here on the exchange has succeeded, and only one case is turned into an error: a 407 in
    // HTTP/1.0, when 1.1 was expected, that offers NTLM. NTLM authenticates a connection in
    // several steps, and HTTP/1.0 does not keep connections open by default. Any other answer is
    // left for the caller to read.
    if (!AVerifierVersionHttp || StatutEst("200")) return;
    if (!(VersionReponse() < FVersionHttpAttendue) || FVersionHttpAttendue != u"HTTP/1.1" ||
        VersionReponse() != u"HTTP/1.0" || StatutReponse() != u"407")
        return;
    const String entetes = TousLesEntetesReponse();
    if (entetes.find(u"Proxy-Authenticate: NTLM") == String::npos) return;
    // Looks for the product mark that Squid puts in its headers. The match is on a prefix:
    // "(squid/2.7.STABLE9)" is reported as 2.7 and "(squid/3.1.20)" as 3.1. Without a match the
    // general message is used.
    for (const char16_t* version : {u"2.4", u"2.5", u"2.6", u"2.7", u"3.0", u"3.1"})
        if (entetes.find(String(u"(squid/") + version) != String::npos)
            throw Exception(Format(RS_VersionHttpIncorrecteSquid_SS, {String(version), entetes}));
    throw Exception(Format(RS_VersionHttpIncorrecte_S, {entetes}));
}

void TRequeteHttp::Interrompre() {
    // Set before the wait is woken, so that the condition finds it when it is tested again.
    // Executer does not clear it: a later run of the same request also ends in EAbort as soon as a
    // wait brings no notification.
    FInterrompue.store(true);
    // Called from another thread, the wait would otherwise sleep on until its next event.
    if (FAttente) FAttente->Reveiller(this);
}

String TRequeteHttp::VersionReponse() const {
    return TexteEntete(FRequete->Version());
}
String TRequeteHttp::StatutReponse() const {
    return TexteEntete(FRequete->Statut());
}
String TRequeteHttp::StrStatutReponse() const {
    return TexteEntete(FRequete->TexteStatut());
}
String TRequeteHttp::TousLesEntetesReponse() const {
    return TexteEntete(FRequete->EntetesBruts());
}
// The value goes through TexteEntete, so one that is not UTF-8 still comes back with one character
// per byte. The named getters below all pass through here.
String TRequeteHttp::GetEnteteHttpParNom(const String& ANom) const {
    return TexteEntete(FRequete->Entete(EnUtf8(ANom)));
}
// The header's value is returned as received, parameters included: "text/html; charset=utf-8" is
// not cut down to its type.
String TRequeteHttp::TypeMimeReponse() const {
    return GetEnteteHttpParNom(u"Content-Type");
}
String TRequeteHttp::EncodageContenu() const {
    return GetEnteteHttpParNom(u"Content-Encoding");
}
String TRequeteHttp::SetCookie() const {
    return GetEnteteHttpParNom(u"Set-Cookie");
}
String TRequeteHttp::ContentRange() const {
    return GetEnteteHttpParNom(u"Content-Range");
}
String TRequeteHttp::Range() const {
    return GetEnteteHttpParNom(u"Range");
}
String TRequeteHttp::Location() const {
    return GetEnteteHttpParNom(u"Location");
}
String TRequeteHttp::LastModified() const {
    return GetEnteteHttpParNom(u"Last-Modified");
}

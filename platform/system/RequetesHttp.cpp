#include "platform/system/RequetesHttp.h"

#include "platform/system/Libcurl.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>

#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace plateforme {

namespace {

// The authorities file named by DefinirAutoritesTls, "" for the system's store.
struct TAutoritesTls {
    std::mutex Garde;
    std::string Fichier;
};

TAutoritesTls& AutoritesTls() {
    static auto* autorites = new TAutoritesTls; // never destroyed: sessions may outlive main
    return *autorites;
}

std::string FichierAutoritesTls() {
    TAutoritesTls& a = AutoritesTls();
    std::lock_guard<std::mutex> verrou(a.Garde);
    return a.Fichier;
}

char Minuscule(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool EgalSansCasse(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Minuscule(x) == Minuscule(y);
           });
}

std::string_view SansBlancs(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// "*" stands for any run of characters, case ignored.
bool CorrespondMotif(std::string_view AMotif, std::string_view ANom) {
    size_t m = 0, n = 0, etoile = std::string_view::npos, reprise = 0;
    while (n < ANom.size()) {
        if (m < AMotif.size() && AMotif[m] != '*' && Minuscule(AMotif[m]) == Minuscule(ANom[n])) {
            ++m;
            ++n;
        } else if (m < AMotif.size() && AMotif[m] == '*') {
            etoile = m++;
            reprise = n;
        } else if (etoile != std::string_view::npos) {
            m = etoile + 1;
            n = ++reprise;
        } else {
            return false;
        }
    }
    while (m < AMotif.size() && AMotif[m] == '*')
        ++m;
    return m == AMotif.size();
}

std::vector<std::string_view> Elements(std::string_view ATexte, std::string_view ASeparateurs) {
    std::vector<std::string_view> elements;
    size_t debut = 0;
    while (debut <= ATexte.size()) {
        size_t fin = ATexte.find_first_of(ASeparateurs, debut);
        if (fin == std::string_view::npos) fin = ATexte.size();
        const std::string_view e = SansBlancs(ATexte.substr(debut, fin - debut));
        if (!e.empty()) elements.push_back(e);
        debut = fin + 1;
    }
    return elements;
}

// The bypass list's way: "<local>" for the names without a dot, "*" wildcards otherwise.
bool ContourneProxy(std::string_view AListe, std::string_view ANomServeur) {
    for (std::string_view e : Elements(AListe, "; \t,")) {
        if (EgalSansCasse(e, "<local>")) {
            if (ANomServeur.find_first_of(".:") == std::string_view::npos) return true;
        } else if (CorrespondMotif(e, ANomServeur)) {
            return true;
        }
    }
    return false;
}

// The proxy of a WinHTTP-form list for a scheme: its "scheme=host:port" entry, else the
// first entry for every scheme; empty when none serves it.
std::string ProxyPour(std::string_view AListe, bool AHttps) {
    std::string_view general;
    for (std::string_view e : Elements(AListe, "; \t")) {
        const size_t egal = e.find('=');
        if (egal == std::string_view::npos) {
            if (general.empty()) general = e;
        } else if (EgalSansCasse(SansBlancs(e.substr(0, egal)), AHttps ? "https" : "http")) {
            return std::string(SansBlancs(e.substr(egal + 1)));
        }
    }
    return std::string(general);
}

long ValeurAuth(uint32_t ASchema) {
    switch (ASchema) {
    case kSchemaBasic:
        return static_cast<long>(CURLAUTH_BASIC);
    case kSchemaNtlm:
        return static_cast<long>(CURLAUTH_NTLM);
    case kSchemaDigest:
        return static_cast<long>(CURLAUTH_DIGEST);
    case kSchemaNegotiate:
        return static_cast<long>(CURLAUTH_NEGOTIATE);
    default:
        return static_cast<long>(CURLAUTH_NONE);
    }
}

uint32_t SchemaDeNom(std::string_view ANom) {
    if (EgalSansCasse(ANom, "Basic")) return kSchemaBasic;
    if (EgalSansCasse(ANom, "NTLM")) return kSchemaNtlm;
    if (EgalSansCasse(ANom, "Passport1.4")) return kSchemaPassport;
    if (EgalSansCasse(ANom, "Digest")) return kSchemaDigest;
    if (EgalSansCasse(ANom, "Negotiate")) return kSchemaNegotiate;
    return 0;
}

// One header's challenges: comma-separated outside quotes; a piece whose first token is not
// followed by "=" names a scheme, the others are its parameters.
void AjouterSchemas(std::string_view AValeur, uint32_t& ASchemas, uint32_t& APremier) {
    std::vector<std::string_view> morceaux;
    bool guillemets = false;
    size_t debut = 0;
    for (size_t i = 0; i <= AValeur.size(); ++i) {
        if (i < AValeur.size() && AValeur[i] == '"') guillemets = !guillemets;
        if (i == AValeur.size() || (AValeur[i] == ',' && !guillemets)) {
            morceaux.push_back(SansBlancs(AValeur.substr(debut, i - debut)));
            debut = i + 1;
        }
    }
    for (std::string_view m : morceaux) {
        const size_t fin = m.find_first_of(" \t=");
        if (fin != std::string_view::npos && m[fin] == '=') continue;
        const uint32_t schema = SchemaDeNom(m.substr(0, fin));
        if (schema == 0) continue;
        if (APremier == 0) APremier = schema;
        ASchemas |= schema;
    }
}

} // namespace

void DefinirAutoritesTls(const std::string& AFichierPem) {
    TAutoritesTls& a = AutoritesTls();
    std::lock_guard<std::mutex> verrou(a.Garde);
    a.Fichier = AFichierPem;
}

uint32_t CodeErreurDeCurl(int ACodeCurl) {
    switch (static_cast<CURLcode>(ACodeCurl)) {
    case CURLE_OK:
        return 0;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return ERROR_WINHTTP_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT:
        return ERROR_WINHTTP_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
        return ERROR_WINHTTP_TIMEOUT;
    case CURLE_ABORTED_BY_CALLBACK:
        return ERROR_WINHTTP_OPERATION_CANCELLED;
    case CURLE_URL_MALFORMAT:
        return ERROR_WINHTTP_INVALID_URL;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return ERROR_WINHTTP_UNRECOGNIZED_SCHEME;
    case CURLE_OUT_OF_MEMORY:
        return ERROR_NOT_ENOUGH_MEMORY;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CLIENTCERT:
        return ERROR_WINHTTP_SECURE_FAILURE;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP3:
        return ERROR_WINHTTP_INVALID_SERVER_RESPONSE;
    case CURLE_FILESIZE_EXCEEDED:
        return ERROR_WINHTTP_RESPONSE_DRAIN_OVERFLOW;
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
        return ERROR_WINHTTP_LOGIN_FAILURE;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PROXY:
        return ERROR_WINHTTP_CONNECTION_ERROR;
    default:
        return ERROR_WINHTTP_INTERNAL_ERROR;
    }
}

// --- the kept easy handles ------------------------------------------------------------------

namespace {

// The idle handles a session keeps: more requests at once than this get handles of their own.
constexpr size_t kPoigneesGardees = 4;

// libcurl's default for the authorities' file and folder (its build's), read once on a new
// handle: an exchange back on the system's store after a test's authorities sets them again.
// Null when libcurl cannot tell.
struct TAutoritesParDefaut {
    bool Connues = false;
    std::optional<std::string> Fichier, Dossier;
};

const TAutoritesParDefaut& AutoritesParDefaut(CURL* ANeuve) {
    static const TAutoritesParDefaut defaut = [ANeuve] {
        TAutoritesParDefaut d;
        const TCurl* c = Curl();
        char* fichier = nullptr;
        char* dossier = nullptr;
        if (c->easy_getinfo(ANeuve, CURLINFO_CAINFO, &fichier) != CURLE_OK ||
            c->easy_getinfo(ANeuve, CURLINFO_CAPATH, &dossier) != CURLE_OK)
            return d;
        d.Connues = true;
        if (fichier) d.Fichier = fichier;
        if (dossier) d.Dossier = dossier;
        return d;
    }();
    return defaut;
}

const char* OuNul(const std::optional<std::string>& AValeur) {
    return AValeur ? AValeur->c_str() : nullptr;
}

} // namespace

struct TSessionHttp::TPoignee {
    CURL* Easy = nullptr;
    TTransfertHttp* Transfert = nullptr; // the one that has it
    // What was last set on the handle: libcurl's defaults when it is new or reset. None
    // (nullopt or "") stands for a null option where libcurl's default is null.
    struct TEtat {
        std::string Url;
        std::string UserAgent;
        std::optional<std::string> Proxy, PasDeProxy; // none: libcurl reads the environment
        std::optional<std::string> Autorites;         // none: the build's store
        long VersionSsl = CURL_SSLVERSION_DEFAULT;
        std::string Chiffrements;
        long VersionHttp = -1; // libcurl's default depends on its build: set at first use
        long ProxyAuth = static_cast<long>(CURLAUTH_BASIC);
        bool Identifiants = false;
        long DelaiConnexion = 0, VitesseLimite = 0, VitesseDuree = 0;
        // The method's options: a method and a body size set them together.
        std::string Methode = "GET";
        uint64_t TailleCorps = 0;
        std::string Personnalisee;
        // The header lines the list was built from.
        std::vector<std::string> Entetes;
    } Etat;
    curl_slist* ListeEntetes = nullptr; // owned

    TPoignee() = default;
    TPoignee(const TPoignee&) = delete;
    TPoignee& operator=(const TPoignee&) = delete;
    ~TPoignee() {
        const TCurl* c = Curl();
        if (Easy) c->easy_cleanup(Easy);
        if (ListeEntetes) c->slist_free_all(ListeEntetes);
    }

    // Back to libcurl's defaults, then the options every transfer has. Options equal to
    // libcurl's defaults are not set: no redirections followed, the peer and its name
    // verified (CURLOPT_FOLLOWLOCATION 0, CURLOPT_SSL_VERIFYPEER 1, CURLOPT_SSL_VERIFYHOST 2).
    void Initialiser(TSessionHttp& ASession, bool AReinitialiser) {
        const TCurl* c = Curl();
        if (AReinitialiser) c->easy_reset(Easy);
        Etat = TEtat{};
        if (ListeEntetes) c->slist_free_all(ListeEntetes);
        ListeEntetes = nullptr;
        c->easy_setopt(Easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(this));
        c->easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
        c->easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Nothing may be thrown through libcurl: a failure (memory above all) fails the
        // exchange.
        curl_write_callback surEntete = [](char* o, size_t t, size_t n, void* p) -> size_t {
            try {
                return TTransfertHttp::SurEntete(o, t, n, p);
            } catch (...) {
                return 0;
            }
        };
        curl_write_callback surDonnees = [](char* o, size_t t, size_t n, void* p) -> size_t {
            try {
                return TTransfertHttp::SurDonnees(o, t, n, p);
            } catch (...) {
                return 0;
            }
        };
        curl_read_callback surLecture = [](char* o, size_t t, size_t n, void* p) -> size_t {
            try {
                return TTransfertHttp::SurLecture(o, t, n, p);
            } catch (...) {
                return CURL_READFUNC_ABORT;
            }
        };
        curl_seek_callback surRembobinage = [](void* p, curl_off_t d, int o) -> int {
            try {
                return TTransfertHttp::SurRembobinage(p, d, o);
            } catch (...) {
                return CURL_SEEKFUNC_FAIL;
            }
        };
        c->easy_setopt(Easy, CURLOPT_HEADERFUNCTION, surEntete);
        c->easy_setopt(Easy, CURLOPT_HEADERDATA, this);
        c->easy_setopt(Easy, CURLOPT_WRITEFUNCTION, surDonnees);
        c->easy_setopt(Easy, CURLOPT_WRITEDATA, this);
        c->easy_setopt(Easy, CURLOPT_READFUNCTION, surLecture);
        c->easy_setopt(Easy, CURLOPT_READDATA, this);
        c->easy_setopt(Easy, CURLOPT_SEEKFUNCTION, surRembobinage);
        c->easy_setopt(Easy, CURLOPT_SEEKDATA, this);
        curl_opensocket_callback ouvrir = [](void* ASession, curlsocktype ABut,
                                             curl_sockaddr* AAdresse) -> curl_socket_t {
            return TSessionHttp::OuvrirSocket(ASession, ABut, AAdresse);
        };
        curl_closesocket_callback fermer = [](void* ASession, curl_socket_t ASocket) {
            return TSessionHttp::FermerSocket(ASession, ASocket);
        };
        // The connection keeps the handle's callbacks and their data: the session, which its
        // connections do not outlive.
        c->easy_setopt(Easy, CURLOPT_OPENSOCKETFUNCTION, ouvrir);
        c->easy_setopt(Easy, CURLOPT_OPENSOCKETDATA, &ASession);
        c->easy_setopt(Easy, CURLOPT_CLOSESOCKETFUNCTION, fermer);
        c->easy_setopt(Easy, CURLOPT_CLOSESOCKETDATA, &ASession);
    }
};

// --- TSessionHttp ----------------------------------------------------------------------------

std::unique_ptr<TSessionHttp> TSessionHttp::Creer(uint32_t& ACode) {
    const TCurl* c = Curl();
    if (c == nullptr) {
        ACode = ERROR_MOD_NOT_FOUND;
        return nullptr;
    }
    std::unique_ptr<TSessionHttp> session(new TSessionHttp);
    session->FMulti = c->multi_init();
    session->FEpoll = epoll_create1(EPOLL_CLOEXEC);
    session->FMinuterie = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (session->FMulti == nullptr || session->FEpoll < 0 || session->FMinuterie < 0) {
        ACode = session->FMulti == nullptr ? ERROR_WINHTTP_INTERNAL_ERROR : ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.fd = session->FMinuterie;
    if (epoll_ctl(session->FEpoll, EPOLL_CTL_ADD, session->FMinuterie, &e) != 0) {
        ACode = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    curl_socket_callback surSocket = [](CURL* AEasy, curl_socket_t ASocket, int AAction,
                                        void* ASession, void* ADonnees) {
        return SurSocket(AEasy, ASocket, AAction, ASession, ADonnees);
    };
    curl_multi_timer_callback surMinuterie = [](CURLM* AMulti, long ADelai, void* ASession) {
        return SurMinuterie(AMulti, ADelai, ASession);
    };
    c->multi_setopt(session->FMulti, CURLMOPT_SOCKETFUNCTION, surSocket);
    c->multi_setopt(session->FMulti, CURLMOPT_SOCKETDATA, session.get());
    c->multi_setopt(session->FMulti, CURLMOPT_TIMERFUNCTION, surMinuterie);
    c->multi_setopt(session->FMulti, CURLMOPT_TIMERDATA, session.get());
    ACode = 0;
    return session;
}

TSessionHttp::~TSessionHttp() {
    // Transfers still added are the caller's fault: they are taken out so that the multi
    // handle can go.
    for (TTransfertHttp* t : std::vector<TTransfertHttp*>(FTransferts))
        t->Arreter();
    // libcurl's order: the easy handles go before the multi handle.
    FPoignees.clear();
    if (FMulti) Curl()->multi_cleanup(FMulti);
    if (FMinuterie >= 0) close(FMinuterie);
    if (FEpoll >= 0) close(FEpoll);
}

namespace {

int64_t Maintenant() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

uint32_t EvenementsEpoll(int AAction) {
    uint32_t evenements = 0;
    if (AAction & CURL_POLL_IN) evenements |= EPOLLIN;
    if (AAction & CURL_POLL_OUT) evenements |= EPOLLOUT;
    return evenements;
}

// Registers the descriptor or changes its events, whichever the epoll descriptor needs.
void Inscrire(int AEpoll, int AFd, uint32_t AEvenements, bool ADejaInscrit) {
    epoll_event e{};
    e.events = AEvenements;
    e.data.fd = AFd;
    if (ADejaInscrit) {
        if (epoll_ctl(AEpoll, EPOLL_CTL_MOD, AFd, &e) != 0 && errno == ENOENT)
            epoll_ctl(AEpoll, EPOLL_CTL_ADD, AFd, &e);
    } else if (epoll_ctl(AEpoll, EPOLL_CTL_ADD, AFd, &e) != 0 && errno == EEXIST) {
        epoll_ctl(AEpoll, EPOLL_CTL_MOD, AFd, &e);
    }
}

} // namespace

TSessionHttp::TSocket* TSessionHttp::TrouverSocket(int AFd) {
    for (TSocket& s : FSockets)
        if (s.Fd == AFd) return &s;
    return nullptr;
}

void TSessionHttp::OublierSocket(int AFd) {
    for (auto it = FSockets.begin(); it != FSockets.end(); ++it)
        if (it->Fd == AFd) {
            *it = FSockets.back();
            FSockets.pop_back();
            return;
        }
}

int TSessionHttp::OuvrirSocket(void* ASession, int ABut, void* AAdresse) {
    auto* session = static_cast<TSessionHttp*>(ASession);
    const auto* adresse = static_cast<const curl_sockaddr*>(AAdresse);
    const int fd = socket(adresse->family, adresse->socktype | SOCK_CLOEXEC, adresse->protocol);
    if (fd < 0) return CURL_SOCKET_BAD;
    if (ABut != CURLSOCKTYPE_IPCXN) return fd;
    // A number given again belongs to a new socket: what was known of the old one is void.
    session->OublierSocket(fd);
    try {
        session->FSockets.push_back({fd});
    } catch (...) {
        close(fd); // called by libcurl: nothing may be thrown through it
        return CURL_SOCKET_BAD;
    }
    session->FSockets.back().Connexion = true;
    return fd;
}

int TSessionHttp::FermerSocket(void* ASession, int ASocket) {
    auto* session = static_cast<TSessionHttp*>(ASession);
    if (TSocket* s = session->TrouverSocket(ASocket)) {
        // Explicitly: a child process that inherited it would keep the registration alive.
        if (s->Inscrit) epoll_ctl(session->FEpoll, EPOLL_CTL_DEL, ASocket, nullptr);
        session->OublierSocket(ASocket);
    }
    return close(ASocket);
}

int TSessionHttp::SurSocket(void*, int ASocket, int AAction, void* ASession, void*) {
    auto* session = static_cast<TSessionHttp*>(ASession);
    TSocket* s = session->TrouverSocket(ASocket);
    if (s == nullptr) {
        // A socket whose closing is not told here (the resolver's): registered while libcurl
        // watches it, not a moment longer.
        if (AAction == CURL_POLL_REMOVE)
            epoll_ctl(session->FEpoll, EPOLL_CTL_DEL, ASocket, nullptr);
        else
            Inscrire(session->FEpoll, ASocket, EvenementsEpoll(AAction), true);
        return 0;
    }
    if (AAction == CURL_POLL_REMOVE) {
        // libcurl lets go of a kept connection at each request's end and asks for it again at
        // the next one: it stays registered until it is closed or reported meanwhile.
        s->Surveille = false;
        return 0;
    }
    const uint32_t evenements = EvenementsEpoll(AAction);
    s->Surveille = true;
    if (s->Inscrit && s->Evenements == evenements) return 0;
    Inscrire(session->FEpoll, ASocket, evenements, s->Inscrit);
    s->Inscrit = true;
    s->Evenements = evenements;
    return 0;
}

int TSessionHttp::SurMinuterie(void*, long ADelai, void* ASession) {
    auto* session = static_cast<TSessionHttp*>(ASession);
    // Only noted: libcurl's calls must return before it is acted on, and the kernel timer is
    // set once they have.
    session->FAgirMaintenant = ADelai == 0;
    session->FEcheance = ADelai < 0 ? -1 : Maintenant() + int64_t{ADelai} * 1000000;
    return 0;
}

void TSessionHttp::ReglerMinuterie() {
    if (FEnAvance || FEcheance < 0) return;
    // One set to fire earlier is set again when it fires; one that fired is unset.
    if (FEcheanceArmee >= 0 && FEcheanceArmee <= FEcheance) return;
    const int64_t echeance = std::max<int64_t>(FEcheance, 1);
    itimerspec t{};
    t.it_value.tv_sec = echeance / 1000000000;
    t.it_value.tv_nsec = echeance % 1000000000;
    if (timerfd_settime(FMinuterie, TFD_TIMER_ABSTIME, &t, nullptr) == 0)
        FEcheanceArmee = FEcheance;
}

void TSessionHttp::Avancer() {
    if (FEnAvance) return;
    FEnAvance = true;
    // A receiver's failure passes through, and the next call advances again.
    struct TFin {
        bool& EnAvance;
        ~TFin() { EnAvance = false; }
    } fin{FEnAvance};
    int actifs = 0;
    // libcurl may ask again for a zero time-out from the call that served the last one.
    for (int tour = 0; tour < 16; ++tour) {
        if (FAgirMaintenant) {
            FAgirMaintenant = false;
            Curl()->multi_socket_action(FMulti, CURL_SOCKET_TIMEOUT, 0, &actifs);
        }
        LireTermines();
        if (!FAgirMaintenant) break;
    }
    FEnAvance = false;
    ReglerMinuterie();
}

void TSessionHttp::Servir() {
    const TCurl* c = Curl();
    epoll_event evenements[32];
    const int n = epoll_wait(FEpoll, evenements, static_cast<int>(std::size(evenements)), 0);
    int actifs = 0;
    bool minuterie = false;
    for (int i = 0; i < n; ++i) {
        const int fd = evenements[i].data.fd;
        if (fd == FMinuterie) {
            uint64_t expirations;
            (void)!read(FMinuterie, &expirations, sizeof expirations);
            FEcheanceArmee = -1;
            minuterie = true;
            continue;
        }
        if (TSocket* s = TrouverSocket(fd); s && !s->Surveille) {
            // A kept connection while no request uses it: its peer closed it, or sent what
            // nobody asked for. libcurl finds out at its next use; the watch lets it go.
            epoll_ctl(FEpoll, EPOLL_CTL_DEL, fd, nullptr);
            s->Inscrit = false;
            continue;
        }
        int masque = 0;
        if (evenements[i].events & EPOLLIN) masque |= CURL_CSELECT_IN;
        if (evenements[i].events & EPOLLOUT) masque |= CURL_CSELECT_OUT;
        if (evenements[i].events & (EPOLLERR | EPOLLHUP)) masque |= CURL_CSELECT_ERR;
        c->multi_socket_action(FMulti, fd, masque, &actifs);
    }
    if (minuterie && FEcheance >= 0 && Maintenant() >= FEcheance) FAgirMaintenant = true;
    // A wait that polls without watching the descriptor still lets time-outs pass.
    if (n <= 0) {
        long delai = -1;
        c->multi_timeout(FMulti, &delai);
        if (delai == 0) FAgirMaintenant = true;
    }
    Avancer();
}

void TSessionHttp::LireTermines() {
    const TCurl* c = Curl();
    int restants = 0;
    while (CURLMsg* message = c->multi_info_read(FMulti, &restants)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode resultat = message->data.result;
        char* prive = nullptr;
        c->easy_getinfo(easy, CURLINFO_PRIVATE, &prive);
        auto* poignee = reinterpret_cast<TPoignee*>(prive);
        if (poignee && poignee->Transfert) poignee->Transfert->Terminer(resultat);
    }
}

int64_t TSessionHttp::DelaiAvantEcheance() const {
    long delai = -1;
    Curl()->multi_timeout(FMulti, &delai);
    return delai;
}

void TSessionHttp::DefinirProxy(uint32_t AGenre, const std::string& AServeur,
                                const std::string& APasDeProxyPour) {
    FProxy = {AGenre, AServeur, APasDeProxyPour};
    ++FNombreReglages;
}

void TSessionHttp::DefinirProtocolesSecurises(uint32_t AProtocoles) {
    FProtocoles = AProtocoles;
    ++FNombreReglages;
}

void TSessionHttp::Ajouter(TTransfertHttp* ATransfert) {
    FTransferts.push_back(ATransfert);
}

void TSessionHttp::Retirer(TTransfertHttp* ATransfert) {
    FTransferts.erase(std::remove(FTransferts.begin(), FTransferts.end(), ATransfert),
                      FTransferts.end());
}

TSessionHttp::TPoignee* TSessionHttp::PrendrePoignee() {
    if (!FPoignees.empty()) {
        TPoignee* p = FPoignees.back().release();
        FPoignees.pop_back();
        return p;
    }
    const TCurl* c = Curl();
    CURL* easy = c ? c->easy_init() : nullptr;
    if (easy == nullptr) return nullptr;
    auto* p = new TPoignee;
    p->Easy = easy;
    AutoritesParDefaut(easy);
    p->Initialiser(*this, false);
    return p;
}

void TSessionHttp::RendrePoignee(TPoignee* APoignee) {
    std::unique_ptr<TPoignee> p(APoignee);
    p->Transfert = nullptr;
    // The next request that takes the handle may have none.
    if (p->Etat.Identifiants) {
        const TCurl* c = Curl();
        c->easy_setopt(p->Easy, CURLOPT_PROXYUSERNAME, nullptr);
        c->easy_setopt(p->Easy, CURLOPT_PROXYPASSWORD, nullptr);
        p->Etat.Identifiants = false;
    }
    if (FPoignees.size() < kPoigneesGardees) FPoignees.push_back(std::move(p));
}

// --- TTransfertHttp --------------------------------------------------------------------------

TTransfertHttp::TTransfertHttp(TSessionHttp& ASession, IRecepteurTransfertHttp& ARecepteur,
                               bool AHttps, const std::string& ANomServeur, uint16_t APort,
                               const std::string& AChemin, const std::string& AMethode,
                               const std::string& AVersionHttp, bool ASansCache)
    : FSession(ASession), FRecepteur(ARecepteur), FHttps(AHttps), FNomServeur(ANomServeur),
      FMethode(AMethode) {
    FPoignee = ASession.PrendrePoignee();
    if (FPoignee == nullptr) return;
    FPoignee->Transfert = this;
    FEasy = FPoignee->Easy;
    const bool ipv6 = ANomServeur.find(':') != std::string::npos;
    FUrl = AHttps ? "https://" : "http://";
    FUrl += ipv6 ? "[" + ANomServeur + "]" : ANomServeur;
    if (APort != 0) FUrl += ":" + std::to_string(APort);
    FUrl += AChemin.empty() ? "/" : AChemin;
    FVersionHttp = AVersionHttp == "HTTP/1.0" ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1;
    // Proxy credentials are ours to choose, scheme by scheme: nothing until they are given.
    FProxyAuth = static_cast<long>(CURLAUTH_NONE);
    FEntetesCache = ASansCache;
    // The platform client's own defaults: a minute to connect, half a minute without a byte.
    DefinirDelais(0, 60000, 30000, 30000);
}

TTransfertHttp::~TTransfertHttp() {
    Arreter();
    if (FPoignee) FSession.RendrePoignee(FPoignee);
}

void TTransfertHttp::DefinirProxy(const std::string& AProxy) {
    FProxyRequete = AProxy;
}

void TTransfertHttp::DefinirAuthProxy(uint32_t ASchema, const std::string& AIdentifiant,
                                      const std::string& AMotDePasse) {
    if (FPoignee == nullptr) return;
    const TCurl* c = Curl();
    // Set at once, not kept here: the scheme goes with the next Envoyer.
    FProxyAuth = ValeurAuth(ASchema);
    if (FProxyAuth == static_cast<long>(CURLAUTH_NONE)) {
        c->easy_setopt(FEasy, CURLOPT_PROXYUSERNAME, nullptr);
        c->easy_setopt(FEasy, CURLOPT_PROXYPASSWORD, nullptr);
        FPoignee->Etat.Identifiants = false;
        return;
    }
    c->easy_setopt(FEasy, CURLOPT_PROXYUSERNAME, AIdentifiant.c_str());
    c->easy_setopt(FEasy, CURLOPT_PROXYPASSWORD, AMotDePasse.c_str());
    FPoignee->Etat.Identifiants = true;
}

void TTransfertHttp::DefinirDelais(int32_t AResolution, int32_t AConnexion, int32_t AEnvoi,
                                   int32_t AReception) {
    // libcurl counts the resolution within the connection.
    const int64_t connexion = std::max(0, AResolution) + int64_t{AConnexion};
    FDelaiConnexion = static_cast<long>(AConnexion > 0 ? connexion : 0);
    // libcurl has no per-read time-out: a stalled peer ends the exchange once less than one
    // byte a second has moved for that long.
    const int32_t attente = std::max(AEnvoi, AReception);
    FVitesseLimite = attente > 0 ? 1L : 0L;
    FVitesseDuree = attente > 0 ? std::max<long>(1, (attente + 999) / 1000) : 0L;
}

namespace {

// Sets a long option unless the handle has that value already.
void Regler(CURL* AEasy, CURLoption AOption, long& AActuelle, long AValeur) {
    if (AActuelle == AValeur) return;
    Curl()->easy_setopt(AEasy, AOption, AValeur);
    AActuelle = AValeur;
}

void Regler(CURL* AEasy, CURLoption AOption, std::string& AActuelle, const std::string& AValeur) {
    if (AActuelle == AValeur) return;
    Curl()->easy_setopt(AEasy, AOption, AValeur.empty() ? nullptr : AValeur.c_str());
    AActuelle = AValeur;
}

void Regler(CURL* AEasy, CURLoption AOption, std::optional<std::string>& AActuelle,
            const std::optional<std::string>& AValeur) {
    if (AActuelle == AValeur) return;
    Curl()->easy_setopt(AEasy, AOption, OuNul(AValeur));
    AActuelle = AValeur;
}

} // namespace

void TTransfertHttp::RegleEntetes(const std::vector<std::string>& AEntetes, bool AEnvoie) {
    std::vector<std::string> lignes;
    lignes.reserve(AEntetes.size() + 4);
    bool typeContenu = false, accepte = false;
    for (const std::string& e : AEntetes) {
        if (e.empty()) continue;
        lignes.push_back(e);
        const size_t dp = e.find(':');
        if (dp == std::string::npos) continue;
        const std::string_view nom = SansBlancs(std::string_view(e).substr(0, dp));
        typeContenu = typeContenu || EgalSansCasse(nom, "Content-Type");
        accepte = accepte || EgalSansCasse(nom, "Accept");
    }
    if (FEntetesCache) {
        lignes.emplace_back("Pragma: no-cache");
        lignes.emplace_back("Cache-Control: no-cache");
    }
    // No "Expect: 100-continue" round trip, and no content type nor accepted types that the
    // caller did not give. libcurl adds neither of the first two to a request that sends
    // nothing: the lines that take them out are left to the others.
    if (AEnvoie) lignes.emplace_back("Expect:");
    if (AEnvoie && !typeContenu) lignes.emplace_back("Content-Type:");
    if (!accepte) lignes.emplace_back("Accept:");

    TSessionHttp::TPoignee& p = *FPoignee;
    if (lignes == p.Etat.Entetes) return;
    const TCurl* c = Curl();
    curl_slist* liste = nullptr;
    for (const std::string& l : lignes)
        liste = c->slist_append(liste, l.c_str());
    c->easy_setopt(FEasy, CURLOPT_HTTPHEADER, liste);
    if (p.ListeEntetes) c->slist_free_all(p.ListeEntetes);
    p.ListeEntetes = liste;
    p.Etat.Entetes = std::move(lignes);
}

void TTransfertHttp::Envoyer(const std::vector<std::string>& AEntetes, uint64_t ATailleCorps) {
    const TCurl* c = Curl();
    if (FPoignee == nullptr) {
        FRecepteur.TransfertTermine(ERROR_WINHTTP_INTERNAL_ERROR, kApiSendRequest);
        return;
    }
    Arreter();
    FVersion.clear();
    FStatut.clear();
    FTexteStatut.clear();
    FEntetes.clear();
    FEntetesSignales = FTropGrand = FLectureEchouee = false;
    FRecus = 0;

    // Only what differs from what the handle has is set: a kept handle has its last
    // request's options.
    TSessionHttp::TPoignee& p = *FPoignee;
    TSessionHttp::TPoignee::TEtat& e = p.Etat;

    // The authorities' file first: a handle that cannot be put back on the build's store is
    // reset, which takes the credentials away too; a 407 asks for them again.
    std::optional<std::string> autorites;
    if (std::string f = FichierAutoritesTls(); !f.empty()) autorites = std::move(f);
    if (e.Autorites != autorites) {
        if (autorites) {
            // No folder of the system's store is looked at either.
            c->easy_setopt(FEasy, CURLOPT_CAINFO, autorites->c_str());
            c->easy_setopt(FEasy, CURLOPT_CAPATH, nullptr);
            e.Autorites = std::move(autorites);
        } else if (const TAutoritesParDefaut& d = AutoritesParDefaut(FEasy); d.Connues) {
            c->easy_setopt(FEasy, CURLOPT_CAINFO, OuNul(d.Fichier));
            c->easy_setopt(FEasy, CURLOPT_CAPATH, OuNul(d.Dossier));
            e.Autorites.reset();
        } else {
            p.Initialiser(FSession, true);
        }
    }

    Regler(FEasy, CURLOPT_URL, e.Url, FUrl);
    Regler(FEasy, CURLOPT_HTTP_VERSION, e.VersionHttp, FVersionHttp);
    Regler(FEasy, CURLOPT_PROXYAUTH, e.ProxyAuth, FProxyAuth);
    Regler(FEasy, CURLOPT_CONNECTTIMEOUT_MS, e.DelaiConnexion, FDelaiConnexion);
    Regler(FEasy, CURLOPT_LOW_SPEED_LIMIT, e.VitesseLimite, FVitesseLimite);
    Regler(FEasy, CURLOPT_LOW_SPEED_TIME, e.VitesseDuree, FVitesseDuree);

    const bool envoie = ATailleCorps > 0 || (FMethode != "GET" && FMethode != "HEAD");
    RegleEntetes(AEntetes, envoie);

    Regler(FEasy, CURLOPT_USERAGENT, e.UserAgent, FSession.UserAgent());

    std::optional<std::string> proxy, pasDeProxy;
    if (FProxyRequete) {
        proxy = ProxyPour(*FProxyRequete, FHttps);
        pasDeProxy = "";
    } else {
        const TSessionHttp::TProxy& sp = FSession.Proxy();
        if (sp.Genre == kSansProxy) {
            proxy = "";
            // The bypass list of a handle without a proxy matters to none: left as it is.
            pasDeProxy = e.PasDeProxy;
        } else if (sp.Genre == kProxyNomme) {
            proxy = ContourneProxy(sp.PasDeProxyPour, FNomServeur) ? std::string()
                                                                   : ProxyPour(sp.Serveur, FHttps);
            pasDeProxy = "";
        }
        // Otherwise the default: libcurl reads http_proxy, https_proxy and no_proxy itself.
    }
    Regler(FEasy, CURLOPT_PROXY, e.Proxy, proxy);
    Regler(FEasy, CURLOPT_NOPROXY, e.PasDeProxy, pasDeProxy);

    long versionSsl = CURL_SSLVERSION_DEFAULT;
    std::string chiffrements;
    if (const std::optional<uint32_t> protocoles = FSession.ProtocolesSecurises()) {
        long minimum = CURL_SSLVERSION_TLSv1_3, maximum = CURL_SSLVERSION_MAX_TLSv1_3;
        if (*protocoles & kProtocoleTls1_2) minimum = CURL_SSLVERSION_TLSv1_2;
        if (*protocoles & kProtocoleTls1_1) minimum = CURL_SSLVERSION_TLSv1_1;
        if (*protocoles & kProtocoleTls1_0) minimum = CURL_SSLVERSION_TLSv1_0;
        if (!(*protocoles & kProtocoleTls1_3)) maximum = CURL_SSLVERSION_MAX_TLSv1_2;
        versionSsl = minimum | maximum;
        // OpenSSL's default security level refuses the old versions' ciphers and signatures;
        // peer and name verification stay on whatever the level.
        if (*protocoles & (kProtocoleTls1_0 | kProtocoleTls1_1))
            chiffrements = "DEFAULT:@SECLEVEL=0";
    }
    Regler(FEasy, CURLOPT_SSLVERSION, e.VersionSsl, versionSsl);
    Regler(FEasy, CURLOPT_SSL_CIPHER_LIST, e.Chiffrements, chiffrements);

    // The method's options together, from whatever the handle had: each group sets the
    // method's kind first (HTTPGET clears NOBODY, POST clears it too).
    if (e.Methode != FMethode || e.TailleCorps != ATailleCorps) {
        std::string personnalisee;
        if (ATailleCorps > 0) {
            c->easy_setopt(FEasy, CURLOPT_POST, 1L);
            c->easy_setopt(FEasy, CURLOPT_POSTFIELDS, nullptr);
            c->easy_setopt(FEasy, CURLOPT_POSTFIELDSIZE_LARGE,
                           static_cast<curl_off_t>(ATailleCorps));
            if (FMethode != "POST") personnalisee = FMethode;
        } else if (FMethode == "GET") {
            c->easy_setopt(FEasy, CURLOPT_HTTPGET, 1L);
        } else if (FMethode == "HEAD") {
            c->easy_setopt(FEasy, CURLOPT_HTTPGET, 1L);
            c->easy_setopt(FEasy, CURLOPT_NOBODY, 1L);
        } else if (FMethode == "POST" || FMethode == "PUT") {
            c->easy_setopt(FEasy, CURLOPT_POST, 1L);
            c->easy_setopt(FEasy, CURLOPT_POSTFIELDS, "");
            c->easy_setopt(FEasy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{0});
            if (FMethode != "POST") personnalisee = FMethode;
        } else {
            c->easy_setopt(FEasy, CURLOPT_HTTPGET, 1L);
            personnalisee = FMethode;
        }
        Regler(FEasy, CURLOPT_CUSTOMREQUEST, e.Personnalisee, personnalisee);
        e.Methode = FMethode;
        e.TailleCorps = ATailleCorps;
    }

    FSession.Ajouter(this);
    FEnCours = true;
    if (c->multi_add_handle(FSession.Multi(), FEasy) != CURLM_OK) {
        FEnCours = false;
        FSession.Retirer(this);
        FRecepteur.TransfertTermine(ERROR_WINHTTP_INTERNAL_ERROR, kApiSendRequest);
        return;
    }
    // libcurl asks to act at once on a transfer added: the request goes out now rather than
    // after a wake of the wait.
    FSession.Avancer();
}

void TTransfertHttp::Arreter() {
    if (!FEnCours) return;
    FEnCours = false;
    Curl()->multi_remove_handle(FSession.Multi(), FEasy);
    FSession.Retirer(this);
    FSession.ReglerMinuterie();
}

long TTransfertHttp::CodeConnect() const {
    long code = 0;
    if (FEasy) Curl()->easy_getinfo(FEasy, CURLINFO_HTTP_CONNECTCODE, &code);
    return code;
}

void TTransfertHttp::SignalerEntetes() {
    if (FEntetesSignales) return;
    FEntetesSignales = true;
    FRecepteur.EntetesDisponibles();
}

void TTransfertHttp::Terminer(int ACodeCurl) {
    Arreter();
    const CURLcode code = static_cast<CURLcode>(ACodeCurl);
    if (code == CURLE_OK) {
        if (!FStatut.empty()) SignalerEntetes();
        FRecepteur.TransfertTermine(0, 0);
        return;
    }
    if (FTropGrand) {
        FRecepteur.TransfertTermine(ERROR_WINHTTP_RESPONSE_DRAIN_OVERFLOW, kApiReadData);
        return;
    }
    if (FLectureEchouee) {
        FRecepteur.TransfertTermine(ERROR_WINHTTP_OPERATION_CANCELLED, kApiWriteData);
        return;
    }
    // A tunnel the proxy refused (its 407 above all) is the proxy's answer: its status line
    // and headers are the last ones received.
    if (const long connect = CodeConnect(); connect >= 300 && !FEntetesSignales) {
        if (FStatut.empty()) FStatut = std::to_string(connect);
        SignalerEntetes();
        FRecepteur.TransfertTermine(0, 0);
        return;
    }
    uint32_t api = kApiReceiveResponse;
    long envoyes = 0;
    Curl()->easy_getinfo(FEasy, CURLINFO_REQUEST_SIZE, &envoyes);
    if (FEntetesSignales || !FStatut.empty())
        api = kApiReadData;
    else if (envoyes == 0 || code == CURLE_SEND_ERROR)
        api = kApiSendRequest;
    FRecepteur.TransfertTermine(CodeErreurDeCurl(code), api);
}

size_t TTransfertHttp::SurEntete(char* AOctets, size_t ATaille, size_t ANombre, void* APoignee) {
    TTransfertHttp* t = static_cast<TSessionHttp::TPoignee*>(APoignee)->Transfert;
    const size_t n = ATaille * ANombre;
    const std::string_view ligne(AOctets, n);
    // Each answer's status line starts its headers again: the proxy's CONNECT answer and an
    // interim 100 Continue come before the final one.
    if (ligne.starts_with("HTTP/")) {
        t->FEntetes.clear();
        const std::string_view statut = SansBlancs(ligne);
        const size_t blanc = statut.find(' ');
        t->FVersion = std::string(statut.substr(0, blanc));
        t->FStatut.clear();
        t->FTexteStatut.clear();
        if (blanc != std::string_view::npos) {
            const std::string_view reste = statut.substr(blanc + 1);
            const size_t blanc2 = reste.find(' ');
            t->FStatut = std::string(reste.substr(0, blanc2));
            if (blanc2 != std::string_view::npos)
                t->FTexteStatut = std::string(SansBlancs(reste.substr(blanc2 + 1)));
        }
    }
    t->FEntetes.append(ligne);
    return n;
}

size_t TTransfertHttp::SurDonnees(char* AOctets, size_t ATaille, size_t ANombre, void* APoignee) {
    TTransfertHttp* t = static_cast<TSessionHttp::TPoignee*>(APoignee)->Transfert;
    const size_t n = ATaille * ANombre;
    t->SignalerEntetes();
    if (t->FRecus + n > t->FTailleMax) {
        t->FTropGrand = true;
        return 0; // the exchange fails with a write error
    }
    t->FRecus += n;
    if (n > 0) t->FRecepteur.DonneesRecues(reinterpret_cast<const uint8_t*>(AOctets), n);
    return n;
}

size_t TTransfertHttp::SurLecture(char* AOctets, size_t ATaille, size_t ANombre, void* APoignee) {
    TTransfertHttp* t = static_cast<TSessionHttp::TPoignee*>(APoignee)->Transfert;
    size_t lus = 0;
    if (!t->FRecepteur.LireCorpsAEnvoyer(reinterpret_cast<uint8_t*>(AOctets), ATaille * ANombre,
                                         lus)) {
        t->FLectureEchouee = true;
        return CURL_READFUNC_ABORT;
    }
    return lus;
}

int TTransfertHttp::SurRembobinage(void* APoignee, int64_t ADecalage, int AOrigine) {
    TTransfertHttp* t = static_cast<TSessionHttp::TPoignee*>(APoignee)->Transfert;
    if (ADecalage != 0 || AOrigine != SEEK_SET) return CURL_SEEKFUNC_CANTSEEK;
    return t->FRecepteur.RembobinerCorps() ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_CANTSEEK;
}

namespace {

// Calls AVoir (name, value) for each header line of AEntetes, blanks trimmed, until it answers
// true.
template <class F>
void ParcourirEntetes(const std::string& AEntetes, F&& AVoir) {
    size_t debut = 0;
    while (debut < AEntetes.size()) {
        size_t fin = AEntetes.find('\n', debut);
        if (fin == std::string::npos) fin = AEntetes.size();
        const std::string_view ligne(AEntetes.data() + debut, fin - debut);
        const size_t dp = ligne.find(':');
        if (dp != std::string_view::npos &&
            AVoir(SansBlancs(ligne.substr(0, dp)), SansBlancs(ligne.substr(dp + 1))))
            return;
        debut = fin + 1;
    }
}

} // namespace

std::string TTransfertHttp::Entete(const std::string& ANom) const {
    std::string valeur;
    ParcourirEntetes(FEntetes, [&](std::string_view ANomLu, std::string_view AValeur) {
        if (!EgalSansCasse(ANomLu, ANom)) return false;
        valeur = std::string(AValeur);
        return true;
    });
    return valeur;
}

uint32_t TTransfertHttp::SchemasProxyOfferts(uint32_t& APremier) const {
    uint32_t schemas = 0;
    APremier = 0;
    ParcourirEntetes(FEntetes, [&](std::string_view ANom, std::string_view AValeur) {
        if (EgalSansCasse(ANom, "Proxy-Authenticate")) AjouterSchemas(AValeur, schemas, APremier);
        return false;
    });
    return schemas;
}

} // namespace plateforme

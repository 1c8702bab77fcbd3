#include "platform/system/TubesNommes.h"

#include "platform/rtl/Dossiers.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/ObjetsNommes.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace plateforme {

namespace {

// A server instance: Numero is the handle; Autre the end handed to the client.
enum class TEtatInstance { Libre, Attente, Connectee, Deconnectee };

struct TServi;

struct TInstance {
    int Numero = -1;
    dev_t Peripherique = 0;
    ino_t Inode = 0;
    int Autre = -1;
    TEtatInstance Etat = TEtatInstance::Libre;
    TServi* Servi = nullptr;
    pid_t PidClient = 0;
    uint8_t Tampon[1] = {}; // receives the byte that signals the connection
};

// A pipe name served by this process. The first instance's security places it: a pipe that
// other accounts may reach is machine-wide, else it is the user's own.
struct TServi {
    std::string Cle; // the name's own part: the instances of one name are one pipe
    String Nom;
    std::string Chemin;
    TPorteeObjet Portee = TPorteeObjet::Utilisateur;
    int Ecoute = -1;
    int Verrou = -1;
    DWORD NbMax = PIPE_UNLIMITED_INSTANCES;
    bool Message = false;
    std::vector<TInstance*> Instances;
};

using THorloge = std::chrono::steady_clock;

// A ConnectEx in progress: while the connection is pending the handle's number refers to one
// end of a socket pair (a read is pending on it with the caller's OVERLAPPED) and the socket
// itself lives on in Socket; the outcome makes that read complete, or its deadline does.
struct TConnexion {
    int Numero = -1;
    int Socket = -1;
    int Relais = -1;
    int RelaisPair = -1;
    bool EnCours = true;
    bool Reussie = false;
    OVERLAPPED* Overlapped = nullptr;
    bool AvecEcheance = false;
    THorloge::time_point Echeance{};
    uint8_t Tampon[1] = {};
};

// A deadline given to a socket for its next ConnectEx, kept with the file's identity so that
// a number reused by another socket does not inherit it.
struct TDelaiConnexion {
    dev_t Peripherique = 0;
    ino_t Inode = 0;
    DWORD Millisecondes = 0;
};

struct TRegistre {
    std::mutex Verrou;
    std::map<std::string, TServi*> Servis;
    std::map<int, TInstance*> Instances;
    std::map<int, TConnexion*> Connexions;
    std::map<int, TDelaiConnexion> DelaisConnexion;
    int Reveil = -1;
};

// Never destroyed: the service thread may still run while the process exits.
TRegistre& Registre() {
    static auto* registre = new TRegistre;
    return *registre;
}

void Reveiller() {
    const uint64_t un = 1;
    [[maybe_unused]] const ssize_t n = write(Registre().Reveil, &un, sizeof un);
}

void FermerSiOuvert(int& ANumero) {
    if (ANumero >= 0) close(ANumero);
    ANumero = -1;
}

// The descriptor number still refers to the instance's socket.
bool EstVivante(const TInstance& AInstance) {
    struct stat infos {};
    return fstat(AInstance.Numero, &infos) == 0 && infos.st_dev == AInstance.Peripherique &&
           infos.st_ino == AInstance.Inode;
}

void DetruireInstance(TRegistre& ARegistre, TInstance* AInstance) {
    const auto it = ARegistre.Instances.find(AInstance->Numero);
    if (it != ARegistre.Instances.end() && it->second == AInstance) ARegistre.Instances.erase(it);
    FermerSiOuvert(AInstance->Autre);
    delete AInstance;
}

// Forgets the instances whose handle was closed; a name left without instances stops being
// served (socket removed, lock released). False when the name went.
bool Nettoyer(TRegistre& ARegistre, TServi* AServi) {
    std::vector<TInstance*> vivantes;
    for (TInstance* instance : AServi->Instances) {
        if (EstVivante(*instance))
            vivantes.push_back(instance);
        else
            DetruireInstance(ARegistre, instance);
    }
    AServi->Instances = std::move(vivantes);
    if (!AServi->Instances.empty()) return true;
    unlink(AServi->Chemin.c_str());
    FermerSiOuvert(AServi->Ecoute);
    // The lock file stays: removing it would let two processes lock two different files.
    FermerSiOuvert(AServi->Verrou);
    ARegistre.Servis.erase(AServi->Cle);
    delete AServi;
    Reveiller();
    return false;
}

constexpr const Char* kSorteTubes = u"pipes";
constexpr const char* kSuffixeVerrou = ".lck";

// The part of a pipe name after "\\.\pipe\", case folded as pipe names are
// case-insensitive; false when the name is no pipe name.
bool PartieDuNom(const String& ANom, std::string& APartie) {
    static const std::u16string_view prefixe = u"\\\\.\\pipe\\";
    if (ANom.size() <= prefixe.size()) return false;
    for (size_t i = 0; i < prefixe.size(); ++i) {
        Char c = ANom[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<Char>(c - u'A' + u'a');
        if (c != prefixe[i]) return false;
    }
    String reste = ANom.substr(prefixe.size());
    for (Char& c : reste)
        if (c >= u'A' && c <= u'Z') c = static_cast<Char>(c - u'A' + u'a');
    APartie = EnUtf8(reste);
    return true;
}

// The socket of a name in the pipes' folder of the scope; "" when that folder leaves no room
// for a name within a socket address.
std::string CheminTube(const std::string& APartie, TPorteeObjet APortee) {
    const std::string dossier = EnUtf8(DossierObjetsNommes(APortee, kSorteTubes));
    if (dossier.empty()) return {};
    // The socket's path, and the lock's with its suffix, within a socket address.
    const size_t place = sizeof(sockaddr_un::sun_path) - 1 - std::strlen(kSuffixeVerrou);
    const size_t placeNom = place > dossier.size() + 1 ? place - dossier.size() - 1 : 0;
    const std::string chemin = dossier + "/" + NomFichierSur(APartie, placeNom, ".");
    if (chemin.size() > place) return {};
    return chemin;
}

bool AdresseUnix(const std::string& AChemin, sockaddr_un& AAdresse) {
    AAdresse = {};
    AAdresse.sun_family = AF_UNIX;
    if (AChemin.size() >= sizeof AAdresse.sun_path) return false;
    std::memcpy(AAdresse.sun_path, AChemin.c_str(), AChemin.size() + 1);
    return true;
}

// The permission bits a security descriptor gives the socket.
uint32_t ModeDesAttributs(const SECURITY_ATTRIBUTES* AAttributs) {
    if (AAttributs == nullptr || AAttributs->lpSecurityDescriptor == nullptr) return 0600;
    LPWSTR texte = nullptr;
    if (!ConvertSecurityDescriptorToStringSecurityDescriptorW(
            AAttributs->lpSecurityDescriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &texte,
            nullptr))
        return 0600;
    const uint32_t mode = ModeDepuisSddl(texte) & 0660;
    LocalFree(texte);
    return mode;
}

// The credentials of the other end of a Unix socket: its account, and its groups (effective
// and supplementary; none when the system does not give them).
bool LirePair(int ASocket, ucred& APair, std::vector<uint32_t>& AGroupes) {
    socklen_t taille = sizeof APair;
    if (getsockopt(ASocket, SOL_SOCKET, SO_PEERCRED, &APair, &taille) != 0) return false;
    AGroupes.clear();
    std::vector<gid_t> groupes(32);
    for (int essai = 0; essai < 2; ++essai) {
        taille = static_cast<socklen_t>(groupes.size() * sizeof(gid_t));
        if (getsockopt(ASocket, SOL_SOCKET, SO_PEERGROUPS, groupes.data(), &taille) == 0) {
            AGroupes.assign(groupes.begin(), groupes.begin() + taille / sizeof(gid_t));
            AGroupes.push_back(APair.gid);
            return true;
        }
        if (errno != ERANGE) return true;
        groupes.resize(taille / sizeof(gid_t) + 1);
    }
    return true;
}

void Repondre(int AClient, uint32_t ACode, int ADescripteur) {
    msghdr message{};
    iovec morceau{&ACode, sizeof ACode};
    message.msg_iov = &morceau;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char controle[CMSG_SPACE(sizeof(int))] = {};
    if (ADescripteur >= 0) {
        message.msg_control = controle;
        message.msg_controllen = sizeof controle;
        cmsghdr* entete = CMSG_FIRSTHDR(&message);
        entete->cmsg_level = SOL_SOCKET;
        entete->cmsg_type = SCM_RIGHTS;
        entete->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(entete), &ADescripteur, sizeof(int));
    }
    [[maybe_unused]] const ssize_t n = sendmsg(AClient, &message, MSG_NOSIGNAL);
}

// A client on the socket of a name: hands it a free instance, the one waiting in
// ConnectNamedPipe first.
void ServirClient(TRegistre& ARegistre, TServi* AServi, int AClient) {
    ucred pair{};
    std::vector<uint32_t> groupes;
    const bool lu = LirePair(AClient, pair, groupes);
    if (!lu || !PairAdmis(AServi->Portee, pair.uid, groupes)) {
        if (lu)
            NoterUneFois(EVENTLOG_AUDIT_FAILURE,
                         u"Le tube « " + AServi->Nom + u" » a refusé un client d'un compte qui " +
                             u"n'est pas admis (uid " + IntToStr(static_cast<int64_t>(pair.uid)) +
                             u").");
        Repondre(AClient, ERROR_ACCESS_DENIED, -1);
        return;
    }
    if (!Nettoyer(ARegistre, AServi)) {
        Repondre(AClient, ERROR_FILE_NOT_FOUND, -1);
        return;
    }
    TInstance* choisie = nullptr;
    for (TInstance* instance : AServi->Instances) {
        if (instance->Etat == TEtatInstance::Attente) {
            choisie = instance;
            break;
        }
        if (instance->Etat == TEtatInstance::Libre && choisie == nullptr) choisie = instance;
    }
    if (choisie == nullptr) {
        Repondre(AClient, ERROR_PIPE_BUSY, -1);
        return;
    }
    // The signal byte goes before anything the client can write, so that the pending read
    // of ConnectNamedPipe takes it and nothing else.
    if (choisie->Etat == TEtatInstance::Attente) {
        const uint8_t signal = 0;
        [[maybe_unused]] const ssize_t n = send(choisie->Autre, &signal, 1, MSG_NOSIGNAL);
    }
    Repondre(AClient, ERROR_SUCCESS, choisie->Autre);
    FermerSiOuvert(choisie->Autre);
    choisie->Etat = TEtatInstance::Connectee;
    choisie->PidClient = pair.pid;
}

// The outcome of a pending connection, seen on the socket without taking its error.
void TerminerConnexion(TConnexion& AConnexion, short AEvenements) {
    AConnexion.EnCours = false;
    AConnexion.Reussie = (AEvenements & (POLLERR | POLLHUP)) == 0;
    if (!AConnexion.Reussie) {
        // The pending read now runs on the socket itself and fails with its error.
        dup2(AConnexion.Socket, AConnexion.Numero);
        FichierDescripteurRemplace(HandleDepuisDescripteur(AConnexion.Numero));
        FermerSiOuvert(AConnexion.Socket);
    }
    // End of data on the relay: the pending read ends (a success of 0 bytes on a network
    // handle) or is retried on the socket.
    FermerSiOuvert(AConnexion.RelaisPair);
}

// The deadline passed with the connection still pending: its read ends with the time-out
// (before the socket takes its number back, so that nothing retries it there).
void ExpirerConnexion(TConnexion& AConnexion) {
    AConnexion.EnCours = false;
    AConnexion.Reussie = false;
    const HANDLE handle = HandleDepuisDescripteur(AConnexion.Numero);
    TerminerOperationEnAttente(handle, AConnexion.Overlapped, WSAETIMEDOUT);
    dup2(AConnexion.Socket, AConnexion.Numero);
    FichierDescripteurRemplace(handle);
    FermerSiOuvert(AConnexion.Socket);
    FermerSiOuvert(AConnexion.RelaisPair);
}

// Milliseconds until the nearest deadline of the pending connections, -1 when none.
int AttenteJusquAEcheance(const std::vector<TConnexion*>& AConnexions) {
    int attente = -1;
    const THorloge::time_point maintenant = THorloge::now();
    for (const TConnexion* connexion : AConnexions) {
        if (!connexion->AvecEcheance) continue;
        const auto reste =
            std::chrono::ceil<std::chrono::milliseconds>(connexion->Echeance - maintenant);
        const int ms = static_cast<int>(std::clamp<int64_t>(reste.count(), 0, INT32_MAX));
        attente = attente < 0 ? ms : std::min(attente, ms);
    }
    return attente;
}

void Boucle() {
    TRegistre& registre = Registre();
    for (;;) {
        std::vector<pollfd> attentes;
        std::vector<std::string> servis;
        std::vector<TConnexion*> connexions;
        {
            std::lock_guard<std::mutex> verrou(registre.Verrou);
            attentes.push_back({registre.Reveil, POLLIN, 0});
            for (const auto& [chemin, servi] : registre.Servis) {
                attentes.push_back({servi->Ecoute, POLLIN, 0});
                servis.push_back(chemin);
            }
            for (const auto& [numero, connexion] : registre.Connexions) {
                if (!connexion->EnCours) continue;
                attentes.push_back({connexion->Socket, POLLOUT, 0});
                connexions.push_back(connexion);
            }
        }
        if (poll(attentes.data(), attentes.size(), AttenteJusquAEcheance(connexions)) < 0) continue;
        if (attentes[0].revents & POLLIN) {
            uint64_t compte;
            [[maybe_unused]] const ssize_t n = read(registre.Reveil, &compte, sizeof compte);
        }
        for (size_t i = 0; i < servis.size(); ++i) {
            if ((attentes[1 + i].revents & POLLIN) == 0) continue;
            const int client = accept4(attentes[1 + i].fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            {
                std::lock_guard<std::mutex> verrou(registre.Verrou);
                const auto it = registre.Servis.find(servis[i]);
                if (it != registre.Servis.end())
                    ServirClient(registre, it->second, client);
                else
                    Repondre(client, ERROR_FILE_NOT_FOUND, -1);
            }
            close(client);
        }
        for (size_t i = 0; i < connexions.size(); ++i) {
            const short evenements = attentes[1 + servis.size() + i].revents;
            std::lock_guard<std::mutex> verrou(registre.Verrou);
            // Still registered and still pending: OublierConnexion may have run meanwhile.
            for (const auto& [numero, connexion] : registre.Connexions) {
                if (connexion != connexions[i] || !connexion->EnCours) continue;
                if (evenements != 0)
                    TerminerConnexion(*connexion, evenements);
                else if (connexion->AvecEcheance && THorloge::now() >= connexion->Echeance)
                    ExpirerConnexion(*connexion);
            }
        }
    }
}

// A handle closed: when it was the last instance of its name, the name stops being served
// at once (socket removed, lock released), so that another process may serve it.
void InstanceFermee(int ANumero) {
    TRegistre& registre = Registre();
    std::lock_guard<std::mutex> verrou(registre.Verrou);
    const auto it = registre.Instances.find(ANumero);
    if (it == registre.Instances.end()) return;
    if (TServi* servi = it->second->Servi) Nettoyer(registre, servi);
}

void DemarrerService() {
    static std::once_flag fait;
    std::call_once(fait, [] {
        Registre().Reveil = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        DefinirSurFermetureDescripteur(&InstanceFermee);
        std::thread(Boucle).detach();
    });
}

TInstance* InstanceDe(TRegistre& ARegistre, HANDLE AHandle) {
    const auto it = ARegistre.Instances.find(DescripteurDepuisHandle(AHandle));
    if (it == ARegistre.Instances.end() || !EstVivante(*it->second)) return nullptr;
    return it->second;
}

// The scope the security gives a pipe: machine-wide when other accounts may reach it.
TPorteeObjet PorteeDuMode(uint32_t AMode) {
    return (AMode & 0070) != 0 ? TPorteeObjet::Machine : TPorteeObjet::Utilisateur;
}

// Opens the lock file of a name, made with the rights of the scope: in a machine-wide
// folder the suite's other accounts lock it too.
int OuvrirVerrou(const std::string& AChemin, mode_t ADroits) {
    const int verrou = open(AChemin.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, ADroits);
    if (verrou < 0) {
        MemoriserErrno();
        return -1;
    }
    struct stat infos {};
    if (fstat(verrou, &infos) != 0 || !S_ISREG(infos.st_mode)) {
        close(verrou);
        SetLastError(ERROR_ACCESS_DENIED);
        return -1;
    }
    // The umask must not take the group's rights away.
    if (infos.st_uid == geteuid() && (infos.st_mode & 0777) != ADroits) {
        [[maybe_unused]] const int r = fchmod(verrou, ADroits);
    }
    return verrou;
}

// Serves a name in this process: folder, lock, socket, mode, listening.
TServi* Servir(TRegistre& ARegistre, const std::string& ACle, const String& ANom,
               TPorteeObjet APortee, uint32_t AMode, DWORD AModeDonnees, DWORD ANbMax) {
    const std::string chemin = CheminTube(ACle, APortee);
    if (!PreparerDossierObjetsNommes(APortee, kSorteTubes, true)) return nullptr;
    int verrou = OuvrirVerrou(chemin + kSuffixeVerrou, AMode);
    if (verrou < 0) return nullptr;
    if (flock(verrou, LOCK_EX | LOCK_NB) != 0) {
        const int erreur = errno;
        close(verrou);
        SetLastError(erreur == EWOULDBLOCK ? ERROR_ACCESS_DENIED
                                           : ErreurWindowsDepuisErrno(erreur));
        return nullptr;
    }
    // Left by a process that died: the lock says nobody serves the name any more.
    unlink(chemin.c_str());
    sockaddr_un adresse;
    AdresseUnix(chemin, adresse);
    const int ecoute = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (ecoute < 0 || ::bind(ecoute, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 ||
        chmod(chemin.c_str(), AMode) != 0 || ::listen(ecoute, 64) != 0) {
        MemoriserErrno();
        if (ecoute >= 0) close(ecoute);
        unlink(chemin.c_str());
        close(verrou);
        return nullptr;
    }
    if (APortee == TPorteeObjet::Machine) {
        // The suite's accounts reach the socket through its group (the folder's, by setgid).
        struct stat infos {};
        if (lstat(chemin.c_str(), &infos) == 0 && infos.st_gid != GroupeSuite()) {
            [[maybe_unused]] const int r =
                lchown(chemin.c_str(), static_cast<uid_t>(-1), GroupeSuite());
        }
    }
    auto* servi = new TServi;
    servi->Cle = ACle;
    servi->Nom = ANom;
    servi->Chemin = chemin;
    servi->Portee = APortee;
    servi->Ecoute = ecoute;
    servi->Verrou = verrou;
    servi->NbMax = ANbMax;
    servi->Message = (AModeDonnees & PIPE_TYPE_MESSAGE) != 0;
    ARegistre.Servis[ACle] = servi;
    Reveiller();
    return servi;
}

// Connects to the socket of a pipe and checks who serves it. -1 with the last error; with
// ERROR_FILE_NOT_FOUND when nobody serves the name in that folder.
int ConnecterTube(const String& ANom, const std::string& ACle, TPorteeObjet APortee) {
    const std::string chemin = CheminTube(ACle, APortee);
    sockaddr_un adresse;
    if (chemin.empty() || !AdresseUnix(chemin, adresse)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return -1;
    }
    // A folder that is not there serves nothing; one that fails its checks is refused.
    if (!PreparerDossierObjetsNommes(APortee, kSorteTubes, false)) {
        if (GetLastError() == ERROR_PATH_NOT_FOUND) SetLastError(ERROR_FILE_NOT_FOUND);
        return -1;
    }
    const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client < 0) {
        MemoriserErrno();
        return -1;
    }
    int r;
    do {
        r = ::connect(client, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        const int erreur = errno;
        close(client);
        if (erreur == ENOENT || erreur == ECONNREFUSED || erreur == ENOTDIR)
            SetLastError(ERROR_FILE_NOT_FOUND);
        else if (erreur == EAGAIN)
            SetLastError(ERROR_PIPE_BUSY);
        else
            SetLastError(ErreurWindowsDepuisErrno(erreur));
        return -1;
    }
    // Whoever listens on the socket must be one the pipe's scope trusts: another account
    // could have put its own socket under the name.
    ucred serveur{};
    std::vector<uint32_t> groupes;
    if (!LirePair(client, serveur, groupes) || !PairAdmis(APortee, serveur.uid, groupes)) {
        close(client);
        const String texte = u"Accès refusé : le serveur du tube « " + ANom +
                             u" » s'exécute sous un compte qui n'est pas admis (uid " +
                             IntToStr(static_cast<int64_t>(serveur.uid)) + u").";
        NoterUneFois(EVENTLOG_AUDIT_FAILURE, texte);
        DefinirErreurDetaillee(ERROR_ACCESS_DENIED, texte);
        return -1;
    }
    return client;
}

} // namespace

bool NomTubeSansChemin(const String& ANom) {
    // The prefix's own "." is no mark; a text without it is no pipe name, refused as such
    // by the calls that take one.
    std::string partie;
    if (!PartieDuNom(ANom, partie)) partie = EnUtf8(ANom);
    size_t debut = 0;
    for (;;) {
        const size_t fin = partie.find('\\', debut);
        const std::string_view morceau(partie.data() + debut,
                                       (fin == std::string::npos ? partie.size() : fin) - debut);
        if (morceau == "." || morceau == ".." ||
            morceau.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
            return false;
        if (fin == std::string::npos) return true;
        debut = fin + 1;
    }
}

String CheminSocketTube(const String& ANom, bool APartage) {
    std::string partie;
    const std::string chemin =
        PartieDuNom(ANom, partie)
            ? CheminTube(partie, APartage ? TPorteeObjet::Machine : TPorteeObjet::Utilisateur)
            : std::string();
    if (chemin.empty()) SetLastError(ERROR_INVALID_NAME);
    return DeUtf8(chemin);
}

HANDLE CreateNamedPipeW(LPCWSTR lpName, DWORD dwOpenMode, DWORD dwPipeMode, DWORD nMaxInstances,
                        DWORD, DWORD, DWORD, SECURITY_ATTRIBUTES* lpSecurityAttributes) {
    std::string cle;
    const uint32_t mode = ModeDesAttributs(lpSecurityAttributes);
    const TPorteeObjet portee = PorteeDuMode(mode);
    if (lpName == nullptr || !PartieDuNom(lpName, cle) || CheminTube(cle, portee).empty()) {
        SetLastError(ERROR_INVALID_NAME);
        return INVALID_HANDLE_VALUE;
    }
    if (nMaxInstances == 0 || nMaxInstances > PIPE_UNLIMITED_INSTANCES ||
        (dwOpenMode & PIPE_ACCESS_DUPLEX) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    DemarrerService();
    TRegistre& registre = Registre();
    std::lock_guard<std::mutex> verrou(registre.Verrou);
    TServi* servi = nullptr;
    // A later instance joins the pipe as its first instance made it, whatever its own security.
    if (const auto it = registre.Servis.find(cle); it != registre.Servis.end())
        if (Nettoyer(registre, it->second)) servi = it->second;
    if (servi != nullptr) {
        if (dwOpenMode & FILE_FLAG_FIRST_PIPE_INSTANCE) {
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        if (servi->NbMax != PIPE_UNLIMITED_INSTANCES && servi->Instances.size() >= servi->NbMax) {
            SetLastError(ERROR_PIPE_BUSY);
            return INVALID_HANDLE_VALUE;
        }
    } else if ((servi = Servir(registre, cle, lpName, portee, mode, dwPipeMode, nMaxInstances)) ==
               nullptr) {
        return INVALID_HANDLE_VALUE;
    }
    int paire[2];
    const int type = servi->Message ? SOCK_SEQPACKET : SOCK_STREAM;
    if (socketpair(AF_UNIX, type | SOCK_CLOEXEC, 0, paire) != 0) {
        MemoriserErrno();
        Nettoyer(registre, servi);
        return INVALID_HANDLE_VALUE;
    }
    // A record under the same number belongs to a handle closed since.
    if (const auto it = registre.Instances.find(paire[0]); it != registre.Instances.end()) {
        TInstance* ancienne = it->second;
        registre.Instances.erase(it);
        if (TServi* s = ancienne->Servi) std::erase(s->Instances, ancienne);
        ancienne->Numero = -1;
        DetruireInstance(registre, ancienne);
    }
    struct stat infos {};
    fstat(paire[0], &infos);
    auto* instance = new TInstance;
    instance->Numero = paire[0];
    instance->Peripherique = infos.st_dev;
    instance->Inode = infos.st_ino;
    instance->Autre = paire[1];
    instance->Servi = servi;
    servi->Instances.push_back(instance);
    registre.Instances[paire[0]] = instance;
    SetLastError(ERROR_SUCCESS);
    return HandleDepuisDescripteur(paire[0]);
}

BOOL ConnectNamedPipe(HANDLE hNamedPipe, OVERLAPPED* lpOverlapped) {
    if (lpOverlapped == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    TRegistre& registre = Registre();
    std::lock_guard<std::mutex> verrou(registre.Verrou);
    TInstance* instance = InstanceDe(registre, hNamedPipe);
    if (instance == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    switch (instance->Etat) {
    case TEtatInstance::Connectee:
        SetLastError(ERROR_PIPE_CONNECTED);
        return 0;
    case TEtatInstance::Deconnectee:
        SetLastError(ERROR_NO_DATA);
        return 0;
    case TEtatInstance::Attente:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    case TEtatInstance::Libre:
        break;
    }
    if (ReadFile(hNamedPipe, instance->Tampon, 1, nullptr, lpOverlapped)) {
        // Nothing is written on the instance before the hand-over.
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (GetLastError() == ERROR_IO_PENDING) instance->Etat = TEtatInstance::Attente;
    return 0;
}

BOOL DisconnectNamedPipe(HANDLE hNamedPipe) {
    TRegistre& registre = Registre();
    std::lock_guard<std::mutex> verrou(registre.Verrou);
    TInstance* instance = InstanceDe(registre, hNamedPipe);
    if (instance == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (instance->Etat == TEtatInstance::Connectee) shutdown(instance->Numero, SHUT_RDWR);
    instance->Etat = TEtatInstance::Deconnectee;
    return 1;
}

bool LireIdentiteServeurTube(HANDLE AClient, uint32_t& AUid, uint32_t& APid) {
    ucred pair{};
    socklen_t taille = sizeof pair;
    if (getsockopt(DescripteurDepuisHandle(AClient), SOL_SOCKET, SO_PEERCRED, &pair, &taille) !=
            0 ||
        pair.pid <= 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    AUid = pair.uid;
    APid = static_cast<uint32_t>(pair.pid);
    return true;
}

BOOL GetNamedPipeClientProcessId(HANDLE Pipe, ULONG* ClientProcessId) {
    TRegistre& registre = Registre();
    std::lock_guard<std::mutex> verrou(registre.Verrou);
    TInstance* instance = InstanceDe(registre, Pipe);
    if (instance == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (instance->Etat != TEtatInstance::Connectee) {
        SetLastError(ERROR_PIPE_NOT_CONNECTED);
        return 0;
    }
    *ClientProcessId = static_cast<ULONG>(instance->PidClient);
    return 1;
}

HANDLE CreateFileW(LPCWSTR lpFileName, DWORD, DWORD, SECURITY_ATTRIBUTES*, DWORD, DWORD, HANDLE) {
    std::string cle;
    if (lpFileName == nullptr || !PartieDuNom(lpFileName, cle)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // The user's own pipes first: only this account and root can put a socket there.
    int client = ConnecterTube(lpFileName, cle, TPorteeObjet::Utilisateur);
    if (client < 0 && GetLastError() == ERROR_FILE_NOT_FOUND)
        client = ConnecterTube(lpFileName, cle, TPorteeObjet::Machine);
    if (client < 0) return INVALID_HANDLE_VALUE;
    // The server's service thread answers at once; a server that does not is busy.
    pollfd attente{client, POLLIN, 0};
    uint32_t code = ERROR_PIPE_BUSY;
    int recu = -1;
    int n;
    do {
        n = poll(&attente, 1, 10000);
    } while (n < 0 && errno == EINTR);
    if (n > 0) {
        msghdr message{};
        iovec morceau{&code, sizeof code};
        message.msg_iov = &morceau;
        message.msg_iovlen = 1;
        alignas(cmsghdr) char controle[CMSG_SPACE(sizeof(int))] = {};
        message.msg_control = controle;
        message.msg_controllen = sizeof controle;
        const ssize_t lu = recvmsg(client, &message, MSG_CMSG_CLOEXEC);
        if (lu != static_cast<ssize_t>(sizeof code)) code = ERROR_FILE_NOT_FOUND;
        for (cmsghdr* e = CMSG_FIRSTHDR(&message); lu > 0 && e; e = CMSG_NXTHDR(&message, e))
            if (e->cmsg_level == SOL_SOCKET && e->cmsg_type == SCM_RIGHTS)
                std::memcpy(&recu, CMSG_DATA(e), sizeof(int));
    }
    close(client);
    if (code != ERROR_SUCCESS || recu < 0) {
        if (recu >= 0) close(recu);
        if (code == ERROR_ACCESS_DENIED)
            DefinirErreurDetaillee(code, u"Accès refusé : le serveur du tube « " +
                                             String(lpFileName) + u" » n'admet pas ce compte.");
        else
            SetLastError(code != ERROR_SUCCESS ? code : ERROR_PIPE_BUSY);
        return INVALID_HANDLE_VALUE;
    }
    SetLastError(ERROR_SUCCESS);
    return HandleDepuisDescripteur(recu);
}

BOOL SetNamedPipeHandleState(HANDLE hNamedPipe, DWORD* lpMode, DWORD*, DWORD*) {
    const int numero = DescripteurDepuisHandle(hNamedPipe);
    int domaine = 0, type = 0;
    socklen_t taille = sizeof domaine;
    if (getsockopt(numero, SOL_SOCKET, SO_DOMAIN, &domaine, &taille) != 0 || domaine != AF_UNIX) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    taille = sizeof type;
    getsockopt(numero, SOL_SOCKET, SO_TYPE, &type, &taille);
    if (lpMode != nullptr && (*lpMode & PIPE_READMODE_MESSAGE) && type != SOCK_SEQPACKET) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return 1;
}

// --- overlapped TCP connection ---

namespace {

// The deadline given to this very socket (0: none), forgotten once taken.
DWORD PrendreDelaiConnexion(int ANumero) {
    TRegistre& registre = Registre();
    std::lock_guard<std::mutex> verrou(registre.Verrou);
    const auto it = registre.DelaisConnexion.find(ANumero);
    if (it == registre.DelaisConnexion.end()) return 0;
    const TDelaiConnexion delai = it->second;
    registre.DelaisConnexion.erase(it);
    struct stat infos {};
    if (fstat(ANumero, &infos) != 0 || infos.st_dev != delai.Peripherique ||
        infos.st_ino != delai.Inode)
        return 0;
    return delai.Millisecondes;
}

} // namespace

int DefinirDelaiConnexion(SOCKET s, DWORD AMillisecondes) {
    const int numero = static_cast<int>(s);
    struct stat infos {};
    if (fstat(numero, &infos) != 0 || !S_ISSOCK(infos.st_mode)) {
        SetLastError(WSAENOTSOCK);
        return SOCKET_ERROR;
    }
    TRegistre& registre = Registre();
    std::lock_guard<std::mutex> verrou(registre.Verrou);
    if (AMillisecondes == 0)
        registre.DelaisConnexion.erase(numero);
    else
        registre.DelaisConnexion[numero] = {infos.st_dev, infos.st_ino, AMillisecondes};
    return 0;
}

int WSAIoctl(SOCKET, DWORD dwIoControlCode, void* lpvInBuffer, DWORD cbInBuffer, void* lpvOutBuffer,
             DWORD cbOutBuffer, DWORD* lpcbBytesReturned, OVERLAPPED*, void*) {
    if (dwIoControlCode != SIO_GET_EXTENSION_FUNCTION_POINTER || lpvInBuffer == nullptr ||
        cbInBuffer != sizeof(TGUID) || lpvOutBuffer == nullptr ||
        cbOutBuffer < sizeof(LPFN_CONNECTEX)) {
        SetLastError(WSAEINVAL);
        return SOCKET_ERROR;
    }
    TGUID demande;
    std::memcpy(&demande, lpvInBuffer, sizeof demande);
    if (!(demande == WSAID_CONNECTEX)) {
        SetLastError(WSAEINVAL);
        return SOCKET_ERROR;
    }
    const LPFN_CONNECTEX fonction = &ConnectEx;
    std::memcpy(lpvOutBuffer, &fonction, sizeof fonction);
    if (lpcbBytesReturned) *lpcbBytesReturned = sizeof fonction;
    return 0;
}

BOOL ConnectEx(SOCKET s, const SOCKADDR* name, int namelen, void*, DWORD dwSendDataLength,
               DWORD* lpdwBytesSent, OVERLAPPED* lpOverlapped) {
    if (lpOverlapped == nullptr || name == nullptr || dwSendDataLength != 0 || namelen <= 0) {
        SetLastError(WSAEINVAL);
        return 0;
    }
    if (lpdwBytesSent) *lpdwBytesSent = 0;
    const int numero = static_cast<int>(s);
    socklen_t longueur = static_cast<socklen_t>(namelen);
    if (name->sa_family == AF_INET) longueur = sizeof(sockaddr_in);
    if (name->sa_family == AF_INET6) longueur = sizeof(sockaddr_in6);
    DemarrerService();
    auto* connexion = new TConnexion;
    connexion->Numero = numero;
    connexion->Overlapped = lpOverlapped;
    if (const DWORD delai = PrendreDelaiConnexion(numero); delai != 0) {
        connexion->AvecEcheance = true;
        connexion->Echeance = THorloge::now() + std::chrono::milliseconds(delai);
    }
    int paire[2] = {-1, -1};
    connexion->Socket = fcntl(numero, F_DUPFD_CLOEXEC, 0);
    if (connexion->Socket < 0 ||
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, paire) != 0) {
        MemoriserErrno();
        FermerSiOuvert(connexion->Socket);
        delete connexion;
        return 0;
    }
    connexion->Relais = paire[0];
    connexion->RelaisPair = paire[1];
    const auto abandonner = [&](uint32_t ACode) {
        FermerSiOuvert(connexion->Socket);
        FermerSiOuvert(connexion->Relais);
        FermerSiOuvert(connexion->RelaisPair);
        delete connexion;
        SetLastError(ACode);
        return 0;
    };
    // The socket is in non-blocking mode once bound to a port.
    const int drapeaux = fcntl(numero, F_GETFL);
    if (drapeaux < 0 || (drapeaux & O_NONBLOCK) == 0) return abandonner(WSAEINVAL);
    int r;
    do {
        r = ::connect(connexion->Socket, name, longueur);
    } while (r != 0 && errno == EINTR);
    if (r == 0) {
        abandonner(ERROR_SUCCESS);
        return 1;
    }
    if (errno != EINPROGRESS) return abandonner(ErreurWindowsDepuisErrno(errno));
    TRegistre& registre = Registre();
    std::lock_guard<std::mutex> verrou(registre.Verrou);
    dup2(connexion->Relais, numero);
    FichierDescripteurRemplace(HandleDepuisDescripteur(numero));
    if (ReadFile(HandleDepuisDescripteur(numero), connexion->Tampon, 1, nullptr, lpOverlapped) ||
        GetLastError() != ERROR_IO_PENDING) {
        const uint32_t code = GetLastError();
        dup2(connexion->Socket, numero);
        FichierDescripteurRemplace(HandleDepuisDescripteur(numero));
        return abandonner(code == ERROR_SUCCESS ? WSAEINVAL : code);
    }
    if (const auto it = registre.Connexions.find(numero); it != registre.Connexions.end()) {
        // Left by a socket closed without OublierConnexion.
        TConnexion* ancienne = it->second;
        FermerSiOuvert(ancienne->Socket);
        FermerSiOuvert(ancienne->Relais);
        FermerSiOuvert(ancienne->RelaisPair);
        delete ancienne;
    }
    registre.Connexions[numero] = connexion;
    Reveiller();
    SetLastError(ERROR_IO_PENDING);
    return 0;
}

int ActualiserContexteConnexion(SOCKET s) {
    const int numero = static_cast<int>(s);
    TRegistre& registre = Registre();
    std::lock_guard<std::mutex> verrou(registre.Verrou);
    const auto it = registre.Connexions.find(numero);
    if (it != registre.Connexions.end()) {
        TConnexion* connexion = it->second;
        if (connexion->EnCours || !connexion->Reussie) {
            SetLastError(WSAENOTCONN);
            return SOCKET_ERROR;
        }
        // The relay's read has completed: the socket takes its number back.
        dup2(connexion->Socket, numero);
        FichierDescripteurRemplace(HandleDepuisDescripteur(numero));
        FermerSiOuvert(connexion->Socket);
        FermerSiOuvert(connexion->Relais);
        registre.Connexions.erase(it);
        delete connexion;
    }
    sockaddr_storage pair{};
    socklen_t taille = sizeof pair;
    if (getpeername(numero, reinterpret_cast<sockaddr*>(&pair), &taille) != 0) {
        MemoriserErrno();
        return SOCKET_ERROR;
    }
    return 0;
}

void OublierConnexion(SOCKET s) {
    const int numero = static_cast<int>(s);
    TRegistre& registre = Registre();
    std::lock_guard<std::mutex> verrou(registre.Verrou);
    const auto it = registre.Connexions.find(numero);
    if (it == registre.Connexions.end()) return;
    TConnexion* connexion = it->second;
    // The socket takes its number back before the relay goes, so that the relay's end
    // cannot complete the pending read (the closing of the handle aborts it).
    if (connexion->Socket >= 0) {
        dup2(connexion->Socket, numero);
        FichierDescripteurRemplace(HandleDepuisDescripteur(numero));
    }
    FermerSiOuvert(connexion->Relais);
    FermerSiOuvert(connexion->RelaisPair);
    FermerSiOuvert(connexion->Socket);
    registre.Connexions.erase(it);
    delete connexion;
    Reveiller();
}

} // namespace plateforme

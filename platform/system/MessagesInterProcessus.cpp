/*
 * Gives message names numbers shared by the user's processes and carries fixed-size messages
 * between those processes over datagram sockets. A name is looked up in a process cache, then in a
 * table file extended under a file lock. A listener binds a socket named after its pid and runs
 * BoucleEcoute on its own thread, which checks a datagram before calling the receiver; stopping
 * wakes that thread through an eventfd and joins it. Senders turn a pid into a socket path,
 * connect and send without blocking, and a broadcast repeats this for the pids read from the
 * folder.
 */
#include "platform/system/MessagesInterProcessus.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/system/ObjetsNommes.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace plateforme {

namespace {

constexpr const Char* kSorteMessages = u"messages";
constexpr const char* kTable = "/numeros";
constexpr const char* kVerrouTable = "/numeros.verrou";
constexpr const char* kSuffixeSocket = ".sock";
constexpr uint32_t kMagique = 0x424D544B; // "KTMB"

// The datagram as it travels, in the machine's own byte order since both ends are local. The
// fields fall at offsets 0, 4, 8 and 16 without padding, so a change of layout must reach sender
// and receiver together.
struct TPaquet {
    uint32_t Magique;
    uint32_t Message;
    uint64_t WParam;
    int64_t LParam;
};
static_assert(sizeof(TPaquet) == 24);

std::string Dossier(bool ACreer) {
    if (!PreparerDossierObjetsNommes(TPorteeObjet::Utilisateur, kSorteMessages, ACreer)) return {};
    return EnUtf8(DossierObjetsNommes(TPorteeObjet::Utilisateur, kSorteMessages));
}

// The table's lines "<hex number>\t<name in UTF-8>"; a malformed line is ignored.
std::map<std::string, uint32_t> LireTable(const std::string& AChemin) {
    std::map<std::string, uint32_t> table;
    FILE* f = std::fopen(AChemin.c_str(), "re");
    // A table that cannot be opened reads as empty, as it does before the first name is
    // registered.
    if (!f) return table;
    char* ligne = nullptr;
    size_t taille = 0;
    ssize_t lu;
    while ((lu = getline(&ligne, &taille, f)) > 0) {
        std::string l(ligne, static_cast<size_t>(lu));
        if (!l.empty() && l.back() == '\n') l.pop_back();
        const size_t tab = l.find('\t');
        // In "C000\tabc" the tab is at 4 and the name starts at 5; a line with an empty number or
        // an empty name is skipped.
        if (tab == std::string::npos || tab == 0 || tab + 1 >= l.size()) continue;
        uint64_t n = 0;
        if (!LireNaturel(std::string_view(l).substr(0, tab), {.ZeroX = true, .Hexadecimal = true},
                         n) ||
            n < kPremierMessageEnregistre || n > kDernierMessageEnregistre)
            continue;
        // emplace keeps the first line when a name appears twice.
        table.emplace(l.substr(tab + 1), static_cast<uint32_t>(n));
    }
    std::free(ligne);
    std::fclose(f);
    return table;
}

// Writes a whole new file beside the table and renames it over the old one, so a reader finds
// either the old table or the new. The temporary name is fixed, so the caller must hold the
// table's lock.
bool EcrireTable(const std::string& AChemin, const std::map<std::string, uint32_t>& ATable) {
    const std::string provisoire = AChemin + ".nouveau";
    const int fd =
        open(provisoire.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    std::string texte;
    for (const auto& [nom, numero] : ATable) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X\t", numero);
        texte += hex + nom + "\n";
    }
    size_t fait = 0;
    while (fait < texte.size()) {
        const ssize_t n = write(fd, texte.data() + fait, texte.size() - fait);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        fait += static_cast<size_t>(n);
    }
    // Flushed before the rename, so the table's name is not given to contents still on their way
    // to the disk.
    const bool ok = fait == texte.size() && fsync(fd) == 0;
    close(fd);
    if (!ok || rename(provisoire.c_str(), AChemin.c_str()) != 0) {
        unlink(provisoire.c_str());
        return false;
    }
    return true;
}

std::mutex gGardeNumeros;
// Names this process has already resolved, used under gGardeNumeros. Only numbers found in the
// table or written to it enter, so a failed registration is tried again at the next call.
std::map<std::string, uint32_t>& CacheNumeros() {
    static auto* cache = new std::map<std::string, uint32_t>();
    return *cache;
}

// sun_path must hold the path and its final zero: with Linux's 108 bytes, a path of 107 fits and
// one of 108 is refused rather than cut.
bool AdresseSocket(const std::string& AChemin, sockaddr_un& AAdresse) {
    std::memset(&AAdresse, 0, sizeof AAdresse);
    AAdresse.sun_family = AF_UNIX;
    if (AChemin.size() >= sizeof AAdresse.sun_path) return false;
    std::memcpy(AAdresse.sun_path, AChemin.c_str(), AChemin.size() + 1);
    return true;
}

// The process's single listener. garde protects recepteur, which the listening thread reads; start
// and stop use the other members under gGardeDemarrage. socket is -1 while nothing listens.
struct TEcoute {
    std::mutex garde;
    TRecepteurMessagesInterProcessus recepteur;
    std::thread fil;
    int socket = -1;
    int arret = -1;
    std::string chemin;
};
TEcoute& Ecoute() {
    static auto* ecoute = new TEcoute();
    return *ecoute;
}
// Serialises start and stop. It is taken before TEcoute::garde, and that order must be kept.
std::mutex gGardeDemarrage;

// Serves datagrams until AArret is signalled. The receiver runs with garde held, so it must not
// start or stop the listener itself: a start would lock garde again on the same thread, and a stop
// would join the thread it runs on.
void BoucleEcoute(int ASocket, int AArret) {
    for (;;) {
        pollfd attentes[2] = {{ASocket, POLLIN, 0}, {AArret, POLLIN, 0}};
        if (poll(attentes, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (attentes[1].revents) return;
        TPaquet paquet{};
        iovec morceau{&paquet, sizeof paquet};
        alignas(cmsghdr) char controle[CMSG_SPACE(sizeof(ucred))];
        msghdr m{};
        m.msg_iov = &morceau;
        m.msg_iovlen = 1;
        m.msg_control = controle;
        m.msg_controllen = sizeof controle;
        // MSG_DONTWAIT keeps the thread from blocking here, out of reach of the stop signal, if
        // poll woke it with nothing to read.
        const ssize_t lu = recvmsg(ASocket, &m, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
        if (lu < 0) continue;
        // A datagram longer than the packet also returns 24 bytes, and MSG_TRUNC is what tells it
        // apart; a shorter one fails the size test.
        if (lu != sizeof paquet || (m.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) ||
            paquet.Magique != kMagique)
            continue;
        const ucred* qui = nullptr;
        for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c))
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS &&
                c->cmsg_len == CMSG_LEN(sizeof(ucred)))
                qui = reinterpret_cast<const ucred*>(CMSG_DATA(c));
        // Only the user's own processes may ask this one anything.
        if (!qui || qui->uid != geteuid()) continue;
        TEcoute& e = Ecoute();
        std::lock_guard<std::mutex> g(e.garde);
        if (e.recepteur)
            e.recepteur(paquet.Message, paquet.WParam, paquet.LParam,
                        static_cast<uint32_t>(qui->pid));
    }
}

bool Envoyer(const std::string& AChemin, uint32_t APid, uint32_t AMessage, uint64_t AWParam,
             int64_t ALParam) {
    sockaddr_un adresse;
    if (!AdresseSocket(AChemin, adresse)) return false;
    const int s = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    if (connect(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0) {
        // Saved because close and kill may change errno. Signal 0 only tests that the pid exists,
        // and ESRCH is required because kill also fails, with EPERM, on a live process of another
        // user.
        const int e = errno;
        close(s);
        // Nobody listens there and its process is gone: a dead process's socket.
        if (e == ECONNREFUSED && kill(static_cast<pid_t>(APid), 0) != 0 && errno == ESRCH)
            unlink(AChemin.c_str());
        return false;
    }
    const bool envoye = EnvoyerMessageSurSocket(s, AMessage, AWParam, ALParam);
    close(s);
    return envoye;
}

} // namespace

uint32_t EnregistrerMessageNomme(const String& ANom) {
    if (ANom.empty()) {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    const std::string cle = EnUtf8(MinusculesUtilisateur(ANom));
    std::lock_guard<std::mutex> g(gGardeNumeros);
    if (auto it = CacheNumeros().find(cle); it != CacheNumeros().end()) return it->second;
    const std::string dossier = Dossier(true);
    if (dossier.empty()) return 0;
    const int verrou =
        open((dossier + kVerrouTable).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (verrou < 0) {
        MemoriserErrno();
        return 0;
    }
    while (flock(verrou, LOCK_EX) != 0 && errno == EINTR) {
    }
    // Read once the lock is held, so a name that another process added during the wait is found
    // here.
    auto table = LireTable(dossier + kTable);
    uint32_t numero = 0;
    if (auto it = table.find(cle); it != table.end()) {
        numero = it->second;
    } else {
        uint32_t suivant = kPremierMessageEnregistre;
        // One above the highest number in use: with C000 and C005 taken the next is C006, and the
        // gap is not reused. Once FFFF is taken, suivant is 10000 and a new name is refused.
        for (const auto& [nom, n] : table)
            if (n >= suivant) suivant = n + 1;
        if (suivant <= kDernierMessageEnregistre) {
            table.emplace(cle, suivant);
            if (EcrireTable(dossier + kTable, table))
                numero = suivant;
            else
                MemoriserErrno();
        } else {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        }
    }
    close(verrou); // drops the lock
    if (numero != 0) CacheNumeros().emplace(cle, numero);
    return numero;
}

// Pid 4321 gives "4321.sock" in the folder, which is not created here. ProcessusEcoutant parses
// the same form, so the two must change together.
String CheminSocketMessages(uint32_t APid) {
    const String dossier = DossierObjetsNommes(TPorteeObjet::Utilisateur, kSorteMessages);
    if (dossier.empty()) return {};
    return dossier + u"/" + DeUtf8(std::to_string(APid) + kSuffixeSocket);
}

bool DemarrerEcouteMessagesInterProcessus(TRecepteurMessagesInterProcessus ARecepteur) {
    std::lock_guard<std::mutex> demarrage(gGardeDemarrage);
    TEcoute& e = Ecoute();
    {
        std::lock_guard<std::mutex> g(e.garde);
        e.recepteur = std::move(ARecepteur);
    }
    // The receiver was set before this test, so a call on a running listener swaps it and leaves
    // the socket and thread alone.
    if (e.socket >= 0) return true;
    if (Dossier(true).empty()) return false;
    const std::string chemin = EnUtf8(CheminSocketMessages(static_cast<uint32_t>(getpid())));
    sockaddr_un adresse;
    if (!AdresseSocket(chemin, adresse)) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    const int s = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int arret = eventfd(0, EFD_CLOEXEC);
    const int oui = 1;
    // A socket left with this pid belongs to a process that is gone.
    unlink(chemin.c_str());
    // SO_PASSCRED is set before bind gives the socket its name, so datagrams sent to that name
    // carry the credentials BoucleEcoute demands.
    if (s < 0 || arret < 0 || setsockopt(s, SOL_SOCKET, SO_PASSCRED, &oui, sizeof oui) != 0 ||
        bind(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0 ||
        chmod(chemin.c_str(), 0600) != 0) {
        // Recorded before the clean-up calls, which may change errno.
        MemoriserErrno();
        if (s >= 0) close(s);
        if (arret >= 0) close(arret);
        unlink(chemin.c_str());
        return false;
    }
    e.socket = s;
    e.arret = arret;
    e.chemin = chemin;
    e.fil = std::thread(BoucleEcoute, s, arret);
    return true;
}

void ArreterEcouteMessagesInterProcessus() {
    std::lock_guard<std::mutex> demarrage(gGardeDemarrage);
    TEcoute& e = Ecoute();
    if (e.socket < 0) return;
    const uint64_t un = 1;
    if (write(e.arret, &un, sizeof un) < 0) {
    }
    // The thread must end before its descriptors are closed. garde is not held here, because the
    // loop may need it to finish a delivery.
    e.fil.join();
    unlink(e.chemin.c_str());
    close(e.socket);
    close(e.arret);
    e.socket = e.arret = -1;
    std::lock_guard<std::mutex> g(e.garde);
    e.recepteur = nullptr;
}

bool PosterMessageInterProcessus(uint32_t APid, uint32_t AMessage, uint64_t AWParam,
                                 int64_t ALParam) {
    const String chemin = CheminSocketMessages(APid);
    if (chemin.empty()) return false;
    return Envoyer(EnUtf8(chemin), APid, AMessage, AWParam, ALParam);
}

bool EnvoyerMessageSurSocket(int ADescripteur, uint32_t AMessage, uint64_t AWParam,
                             int64_t ALParam) {
    const TPaquet paquet{kMagique, AMessage, AWParam, ALParam};
    for (;;) {
        // A full queue at the listener gives an error at once instead of a wait, and the caller
        // gets false.
        const ssize_t n = send(ADescripteur, &paquet, sizeof paquet, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n == static_cast<ssize_t>(sizeof paquet)) return true;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) MemoriserErrno();
        return false;
    }
}

std::vector<uint32_t> ProcessusEcoutant() {
    std::vector<uint32_t> pids;
    const std::string dossier = Dossier(false);
    if (dossier.empty()) return pids;
    DIR* d = opendir(dossier.c_str());
    if (!d) return pids;
    while (const dirent* entree = readdir(d)) {
        const std::string nom = entree->d_name;
        // "4321.sock" splits at 4 into pid and suffix. The table has no point, its lock file has
        // another suffix, and "." and ".." have their point at 0.
        const size_t point = nom.find('.');
        if (point == 0 || point == std::string::npos || nom.substr(point) != kSuffixeSocket)
            continue;
        uint64_t pid = 0;
        if (!LireNaturel(std::string_view(nom).substr(0, point), {.Maximum = 0xFFFFFFFF}, pid))
            continue;
        pids.push_back(static_cast<uint32_t>(pid));
    }
    closedir(d);
    return pids;
}

// A failed send is not counted and does not stop the sends to the remaining pids.
uint32_t DiffuserMessageInterProcessus(uint32_t AMessage, uint64_t AWParam, int64_t ALParam) {
    const uint32_t moi = static_cast<uint32_t>(getpid());
    uint32_t atteints = 0;
    for (uint32_t pid : ProcessusEcoutant())
        if (pid != moi && PosterMessageInterProcessus(pid, AMessage, AWParam, ALParam)) ++atteints;
    return atteints;
}

} // namespace plateforme

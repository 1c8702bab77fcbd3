/*
 * Starts programs with posix_spawnp, follows them to their end, and hands files and addresses to
 * the desktop's opener. LancerProcessus gives a child a pidfd as its handle, a shared state in
 * gProcessus and a detached thread running Moissonner, which waits for the end, records the code
 * and wakes the waiters. The functions that take a handle find that state through EtatDe, then
 * read or change it under gVerrouProcessus. The desktop functions check or reshape their text and
 * pass it to LancerOuvreurBureau, which calls the launcher that was set, or else
 * LancerProgrammeDetache.
 */
#include "platform/system/Processus.h"

#include "platform/rtl/ErreursSysteme.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <spawn.h>
#include <string_view>
// glibc 2.36's header declares its functions without C linkage.
extern "C" {
#include <sys/pidfd.h>
}
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

#ifdef KT_AVEC_QTDBUS
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#endif

extern char** environ;

namespace plateforme {

namespace {

// What the reaper of one child learnt; shared by the handle table and the reaper's thread.
struct TEtatProcessus {
    // Set before the reaper's thread starts and not changed afterwards, so it can be read without
    // the lock.
    pid_t Pid = -1;
    bool Fini = false;
    uint32_t Code = 0;
    // Set by TerminerProcessus: ValeurImposee then replaces 128 plus the signal's number, but not
    // the status of a child that exited by itself.
    bool CodeImpose = false;
    uint32_t ValeurImposee = 0;
};

// Guards gProcessus and the fields of the states other than Pid. It is not recursive, so EtatDe
// must be called before its caller takes the lock.
std::mutex gVerrouProcessus;
// Shared by the waits on different processes: one end wakes all the waiters, and each looks again
// at its own Fini.
std::condition_variable gFinProcessus;
// By pidfd number. An entry whose handle was closed stays until its number is reused or the
// sweep of the next start finds it ended and closed.
std::map<int, std::shared_ptr<TEtatProcessus>> gProcessus;

// The shared pointer keeps the state alive for the caller even if another start sweeps or replaces
// the map entry meanwhile. A value outside 0 to INT32_MAX cannot be a descriptor and is refused
// before the cast to int would cut it.
std::shared_ptr<TEtatProcessus> EtatDe(HANDLE AProcessus) {
    const intptr_t valeur = reinterpret_cast<intptr_t>(AProcessus);
    if (valeur >= 0 && valeur <= INT32_MAX) {
        std::lock_guard<std::mutex> verrou(gVerrouProcessus);
        auto it = gProcessus.find(static_cast<int>(valeur));
        if (it != gProcessus.end()) return it->second;
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

// Body of the reaper's thread. It waits without the lock, as the child may run for long while
// other calls need the table, and takes the lock just to publish the result.
void Moissonner(std::shared_ptr<TEtatProcessus> AEtat) {
    int statut = 0;
    pid_t r;
    while ((r = ::waitpid(AEtat->Pid, &statut, 0)) < 0 && errno == EINTR) {
    }
    std::lock_guard<std::mutex> verrou(gVerrouProcessus);
    // Exit status 3 gives 3; a child killed by SIGKILL (9) gives 128 + 9 = 137, or the imposed
    // value. If waitpid fails the code is 0 and the state is still marked ended, so that waiters
    // are released.
    if (r < 0)
        AEtat->Code = 0;
    else if (WIFEXITED(statut))
        AEtat->Code = static_cast<uint32_t>(WEXITSTATUS(statut));
    else if (WIFSIGNALED(statut))
        AEtat->Code = AEtat->CodeImpose ? AEtat->ValeurImposee
                                        : 128u + static_cast<uint32_t>(WTERMSIG(statut));
    AEtat->Fini = true;
    gFinProcessus.notify_all();
}

// posix_spawnp with the words as they are: no shell sees them.
int Engendrer(const std::string& programme, const std::vector<std::string>& arguments,
              const std::string& dossier, bool cache, pid_t& pid) {
    // The error comes back as the result, in errno's numbering, and not through errno itself; pid
    // has a meaning only when the result is 0.
    posix_spawn_file_actions_t actions;
    int r = posix_spawn_file_actions_init(&actions);
    if (r != 0) return r;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (cache) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    // The folder is changed in the child alone, before the program is executed; the caller's
    // current folder stays as it was.
    if (!dossier.empty()) posix_spawn_file_actions_addchdir_np(&actions, dossier.c_str());
    std::vector<char*> argv;
    // The array borrows the characters of programme and arguments, which outlive the call;
    // posix_spawnp does not modify them in spite of the cast. The first word is the program's own
    // name and a null pointer must close the array.
    argv.push_back(const_cast<char*>(programme.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    r = posix_spawnp(&pid, programme.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return r;
}

} // namespace

bool LancerProgrammeDetache(const std::string& programme, const std::vector<std::string>& arguments,
                            const std::string& dossier, bool cache) {
    pid_t pid = -1;
    if (Engendrer(programme, arguments, dossier, cache, pid) != 0) return false;
    // The shell does not wait for what it starts; the child is reaped when it ends.
    std::thread([pid] {
        int etat;
        while (::waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// The order matters: spawn, open the pidfd, publish the state in the map, then start the reaper.
HANDLE LancerProcessus(const String& AProgramme, const std::vector<String>& AMots,
                       const String& ADossier, bool ACache) {
    std::vector<std::string> mots;
    mots.reserve(AMots.size());
    for (const String& m : AMots)
        mots.push_back(EnUtf8(m));
    pid_t pid = -1;
    const int r = Engendrer(EnUtf8(AProgramme), mots, EnUtf8(ADossier), ACache, pid);
    if (r != 0) {
        SetLastError(ErreurWindowsDepuisErrno(r));
        return INVALID_HANDLE_VALUE;
    }
    // Opened before the reaper starts: the child cannot be reaped, nor its number reused,
    // before the descriptor names it.
    const int fd = pidfd_open(pid, 0);
    auto etat = std::make_shared<TEtatProcessus>();
    etat->Pid = pid;
    // Without a descriptor there is no handle to give, so the child is killed rather than left
    // running unknown to the caller. It must still be reaped, and the error is saved first because
    // the calls in between could replace it.
    if (fd < 0) {
        MemoriserErrno();
        const uint32_t erreur = GetLastError();
        ::kill(pid, SIGKILL);
        std::thread(Moissonner, etat).detach();
        SetLastError(erreur);
        return INVALID_HANDLE_VALUE;
    }
    {
        std::lock_guard<std::mutex> verrou(gVerrouProcessus);
        for (auto it = gProcessus.begin(); it != gProcessus.end();) {
            // An entry goes only when both hold: the process has ended and its descriptor is
            // closed (fcntl fails). An ended process whose handle is still open keeps its code
            // available.
            if (it->second->Fini && ::fcntl(it->first, F_GETFD) < 0)
                it = gProcessus.erase(it);
            else
                ++it;
        }
        // Replaces a stale entry when the system gives again the number of a closed descriptor;
        // the reaper of the former process holds its own pointer.
        gProcessus[fd] = etat;
    }
    std::thread(Moissonner, etat).detach();
    return HandleDepuisDescripteur(fd);
}

uint32_t GetProcessId(HANDLE AProcessus) {
    const std::shared_ptr<TEtatProcessus> etat = EtatDe(AProcessus);
    return etat ? static_cast<uint32_t>(etat->Pid) : 0;
}

uint32_t AttendreProcessus(HANDLE AProcessus, uint32_t AMillisecondes) {
    const std::shared_ptr<TEtatProcessus> etat = EtatDe(AProcessus);
    if (!etat) return WAIT_FAILED;
    // The wait releases this lock while it sleeps, which lets Moissonner record the end.
    std::unique_lock<std::mutex> verrou(gVerrouProcessus);
    const auto fini = [&] { return etat->Fini; };
    if (AMillisecondes == INFINITE) {
        gFinProcessus.wait(verrou, fini);
        return WAIT_OBJECT_0;
    }
    // Fixed once, so that wake-ups caused by other processes do not lengthen the wait. With 0 the
    // state is tested and the call returns at once.
    const auto echeance =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(AMillisecondes);
    return gFinProcessus.wait_until(verrou, echeance, fini) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

bool CodeSortieProcessus(HANDLE AProcessus, uint32_t& ACode) {
    const std::shared_ptr<TEtatProcessus> etat = EtatDe(AProcessus);
    if (!etat) return false;
    std::lock_guard<std::mutex> verrou(gVerrouProcessus);
    // Exit statuses and 128 plus a signal stay below 256, so an ended process gives 259 only if
    // TerminerProcessus was passed that value.
    ACode = etat->Fini ? etat->Code : STILL_ACTIVE;
    return true;
}

// Sends the signal without waiting for the end; AttendreProcessus tells when it has come. ESRCH
// counts as success: the child was already reaped, though its end was not yet recorded.
bool TerminerProcessus(HANDLE AProcessus, uint32_t ACode) {
    const std::shared_ptr<TEtatProcessus> etat = EtatDe(AProcessus);
    if (!etat) return false;
    std::lock_guard<std::mutex> verrou(gVerrouProcessus);
    if (etat->Fini) return true;
    // Written before the signal and under the lock, so the reaper cannot record the end without
    // seeing the imposed code.
    etat->CodeImpose = true;
    etat->ValeurImposee = ACode;
    // Through the descriptor: never a process that took the number of an ended one.
    if (pidfd_send_signal(DescripteurDepuisHandle(AProcessus), SIGKILL, nullptr, 0) != 0 &&
        errno != ESRCH) {
        MemoriserErrno();
        return false;
    }
    return true;
}

std::vector<String> DecouperLigneDeCommande(const String& ALigne) {
    std::vector<String> mots;
    String mot;
    // Kept apart from mot being empty: a pair of quotes starts a word that may have no characters,
    // and it must still be added.
    bool dansMot = false;
    bool guillemets = false;
    const size_t n = ALigne.size();
    size_t i = 0;
    while (i < n) {
        const Char c = ALigne[i];
        if ((c == u' ' || c == u'\t') && !guillemets) {
            if (dansMot) mots.push_back(mot);
            mot.clear();
            dansMot = false;
            ++i;
        } else if (c == u'\\') {
            // The whole run is counted first, because its meaning depends on what follows. Three
            // backslashes and a quote give one backslash and a literal quote; two and a quote give
            // one backslash, and the quote then opens or closes a part.
            size_t barres = 0;
            while (i < n && ALigne[i] == u'\\') {
                ++barres;
                ++i;
            }
            dansMot = true;
            if (i < n && ALigne[i] == u'"') {
                mot.append(barres / 2, u'\\');
                if (barres % 2 == 1) {
                    mot.push_back(u'"');
                    ++i;
                }
                // An even count leaves the quote to its own meaning at the next turn.
            } else {
                mot.append(barres, u'\\');
            }
        } else if (c == u'"') {
            dansMot = true;
            // In "a""b c" the middle pair gives one quote and the part stays open, so the result
            // is the single word a"b c.
            if (guillemets && i + 1 < n && ALigne[i + 1] == u'"') {
                mot.push_back(u'"');
                i += 2;
            } else {
                // A quote does not end the word: a"b c"d gives ab cd.
                guillemets = !guillemets;
                ++i;
            }
        } else {
            mot.push_back(c);
            dansMot = true;
            ++i;
        }
    }
    // The last word has no blank after it; a quoted part left open ends with the text.
    if (dansMot) mots.push_back(mot);
    return mots;
}

std::string ProgrammeOuvreurBureau() {
    const char* lanceur = std::getenv("KT_LANCEUR_BUREAU");
    return lanceur && *lanceur ? std::string(lanceur) : std::string("xdg-open");
}

namespace {

// Empty until DefinirLanceurBureau fills it; an empty one makes LancerOuvreurBureau use the
// default.
TLanceurBureau& LanceurBureau() {
    static TLanceurBureau lanceur;
    return lanceur;
}

bool LancerOuvreurBureau(const std::vector<std::string>& AMots) {
    const TLanceurBureau& lanceur = LanceurBureau();
    if (lanceur) return lanceur(ProgrammeOuvreurBureau(), AMots);
    return LancerProgrammeDetache(ProgrammeOuvreurBureau(), AMots, "", true);
}

bool EstChiffre(Char c) {
    return c >= u'0' && c <= u'9';
}

bool EstLettreOuChiffre(Char c) {
    return EstChiffre(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The authority of an http or https address: a host, then an optional numeric port.
bool AutoriteValide(std::u16string_view AAutorite) {
    if (AAutorite.empty()) return false;
    size_t finHote;
    if (AAutorite.front() == u'[') {
        finHote = AAutorite.find(u']');
        // Requires at least two characters between the brackets: "[::]" has its "]" at 3 and
        // passes, "[:]" has it at 2 and is refused.
        if (finHote == std::u16string_view::npos || finHote < 3) return false;
        for (const Char c : AAutorite.substr(1, finHote - 1))
            if (!(EstChiffre(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') ||
                  c == u':' || c == u'.'))
                return false;
        // Moves past the "]" so that the port is checked alike for both forms of host.
        ++finHote;
    } else {
        finHote = AAutorite.find(u':');
        if (finHote == std::u16string_view::npos) finHote = AAutorite.size();
        if (finHote == 0) return false;
        const std::u16string_view hote = AAutorite.substr(0, finHote);
        if (hote.front() == u'.' || hote.front() == u'-') return false;
        for (const Char c : hote)
            if (!(EstLettreOuChiffre(c) || c == u'-' || c == u'.' || c == u'_' || c >= 0x80))
                return false;
    }
    if (finHote == AAutorite.size()) return true;
    // After the host only a colon and at least one digit may follow: "hote:" and "[::1]x" are
    // refused.
    if (AAutorite[finHote] != u':' || finHote + 1 == AAutorite.size()) return false;
    for (const Char c : AAutorite.substr(finHote + 1))
        if (!EstChiffre(c)) return false;
    // Bounds the number of digits: for "hote:8080" it is 9 - 4 - 1 = 4.
    return AAutorite.size() - finHote - 1 <= 5;
}

} // namespace

bool OuvrirAvecBureau(const String& ACible) {
    return LancerOuvreurBureau({EnUtf8(ACible)});
}

TLanceurBureau DefinirLanceurBureau(TLanceurBureau ALanceur) {
    return std::exchange(LanceurBureau(), std::move(ALanceur));
}

bool AdresseOuvrableParBureau(const String& AAdresse) {
    // Runs over the whole address, path included, before anything is split. Besides blanks and
    // control characters it refuses the line and paragraph separators and the byte order mark.
    for (const Char c : AAdresse)
        if (c <= 0x20 || c == 0x7F || c == u'\\' || (c >= 0x80 && c <= 0x9F) || c == 0x2028 ||
            c == 0x2029 || c == 0xFEFF)
            return false;
    const String debut = MajusculesAscii(AAdresse.substr(0, 8));
    if (debut.compare(0, 7, u"MAILTO:") == 0) return AAdresse.size() > 7;
    size_t apresSchema;
    if (debut.compare(0, 7, u"HTTP://") == 0)
        apresSchema = 7;
    else if (debut.compare(0, 8, u"HTTPS://") == 0)
        apresSchema = 8;
    else
        return false;
    const std::u16string_view reste = std::u16string_view(AAdresse).substr(apresSchema);
    const size_t fin = reste.find_first_of(u"/?#");
    const std::u16string_view autorite = reste.substr(0, fin);
    // A user part ("banque.fr@autre.exemple") shows one host and names another.
    if (autorite.find(u'@') != std::u16string_view::npos) return false;
    return AutoriteValide(autorite);
}

bool OuvrirAdresseWeb(const String& AAdresse) {
    if (!AdresseOuvrableParBureau(AAdresse)) return false;
    return LancerOuvreurBureau({EnUtf8(AAdresse)});
}

bool OuvrirPageWeb(const String& AAdresse) {
    const String debut = MajusculesAscii(AAdresse.substr(0, 8));
    if (debut.compare(0, 7, u"HTTP://") != 0 && debut.compare(0, 8, u"HTTPS://") != 0) return false;
    return OuvrirAdresseWeb(AAdresse);
}

namespace {

// Returns false when Qt's D-Bus support is not built in, when there is no session bus or when the
// reply is an error, and the caller then falls back on the opener.
bool AfficherParDBus([[maybe_unused]] const std::string& chemin) {
#ifdef KT_AVEC_QTDBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusMessage appel = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    const QString uri =
        QUrl::fromLocalFile(QFileInfo(QString::fromStdString(chemin)).absoluteFilePath())
            .toString(QUrl::FullyEncoded);
    appel << QStringList{uri} << QString();
    // A bounded wait: a file manager that does not answer leaves the opener to do it.
    const QDBusMessage reponse = bus.call(appel, QDBus::Block, 3000);
    return reponse.type() == QDBusMessage::ReplyMessage;
#else
    return false;
#endif
}

} // namespace

bool AfficherDansGestionnaireFichiers(const String& AChemin) {
    const std::string chemin = EnUtf8(AChemin);
    // Must come before dossier.back(), which needs a non-empty string.
    if (chemin.empty()) return false;
    const char* lanceur = std::getenv("KT_LANCEUR_BUREAU");
    // A folder written with a final "/" is opened itself; a file, in the folder that holds it.
    std::string dossier = chemin;
    if (dossier.back() != '/') {
        if (!(lanceur && *lanceur) && AfficherParDBus(chemin)) return true;
        // "/tmp/a.txt" gives "/tmp", "/a.txt" gives "/" and "a.txt" gives ".".
        const size_t barre = dossier.find_last_of('/');
        dossier = barre == std::string::npos ? std::string(".")
                  : barre == 0               ? std::string("/")
                                             : dossier.substr(0, barre);
    }
    return LancerOuvreurBureau({dossier});
}

} // namespace plateforme

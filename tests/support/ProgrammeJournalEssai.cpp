#include "tests/support/ProgrammeJournalEssai.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace essais {

uint16_t TProgrammeJournalEssai::PortLibre() {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) throw std::runtime_error("socket");
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t longueur = sizeof adresse;
    if (bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&adresse), &longueur) != 0) {
        close(s);
        throw std::runtime_error("bind");
    }
    close(s);
    return ntohs(adresse.sin_port);
}

TProgrammeJournalEssai::~TProgrammeJournalEssai() {
    Arreter();
}

void TProgrammeJournalEssai::Lancer(const std::string& ANom,
                                    const std::vector<std::string>& AArguments, bool AGroupe) {
    int sortie[2];
    if (pipe2(sortie, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, sortie[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sortie[1], STDERR_FILENO);
    posix_spawnattr_t attributs;
    posix_spawnattr_init(&attributs);
    if (AGroupe) {
        posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributs, 0);
    }
    std::vector<std::string> args = AArguments;
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int r = posix_spawn(&FPid, args[0].c_str(), &actions, &attributs, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributs);
    close(sortie[1]);
    if (r != 0) {
        close(sortie[0]);
        FPid = -1;
        throw std::runtime_error(ANom + " ne démarre pas");
    }
    FGroupe = AGroupe;
    {
        std::lock_guard<std::mutex> verrou(FVerrou);
        FSortie.clear();
        FFinSortie = false;
    }
    FLecteur = std::thread([this, d = sortie[0]] { Lire(d); });
}

bool TProgrammeJournalEssai::AttendreTexte(const std::string& AMarque, std::string& ASortie) {
    std::unique_lock<std::mutex> verrou(FVerrou);
    const bool fini = FChangement.wait_for(verrou, std::chrono::seconds(30), [&] {
        return FFinSortie || FSortie.find(AMarque) != std::string::npos;
    });
    ASortie = FSortie;
    return fini && FSortie.find(AMarque) != std::string::npos;
}

void TProgrammeJournalEssai::Lire(int ADescripteur) {
    char tampon[4096];
    for (;;) {
        const ssize_t n = read(ADescripteur, tampon, sizeof tampon);
        if (n < 0 && errno == EINTR) continue;
        std::lock_guard<std::mutex> verrou(FVerrou);
        if (n <= 0) {
            FFinSortie = true;
            FChangement.notify_all();
            break;
        }
        FSortie.append(tampon, static_cast<size_t>(n));
        FChangement.notify_all();
    }
    close(ADescripteur);
}

void TProgrammeJournalEssai::Arreter() {
    if (FPid > 0) {
        kill(FGroupe ? -FPid : FPid, SIGKILL);
        int statut;
        while (waitpid(FPid, &statut, 0) < 0 && errno == EINTR) {
        }
        FPid = -1;
    }
    // The output closes once the last of the group has gone.
    if (FLecteur.joinable()) FLecteur.join();
}

std::string TProgrammeJournalEssai::Sortie() const {
    std::lock_guard<std::mutex> verrou(FVerrou);
    return FSortie;
}

bool TProgrammeJournalEssai::Fini() const {
    std::lock_guard<std::mutex> verrou(FVerrou);
    return FFinSortie;
}

} // namespace essais

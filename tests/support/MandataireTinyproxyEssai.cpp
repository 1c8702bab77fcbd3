#include "tests/support/MandataireTinyproxyEssai.h"

#include "tests/support/Outils.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace essais {

namespace {

const char* const kTinyproxy = "/usr/bin/tinyproxy";
// Printed once the listening socket is open.
const char* const kPret = "Accepting connections";

// A port nothing listens on at the moment: tinyproxy takes no port 0, so a clash with its
// own bind is possible, and retried.
uint16_t PortLibre() {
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

} // namespace

std::string TMandataireTinyproxyEssai::Absence() {
    return access(kTinyproxy, X_OK) == 0 ? std::string() : "tinyproxy n'est pas installé";
}

TMandataireTinyproxyEssai::TMandataireTinyproxyEssai(const std::string& ADossier)
    : FDossier(ADossier) {
    std::filesystem::create_directories(FDossier);
    for (int essai = 0; essai < 10; ++essai)
        if (Demarrer()) return;
    throw std::runtime_error("tinyproxy ne trouve pas de port libre");
}

TMandataireTinyproxyEssai::~TMandataireTinyproxyEssai() {
    Arreter();
}

bool TMandataireTinyproxyEssai::Demarrer() {
    FPort = PortLibre();
    const std::string configuration = FDossier + "/tinyproxy.conf";
    EcrireFichier(configuration, "Port " + std::to_string(FPort) +
                                     "\nListen 127.0.0.1\nTimeout 60\nLogLevel Info\n"
                                     "MaxClients 20\nAllow 127.0.0.1\n");
    int sortie[2];
    if (pipe2(sortie, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, sortie[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sortie[1], STDERR_FILENO);
    // In the foreground (-d), its log on its error output.
    std::vector<std::string> args{kTinyproxy, "-d", "-c", configuration};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int r = posix_spawn(&FPid, kTinyproxy, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(sortie[1]);
    if (r != 0) {
        close(sortie[0]);
        FPid = -1;
        throw std::runtime_error("tinyproxy ne démarre pas");
    }
    {
        std::lock_guard<std::mutex> verrou(FVerrou);
        FSortie.clear();
        FFinSortie = false;
    }
    FLecteur = std::thread([this, d = sortie[0]] { Lire(d); });
    std::unique_lock<std::mutex> verrou(FVerrou);
    const bool fini = FChangement.wait_for(verrou, std::chrono::seconds(30), [this] {
        return FFinSortie || FSortie.find(kPret) != std::string::npos;
    });
    const std::string sortieTinyproxy = FSortie;
    const bool pret = fini && FSortie.find(kPret) != std::string::npos;
    verrou.unlock();
    if (pret) return true;
    Arreter();
    if (sortieTinyproxy.find("Address already in use") != std::string::npos ||
        sortieTinyproxy.find("Could not create listening") != std::string::npos ||
        sortieTinyproxy.find("Unable to create") != std::string::npos)
        return false;
    throw std::runtime_error("tinyproxy ne démarre pas :\n" + sortieTinyproxy);
}

void TMandataireTinyproxyEssai::Lire(int ADescripteur) {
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

void TMandataireTinyproxyEssai::Arreter() {
    if (FPid > 0) {
        kill(FPid, SIGKILL);
        int statut;
        while (waitpid(FPid, &statut, 0) < 0 && errno == EINTR) {
        }
        FPid = -1;
    }
    if (FLecteur.joinable()) FLecteur.join();
}

std::string TMandataireTinyproxyEssai::Adresse() const {
    return "127.0.0.1:" + std::to_string(FPort);
}

std::string TMandataireTinyproxyEssai::Journal() const {
    std::lock_guard<std::mutex> verrou(FVerrou);
    return FSortie;
}

} // namespace essais

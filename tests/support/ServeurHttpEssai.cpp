#include "tests/support/ServeurHttpEssai.h"

#include "tests/support/Outils.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace essais {

namespace {

const char* const kScript = R"PY(import http.server, os, ssl, sys, time

dossier = sys.argv[1]

class Gestionnaire(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(os.path.join(dossier, "requetes.log"), "a") as journal:
            journal.write(self.path + "\n")
        nom = os.path.join(dossier, os.path.basename(self.path.split("?")[0]))
        if os.path.exists(nom + ".lent"):
            time.sleep(60)
        statut = 200
        if os.path.exists(nom + ".statut"):
            with open(nom + ".statut") as f:
                statut = int(f.read().strip())
        if not os.path.isfile(nom):
            statut, corps = 404, b"absent"
        else:
            with open(nom, "rb") as f:
                corps = f.read()
        self.send_response(statut)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        if os.path.exists(nom + ".coupe"):
            self.wfile.write(corps[: len(corps) // 2])
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(2)
            return
        self.wfile.write(corps)

serveur = http.server.HTTPServer(("127.0.0.1", 0), Gestionnaire)
if len(sys.argv) > 3:
    contexte = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexte.load_cert_chain(sys.argv[2], sys.argv[3])
    serveur.socket = contexte.wrap_socket(serveur.socket, server_side=True)
print(serveur.server_address[1], flush=True)
serveur.serve_forever()
)PY";

} // namespace

TServeurHttpEssai::TServeurHttpEssai(const std::string& ADossier, const std::string& ACertificat,
                                     const std::string& ACle)
    : FDossier(ADossier), FHttps(!ACertificat.empty()) {
    EcrireFichier(FDossier + "/serveur.py", kScript);
    int sortie[2];
    if (pipe2(sortie, O_CLOEXEC) != 0) throw std::runtime_error("tube");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sortie[1], 1);
    std::string script = FDossier + "/serveur.py";
    std::string certificat = ACertificat, cle = ACle;
    std::vector<char*> argv{const_cast<char*>("python3"), script.data(), FDossier.data()};
    // With a certificate the server speaks TLS with it and its key.
    if (FHttps) {
        argv.push_back(certificat.data());
        argv.push_back(cle.data());
    }
    argv.push_back(nullptr);
    const int r = posix_spawn(&FPid, "/usr/bin/python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(sortie[1]);
    if (r != 0) {
        close(sortie[0]);
        FPid = -1;
        throw std::runtime_error("python3 ne démarre pas");
    }
    // The first line is the port; a server that never prints it fails the test.
    std::string ligne;
    pollfd attente{sortie[0], POLLIN, 0};
    while (ligne.find('\n') == std::string::npos) {
        if (poll(&attente, 1, 20000) <= 0) break;
        char tampon[64];
        const ssize_t n = read(sortie[0], tampon, sizeof tampon);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        ligne.append(tampon, static_cast<size_t>(n));
    }
    close(sortie[0]);
    if (ligne.find('\n') == std::string::npos) {
        Arreter();
        throw std::runtime_error("le serveur HTTP d'essai ne donne pas son port");
    }
    FPort = static_cast<uint16_t>(std::stoi(ligne));
}

TServeurHttpEssai::~TServeurHttpEssai() {
    Arreter();
}

void TServeurHttpEssai::Arreter() {
    if (FPid > 0) {
        kill(FPid, SIGKILL);
        int statut;
        while (waitpid(FPid, &statut, 0) < 0 && errno == EINTR) {
        }
        FPid = -1;
    }
}

std::string TServeurHttpEssai::Url() const {
    return (FHttps ? "https" : "http") + std::string("://127.0.0.1:") + std::to_string(FPort) + "/";
}

std::vector<std::string> TServeurHttpEssai::Requetes() const {
    std::vector<std::string> requetes;
    const std::string texte = LireFichier(FDossier + "/requetes.log");
    size_t debut = 0;
    for (size_t fin; (fin = texte.find('\n', debut)) != std::string::npos; debut = fin + 1)
        requetes.push_back(texte.substr(debut, fin - debut));
    return requetes;
}

} // namespace essais

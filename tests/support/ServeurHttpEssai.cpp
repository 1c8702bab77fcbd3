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

const char* const kScript = R"PY(import http.server, os, select, socket, ssl, sys, threading, time

dossier = sys.argv[1]

# The test's end closes this pipe, whatever way the test ends.
def surveiller_parent():
    sys.stdin.buffer.read()
    os._exit(0)

threading.Thread(target=surveiller_parent, daemon=True).start()
verrou = threading.Lock()

def noter(fichier, ligne):
    with verrou:
        with open(os.path.join(dossier, fichier), "a") as journal:
            journal.write(ligne + "\n")

class Gestionnaire(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # The headers and the body go in two writes: without this, the second waits for the
    # client's delayed acknowledgement.
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    # As a proxy: "x.mandataire" holds the credentials header expected, then one challenge a
    # line; other credentials get a 407 with those challenges. True when refused.
    def refuser_mandataire(self, nom, autorisation):
        if not os.path.exists(nom + ".mandataire"):
            return False
        with open(nom + ".mandataire") as f:
            attendue, _, defis = f.read().partition("\n")
        if autorisation == attendue.strip():
            return False
        corps = b"refus"
        self.send_response(407)
        for defi in defis.splitlines():
            self.send_header("Proxy-Authenticate", defi.strip())
        self.send_header("Content-Length", str(len(corps)))
        self.end_headers()
        self.wfile.write(corps)
        return True

    def repondre(self, recu):
        noter("requetes.log", self.path)
        noter("connexions.log", str(self.client_address[1]))
        nom = os.path.join(dossier, os.path.basename(self.path.split("?")[0]))
        if recu is not None:
            with open(nom + ".recu", "wb") as f:
                f.write(recu)
        if os.path.exists(nom + ".lent"):
            time.sleep(60)
        autorisation = self.headers.get("Proxy-Authorization")
        noter("autorisations.log", autorisation or "")
        noter("authentifications.log", self.headers.get("Authorization") or "")
        if self.refuser_mandataire(nom, autorisation):
            return
        statut = 200
        if os.path.exists(nom + ".statut"):
            with open(nom + ".statut") as f:
                statut = int(f.read().strip())
        if recu is not None and not os.path.isfile(nom):
            corps = recu
        elif not os.path.isfile(nom):
            statut, corps = 404, b"absent"
        else:
            with open(nom, "rb") as f:
                corps = f.read()
        if os.path.exists(nom + ".version"):
            with open(nom + ".version") as f:
                self.protocol_version = f.read().strip()
        self.send_response(statut)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(corps)))
        if os.path.exists(nom + ".entetes"):
            with open(nom + ".entetes") as f:
                for ligne in f.read().splitlines():
                    cle, _, valeur = ligne.partition(":")
                    self.send_header(cle.strip(), valeur.strip())
        self.end_headers()
        if os.path.exists(nom + ".coupe"):
            self.wfile.write(corps[: len(corps) // 2])
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(2)
            return
        self.wfile.write(corps)

    def do_GET(self):
        self.repondre(None)

    def do_POST(self):
        self.repondre(self.rfile.read(int(self.headers.get("Content-Length", "0"))))

    do_PUT = do_POST

    # As a proxy of https: the tunnel to the host and port asked for, once "connect.mandataire"
    # (as "x.mandataire") accepts the credentials.
    def do_CONNECT(self):
        noter("requetes.log", "CONNECT " + self.path)
        autorisation = self.headers.get("Proxy-Authorization")
        noter("autorisations.log", autorisation or "")
        nom = os.path.join(dossier, "connect")
        if self.refuser_mandataire(nom, autorisation):
            return
        hote, _, port = self.path.rpartition(":")
        try:
            amont = socket.create_connection((hote.strip("[]"), int(port)))
        except OSError:
            self.send_error(502)
            return
        self.send_response(200, "Connection established")
        self.end_headers()
        self.wfile.flush()
        self.close_connection = True
        bouts = [self.connection, amont]
        try:
            while True:
                lisibles, _, _ = select.select(bouts, [], [], 60)
                if not lisibles:
                    return
                for bout in lisibles:
                    octets = bout.recv(65536)
                    if not octets:
                        return
                    (amont if bout is self.connection else self.connection).sendall(octets)
        finally:
            amont.close()

serveur = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Gestionnaire)
serveur.daemon_threads = True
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
    int sortie[2], entree[2];
    if (pipe2(sortie, O_CLOEXEC) != 0) throw std::runtime_error("tube");
    if (pipe2(entree, O_CLOEXEC) != 0) {
        close(sortie[0]);
        close(sortie[1]);
        throw std::runtime_error("tube");
    }
    FEntree = entree[1];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sortie[1], 1);
    // The server ends once this end closes: also when the test process dies.
    posix_spawn_file_actions_adddup2(&actions, entree[0], 0);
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
    close(entree[0]);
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
    if (FEntree >= 0) {
        close(FEntree);
        FEntree = -1;
    }
}

std::string TServeurHttpEssai::Url() const {
    return (FHttps ? "https" : "http") + std::string("://127.0.0.1:") + std::to_string(FPort) + "/";
}

std::vector<std::string> TServeurHttpEssai::Requetes() const {
    return Lignes("requetes.log");
}

std::vector<std::string> TServeurHttpEssai::Connexions() const {
    return Lignes("connexions.log");
}

std::vector<std::string> TServeurHttpEssai::Autorisations() const {
    return Lignes("autorisations.log");
}

std::vector<std::string> TServeurHttpEssai::Authentifications() const {
    return Lignes("authentifications.log");
}

std::vector<std::string> TServeurHttpEssai::Lignes(const std::string& AFichier) const {
    std::vector<std::string> requetes;
    const std::string texte = LireFichier(FDossier + "/" + AFichier);
    size_t debut = 0;
    for (size_t fin; (fin = texte.find('\n', debut)) != std::string::npos; debut = fin + 1)
        requetes.push_back(texte.substr(debut, fin - debut));
    return requetes;
}

} // namespace essais

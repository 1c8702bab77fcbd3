/*
 * Runs a Python server as a child process and exchanges data with it through a folder. The
 * constructor writes the answer and the script there, starts python3 and takes the port from its
 * first line of output. From then on the answer passes through "reponse", written here and read by
 * the script, and the request heads come back through "requetes.log", so DefinirReponse can change
 * the answer while the server runs.
 */
#include "tests/support/MandataireFacticeEssai.h"

#include "tests/support/Outils.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <strings.h>

namespace essais {

namespace {

// Reads the answer again for each request, so that the test may change it between two. The
// heads received go to "requetes.log", each followed by a NUL byte. It stops when its input
// closes.
const char* const kScript = R"PY(import os, socketserver, sys, threading

dossier = sys.argv[1]
verrou = threading.Lock()

class Gestionnaire(socketserver.StreamRequestHandler):
    def handle(self):
        tete = b""
        while True:
            ligne = self.rfile.readline(65537)
            if not ligne:
                return
            if ligne in (b"\r\n", b"\n"):
                break
            tete += ligne
        longueur = 0
        for ligne in tete.split(b"\n")[1:]:
            nom, _, valeur = ligne.partition(b":")
            if nom.strip().lower() == b"content-length":
                longueur = int(valeur.strip())
        if longueur:
            self.rfile.read(longueur)
        with verrou:
            with open(os.path.join(dossier, "requetes.log"), "ab") as journal:
                journal.write(tete + b"\0")
        with open(os.path.join(dossier, "reponse"), "rb") as f:
            self.wfile.write(f.read())
        self.wfile.flush()

class Serveur(socketserver.ThreadingTCPServer):
    daemon_threads = True

serveur = Serveur(("127.0.0.1", 0), Gestionnaire)
print(serveur.server_address[1], flush=True)
threading.Thread(target=serveur.serve_forever, daemon=True).start()
sys.stdin.read()
)PY";

} // namespace

TMandataireFacticeEssai::TMandataireFacticeEssai(const std::string& ADossier,
                                                 const std::string& AStatut,
                                                 const std::vector<std::string>& AEntetes,
                                                 const std::string& ACorps)
    : FDossier(ADossier) {
    std::filesystem::create_directories(FDossier);
    // The requests of this proxy only, also in a folder used before.
    std::filesystem::remove(FDossier + "/requetes.log");
    // Must come before the start: the script opens "reponse" for each request and has no other
    // answer to give.
    DefinirReponse(AStatut, AEntetes, ACorps);
    EcrireFichier(FDossier + "/mandataire.py", kScript);
    FProcessus = std::make_unique<TProcessusPair>(
        "/usr/bin/python3", std::vector<std::string>{FDossier + "/mandataire.py", FDossier});
    // The script's socket is already listening when it prints the port, so a client may connect as
    // soon as the constructor returns.
    const std::string ligne = FProcessus->LireLigne();
    // An empty line holds no wrong character and would pass the digit search, hence its own test
    // before stoi.
    if (ligne.empty() || ligne.find_first_not_of("0123456789") != std::string::npos)
        throw std::runtime_error("le mandataire factice ne donne pas son port");
    FPort = static_cast<uint16_t>(std::stoi(ligne));
}

TMandataireFacticeEssai::~TMandataireFacticeEssai() = default;

void TMandataireFacticeEssai::DefinirReponse(const std::string& AStatut,
                                             const std::vector<std::string>& AEntetes,
                                             const std::string& ACorps) {
    std::string reponse = AStatut + "\r\n";
    bool longueur = false;
    for (const std::string& e : AEntetes) {
        reponse += e + "\r\n";
        // The name and its colon make 15 characters, compared without regard to case. A length
        // given by the test is kept even if it differs from the body's; without one, a body "abc"
        // gets "Content-Length: 3".
        if (e.size() >= 15 && strncasecmp(e.c_str(), "Content-Length:", 15) == 0) longueur = true;
    }
    if (!longueur) reponse += "Content-Length: " + std::to_string(ACorps.size()) + "\r\n";
    reponse += "\r\n" + ACorps;
    // Whole or not at all for a request read meanwhile.
    EcrireFichier(FDossier + "/reponse.tmp", reponse);
    std::filesystem::rename(FDossier + "/reponse.tmp", FDossier + "/reponse");
}

std::string TMandataireFacticeEssai::Adresse() const {
    return "127.0.0.1:" + std::to_string(FPort);
}

std::vector<std::string> TMandataireFacticeEssai::Requetes() const {
    std::vector<std::string> requetes;
    // The script logs a head before it answers, so a client that has its answer finds its request
    // here. A log not created yet reads as "" and gives an empty list.
    const std::string texte = LireFichier(FDossier + "/requetes.log");
    size_t debut = 0;
    // With "A\0B\0", debut goes 0, 2, 4 and the list is "A", "B". A tail without its NUL is left
    // out.
    for (size_t fin; (fin = texte.find('\0', debut)) != std::string::npos; debut = fin + 1)
        requetes.push_back(texte.substr(debut, fin - debut));
    return requetes;
}

} // namespace essais

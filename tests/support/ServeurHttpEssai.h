#pragma once
// A real HTTP peer for the client's tests: Python's http.server on 127.0.0.1, port 0,
// serving the files of one folder. Beside a served file "x", "x.statut" holds a status to
// answer instead (the body is then the file's text), and "x.coupe" makes the server announce
// the whole length, send half of the bytes and close; "x.lent" makes it wait a minute before
// answering, "x.entetes" holds header lines ("Name: value") to add to the answer, "x.version" the
// version of its status line. A POST or a
// PUT keeps its body in "x.recu" and gets it back when "x" does not exist. Every request's
// path is appended to "requetes.log" of the folder before the answer, the client's port to
// "connexions.log" and its Proxy-Authorization header (empty line when none) to
// "autorisations.log", its Authorization header likewise to "authentifications.log". As a
// proxy of plain http, the server serves the file named by the
// last segment of the full address; "x.mandataire" makes it a proxy that asks for
// credentials: its first line is the Proxy-Authorization value it accepts, the next lines
// the Proxy-Authenticate challenges of its 407 ("refus" as the body). As a proxy of https
// (CONNECT, logged as "CONNECT host:port"), it tunnels to the host, "connect.mandataire"
// asking for credentials in the same way. Requests are served each on a
// thread of the server's.

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace essais {

class TServeurHttpEssai {
public:
    // Starts the server on the folder and reads its port back from its first line; with a
    // certificate and its key (PEM files), the server speaks TLS.
    explicit TServeurHttpEssai(const std::string& ADossier, const std::string& ACertificat = {},
                               const std::string& ACle = {});
    ~TServeurHttpEssai();
    TServeurHttpEssai(const TServeurHttpEssai&) = delete;
    TServeurHttpEssai& operator=(const TServeurHttpEssai&) = delete;

    uint16_t Port() const { return FPort; }
    // "http://127.0.0.1:<port>/", or https
    std::string Url() const;
    // The paths asked for so far, in order.
    std::vector<std::string> Requetes() const;
    // The client port of each request so far, in order: one connection kept alive gives the
    // same port.
    std::vector<std::string> Connexions() const;
    std::vector<std::string> Autorisations() const;
    // The Authorization header of each request served as a server, "" when it had none.
    std::vector<std::string> Authentifications() const;

private:
    void Arreter();
    std::vector<std::string> Lignes(const std::string& AFichier) const;

    std::string FDossier;
    bool FHttps;
    pid_t FPid = -1;
    int FEntree = -1; // the server's standard input
    uint16_t FPort = 0;
};

} // namespace essais

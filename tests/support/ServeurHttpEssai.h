#pragma once
// A real HTTP peer for the client's tests: Python's http.server on 127.0.0.1, port 0,
// serving the files of one folder. Beside a served file "x", "x.statut" holds a status to
// answer instead (the body is then the file's text), and "x.coupe" makes the server announce
// the whole length, send half of the bytes and close; "x.lent" makes it wait a minute before
// answering. Every request's path is appended to
// "requetes.log" of the folder before the answer.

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

private:
    void Arreter();

    std::string FDossier;
    bool FHttps;
    pid_t FPid = -1;
    uint16_t FPort = 0;
};

} // namespace essais

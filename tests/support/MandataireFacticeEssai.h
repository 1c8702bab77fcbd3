#pragma once
// A fake HTTP proxy for the client's tests: a small Python server on 127.0.0.1, port 0, that
// answers every request (CONNECT included) with the same chosen answer and closes the
// connection, as an HTTP/1.0 proxy does; the heads of the requests it got are kept in order.

#include "tests/support/ProcessusPair.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace essais {

class TMandataireFacticeEssai {
public:
    // AStatut is the status line ("HTTP/1.0 407 Proxy Authentication Required"), AEntetes the
    // header lines ("Name: value"); a Content-Length of the body is added when none is given.
    TMandataireFacticeEssai(const std::string& ADossier, const std::string& AStatut,
                            const std::vector<std::string>& AEntetes,
                            const std::string& ACorps = {});
    ~TMandataireFacticeEssai();
    TMandataireFacticeEssai(const TMandataireFacticeEssai&) = delete;
    TMandataireFacticeEssai& operator=(const TMandataireFacticeEssai&) = delete;

    // The answer of the requests that come from now on.
    void DefinirReponse(const std::string& AStatut, const std::vector<std::string>& AEntetes,
                        const std::string& ACorps = {});

    uint16_t Port() const { return FPort; }
    // "127.0.0.1:<port>", as a proxy setting names it.
    std::string Adresse() const;
    // The request line and header lines of each request received, CR LF separated.
    std::vector<std::string> Requetes() const;

private:
    std::string FDossier;
    std::unique_ptr<TProcessusPair> FProcessus;
    uint16_t FPort = 0;
};

} // namespace essais

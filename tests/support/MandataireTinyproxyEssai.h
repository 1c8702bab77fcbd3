#pragma once
// The distribution's tinyproxy as a plain proxy of a test: its own configuration in a folder
// of the test, listening on 127.0.0.1 on a free port, without authentication. Started by the
// constructor once it accepts connections, stopped by the destructor.

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace essais {

class TMandataireTinyproxyEssai {
public:
    // Why tinyproxy cannot run on this machine, "" when it can (tests skip with the reason).
    static std::string Absence();

    explicit TMandataireTinyproxyEssai(const std::string& ADossier);
    ~TMandataireTinyproxyEssai();
    TMandataireTinyproxyEssai(const TMandataireTinyproxyEssai&) = delete;
    TMandataireTinyproxyEssai& operator=(const TMandataireTinyproxyEssai&) = delete;

    uint16_t Port() const { return FPort; }
    // "127.0.0.1:<port>", as a proxy setting names it.
    std::string Adresse() const;
    // What tinyproxy said so far (its log at level Info: one "Request" line per request).
    std::string Journal() const;

private:
    bool Demarrer();
    void Arreter();
    void Lire(int ADescripteur);

    std::string FDossier;
    pid_t FPid = -1;
    uint16_t FPort = 0;
    std::thread FLecteur;
    mutable std::mutex FVerrou;
    std::condition_variable FChangement;
    std::string FSortie; // guarded
    bool FFinSortie = false;
};

} // namespace essais

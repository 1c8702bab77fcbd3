#pragma once
// The distribution's tinyproxy as a plain proxy of a test: its own configuration in a folder
// of the test, listening on 127.0.0.1 on a free port, without authentication. Started by the
// constructor once it accepts connections, stopped by the destructor.

#include "tests/support/ProgrammeJournalEssai.h"

#include <cstdint>
#include <string>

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
    // One start on a new free port; false when the port was taken meanwhile.
    bool Demarrer();

    std::string FDossier;
    uint16_t FPort = 0;
    TProgrammeJournalEssai FProgramme;
};

} // namespace essais

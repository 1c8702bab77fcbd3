#pragma once
// The distribution's squid as a test's proxy: its own configuration, logs, pid file and
// credentials in a folder of the test, no disk cache, one account of basic authentication
// checked by squid's own password helper, listening on 127.0.0.1 on a free port. Started by
// the constructor once it accepts connections, stopped with its helpers by the destructor.

#include "tests/support/ProgrammeJournalEssai.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace essais {

class TMandataireSquidEssai {
public:
    // Why squid cannot run on this machine, "" when it can (tests skip with the reason).
    static std::string Absence();

    // Every request must carry AIdentifiant and AMotDePasse (Basic); ADossier is created.
    TMandataireSquidEssai(const std::string& ADossier, const std::string& AIdentifiant,
                          const std::string& AMotDePasse);
    ~TMandataireSquidEssai();
    TMandataireSquidEssai(const TMandataireSquidEssai&) = delete;
    TMandataireSquidEssai& operator=(const TMandataireSquidEssai&) = delete;

    uint16_t Port() const { return FPort; }
    // "127.0.0.1:<port>", as a proxy setting names it.
    std::string Adresse() const;
    // squid's access log so far: one line per request it answered.
    std::string JournalAcces() const;
    // squid writes a request's line once it has ended its transaction, which may be after
    // the client read the answer: waits until one line holds every fragment, and gives the
    // log then (what it holds when the deadline passes).
    std::string AttendreLigneJournal(std::initializer_list<std::string> AFragments) const;
    // What squid has said so far (its log at level 1), and whether it has ended: read when a
    // test fails, to tell a squid that went away from one that answered.
    std::string Messages() const;

private:
    // One start on a new free port; false when the port was taken meanwhile.
    bool Demarrer();
    void Arreter();

    std::string FDossier;
    std::string FNomService;
    uint16_t FPort = 0;
    TProgrammeJournalEssai FProgramme; // squid, its messages (its log at level 1)
};

} // namespace essais

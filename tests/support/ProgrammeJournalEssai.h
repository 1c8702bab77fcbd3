#pragma once
// A program of the distribution run as a test's peer (a proxy, a server): started with its
// input on /dev/null and its output and errors gathered by a thread, waited for until it says
// it is ready, killed at the end.

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace essais {

class TProgrammeJournalEssai {
public:
    // A loopback port nothing listens on at the moment, for a program that takes no port 0: a
    // clash with another bind stays possible, and is for the caller to retry.
    static uint16_t PortLibre();

    TProgrammeJournalEssai() = default;
    ~TProgrammeJournalEssai();
    TProgrammeJournalEssai(const TProgrammeJournalEssai&) = delete;
    TProgrammeJournalEssai& operator=(const TProgrammeJournalEssai&) = delete;

    // Starts AArguments[0] with the arguments; with AGroupe in a process group of its own, so
    // that the helpers it starts are killed with it. Throws "<ANom> ne démarre pas".
    void Lancer(const std::string& ANom, const std::vector<std::string>& AArguments, bool AGroupe);
    // Waits (30 s at most) until the output holds AMarque or the program ends; true when the
    // text came. ASortie: the output so far.
    bool AttendreTexte(const std::string& AMarque, std::string& ASortie);
    // Kills it (its group), reaps it and ends the reading; nothing when it is not running.
    void Arreter();

    // The output so far, and whether it has ended (the program and its group gone).
    std::string Sortie() const;
    bool Fini() const;

private:
    void Lire(int ADescripteur);

    pid_t FPid = -1;
    bool FGroupe = false;
    std::thread FLecteur;
    mutable std::mutex FVerrou;
    std::condition_variable FChangement;
    std::string FSortie; // guarded
    bool FFinSortie = false;
};

} // namespace essais

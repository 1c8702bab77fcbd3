#pragma once
// A test peer (tests/peers/) run as a child process: its standard input and output held by
// the test, steered line by line; always reaped.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace essais {

// The destructor closes the peer's input (which stops it), and kills it when it has not ended
// by the deadline.
class TProcessusPair {
public:
    // The program (a peer's path) started with the arguments; with AAvecErreurs its error
    // output comes with its output.
    TProcessusPair(const std::string& AProgramme, const std::vector<std::string>& AArguments,
                   bool AAvecErreurs = false);
    ~TProcessusPair();
    TProcessusPair(const TProcessusPair&) = delete;
    TProcessusPair& operator=(const TProcessusPair&) = delete;

    // The next line of the peer's output, "" when none comes by the deadline or it has ended.
    std::string LireLigne();
    // Sends a command line and gives the peer's answer.
    std::string Commander(const std::string& ALigne);
    // Sends a line without waiting for an answer; false when the peer's input is closed.
    bool Envoyer(const std::string& ALigne);
    // Closes the peer's input and reaps it; its exit code (128 + signal when killed).
    int Arreter();
    // Waits for the peer to end by itself within the delay and reaps it; its exit code, -1
    // when it is still running.
    int AttendreFin(std::chrono::milliseconds ADelai);

    pid_t Pid() const { return FPid; }

private:
    pid_t FPid = -1;
    int FEntree = -1, FSortie = -1;
    int FCode = -1;
    std::string FLu;
};

} // namespace essais

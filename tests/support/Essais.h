#pragma once
// Ground of every test executable: a fresh machine root and runtime folder per test
// process, second processes of the test binary, and waits on conditions with deadlines.

#include "platform/rtl/Modules.h"

#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

namespace essais {

// Defined by each test executable: the module tables it initialises, in layer order.
std::vector<std::span<const plateforme::TModule>> ModulesDuBinaire();

// The temporary folder of this test process (machine root, runtime folder, XDG folders
// are below it).
const std::string& DossierEssai();

// A folder of this test process on a memory file system (/dev/shm) when the machine has a
// writable one, else the test folder itself: for tests whose many writes are about processes,
// not about disks. The second processes of the test binary started after the first call share
// it; it goes with the test folder at the end.
const std::string& DossierEssaiEnMemoire();

// Waits until the condition holds or the deadline passes; true when it held.
bool AttendreQue(const std::function<bool()>& condition,
                 std::chrono::milliseconds delai = std::chrono::seconds(20));

// A second process of the test binary running the current test with a role: the child
// sees the role through RoleEnfant() and shares this process's machine root.
class TProcessusEnfant {
public:
    explicit TProcessusEnfant(const std::string& role);
    ~TProcessusEnfant();
    TProcessusEnfant(const TProcessusEnfant&) = delete;
    TProcessusEnfant& operator=(const TProcessusEnfant&) = delete;

    pid_t Pid() const { return pid_; }
    // Waits for the child's end; gives its exit code (128 + signal when killed).
    int Attendre();

private:
    pid_t pid_ = -1;
    int code_ = -1;
};

// The role this process was started with, "" in the main test process.
std::string RoleEnfant();

// For a test whose effects last for the whole process (a stopped trigger, a hook): in the
// main test process, runs the current test again in a child process, checks that it
// passed and gives true (the caller returns); in the child, gives false.
bool DansUnProcessusAPart();

} // namespace essais

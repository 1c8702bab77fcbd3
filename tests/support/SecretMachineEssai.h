#pragma once
// A secret setting of the machine for the time of a test: <machine root>/parametres/<name>,
// removed when the test ends. Child processes of the test share the machine root, and the
// main test process may read the setting later: none may outlive its test.

#include <string>
#include <sys/types.h>

namespace essais {

class TSecretMachineEssai {
public:
    // Nothing is written yet.
    explicit TSecretMachineEssai(const std::string& ANom);
    ~TSecretMachineEssai();
    TSecretMachineEssai(const TSecretMachineEssai&) = delete;
    TSecretMachineEssai& operator=(const TSecretMachineEssai&) = delete;

    // The line (and its end) in place of the content, then that mode; false when either
    // failed.
    bool Ecrire(const std::string& ALigne, mode_t ADroits = 0600);
    bool Droits(mode_t ADroits);

private:
    std::string FChemin;
};

} // namespace essais

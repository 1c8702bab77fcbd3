#pragma once
// Small tools shared by the tests: the message of an expected exception, a file's bytes,
// a shell command run in a folder (the openssl command line makes keys and certificates),
// and the pid of a process that has ended.

#include "platform/rtl/Chaines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <sys/types.h>

namespace essais {

// The message of the E that the call raises; a test failure (and "") when none is raised.
template <class E, class F>
String MessageDe(F AAppel) {
    try {
        AAppel();
    } catch (const E& e) {
        return e.Message;
    }
    ADD_FAILURE() << "no exception";
    return {};
}

// The whole file, "" when it cannot be read.
std::string LireFichier(const std::string& AChemin);

// Runs the command with sh in the folder, its output appended to <folder>/commandes.log;
// false (with the command and the log in the message) when it fails.
::testing::AssertionResult ExecuterDans(const std::string& ADossier, const std::string& ACommande);

// The pid of a child that has ended and been waited for: no process has it, for as long as
// the system does not give it again.
pid_t PidTermine();

// Puts the process in a time zone for the test (a TZ rule), and back at its end.
class EssaiAvecFuseau : public ::testing::Test {
protected:
    void DefinirFuseau(const char* AFuseau);
    void TearDown() override;

private:
    std::optional<std::string> FAncien = Lire();
    static std::optional<std::string> Lire();
};

} // namespace essais

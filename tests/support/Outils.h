#pragma once
// Small tools shared by the tests: the message of an expected exception, a text's bytes,
// files read and written whole, a folder of the test's own, shell commands or Python scripts
// run in a folder (the openssl command line makes keys and certificates, the zip tools and
// Python's zipfile check archives), a pipe name of the test's own, a time zone and the pid
// of a process that has ended.

#include "platform/rtl/Chaines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class Exception;

namespace essais {

// The message of the E (or descendant) that the call raises; a test failure (and "") when
// none is raised. Tests compare it: EXPECT_EQ(attendu, MessageDe<EReadError>([&] { ... })).
template <class E = Exception, class F>
String MessageDe(F AAppel) {
    try {
        AAppel();
    } catch (const E& e) {
        return e.Message;
    }
    ADD_FAILURE() << "no exception";
    return {};
}

// The same for an E of that very class: a descendant is a test failure too.
template <class E, class F>
String MessageDeClasse(F AAppel) {
    try {
        AAppel();
    } catch (const E& e) {
        EXPECT_EQ(e.ClassType(), E::ClassInfo()) << plateforme::EnUtf8(e.Message);
        return e.Message;
    }
    ADD_FAILURE() << "no exception";
    return {};
}

// The bytes of the text as they are (a TBytes).
std::vector<uint8_t> Octets(std::string_view ATexte);

// The whole file, "" when it cannot be read.
std::string LireFichier(const std::string& AChemin);
// Writes the whole file, creating its folder first.
void EcrireFichier(const std::string& AChemin, std::string_view AOctets);
void EcrireFichier(const std::string& AChemin, const std::vector<uint8_t>& AOctets);
// A zip archive of one stored entry of AOctets zero bytes, the zeros left as a hole of the
// file: a real archive of that size that costs no disk.
void EcrireArchiveCreuse(const std::string& AChemin, const std::string& AEntree, uint32_t AOctets);

// The folder of that name below the test process's folder, created when missing.
std::string SousDossierEssai(const std::string& ANom);
// A folder of the running test's own, "<suite>.<test>" (then "-ANom") under the process's
// folder, emptied first: the tests of one process share nothing, nor a test run again.
std::string DossierDuTestEnCours(const std::string& ANom = {});
// A file of the tests' source tree (a reference file), by its path under tests/.
std::string CheminSourceEssai(const std::string& ARelatif);

// Runs the command with sh in the folder, its output appended to <folder>/commandes.log;
// false (with the command and the log in the message) when it fails.
::testing::AssertionResult ExecuterDans(const std::string& ADossier, const std::string& ACommande);
// Runs the script with python3 in the folder, where it is kept as script.py; as ExecuterDans.
::testing::AssertionResult ExecuterPython(const std::string& ADossier, const std::string& AScript);
// In ADossier: ac.pem, an authority of the test's own, and certificat.pem with its key cle.pem,
// a server certificate for 127.0.0.1 that it signed (RSA, two days); as ExecuterDans.
::testing::AssertionResult CertificatServeurLocal(const std::string& ADossier);
// Whether Info-ZIP's unzip finds the archive sound (unzip -t), run in its folder.
::testing::AssertionResult UnzipAccepte(const std::string& AArchive);

// The Windows form of a pipe name of the current test's own, \\.\pipe\Essai-<test> and the
// suffix: the tests of one process never share a pipe.
String NomTubeDuTest(const char* ASuffixe = "");

// The pid of a child that has ended and been waited for: no process has it, for as long as
// the system does not give it again.
pid_t PidTermine();

// The threads of this process, and their names joined by spaces (for failure messages).
size_t NombreThreads();
std::string NomsThreads();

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

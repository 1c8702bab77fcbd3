/*
 * Helpers that the tests build on: files and folders, shell commands, names taken from the running
 * test, the TZ variable, threads and a sparse zip archive. The command helpers go through
 * ExecuterDans, which keeps their output in the folder's log and puts that log in the failure
 * message. Functions that name something after the test ask GoogleTest for the current one, so
 * they must be called while a test runs.
 */
#include "tests/support/Outils.h"

#include "tests/support/Essais.h"
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace essais {

std::vector<uint8_t> Octets(std::string_view ATexte) {
    return std::vector<uint8_t>(ATexte.begin(), ATexte.end());
}

std::string LireFichier(const std::string& AChemin) {
    std::ifstream f(AChemin, std::ios::binary);
    std::ostringstream o;
    // A file that did not open gives no characters, so the result is "".
    o << f.rdbuf();
    return o.str();
}

void EcrireFichier(const std::string& AChemin, std::string_view AOctets) {
    const std::filesystem::path dossier = std::filesystem::path(AChemin).parent_path();
    // A bare file name has an empty parent path, and so no folder to create.
    if (!dossier.empty()) std::filesystem::create_directories(dossier);
    std::ofstream(AChemin, std::ios::binary | std::ios::trunc)
        .write(AOctets.data(), static_cast<std::streamsize>(AOctets.size()));
}

void EcrireFichier(const std::string& AChemin, const std::vector<uint8_t>& AOctets) {
    EcrireFichier(AChemin,
                  std::string_view(reinterpret_cast<const char*>(AOctets.data()), AOctets.size()));
}

std::string SousDossierEssai(const std::string& ANom) {
    const std::string dossier = DossierEssai() + "/" + ANom;
    std::filesystem::create_directories(dossier);
    return dossier;
}

std::string DossierDuTestEnCours(const std::string& ANom) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string nom = std::string(info->test_suite_name()) + "." + info->name();
    if (!ANom.empty()) nom += "-" + ANom;
    // A '/' left in would make nested folders: suite "Tailles/Zip", test "Lit/0" and ANom "b" give
    // "Tailles_Zip.Lit_0-b".
    for (char& c : nom)
        if (c == '/') c = '_'; // parameterised names
    const std::string dossier = DossierEssai() + "/" + nom;
    std::filesystem::remove_all(dossier);
    std::filesystem::create_directories(dossier);
    return dossier;
}

std::string CheminSourceEssai(const std::string& ARelatif) {
    return std::string(KT_DOSSIER_ESSAIS) + "/" + ARelatif;
}

::testing::AssertionResult ExecuterDans(const std::string& ADossier, const std::string& ACommande) {
    // The parentheses make the redirection cover the whole command, also a chain joined by &&. The
    // log is opened after the cd, hence in the folder.
    const std::string c = "cd '" + ADossier + "' && (" + ACommande + ") >>commandes.log 2>&1";
    if (std::system(c.c_str()) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ACommande << "\n"
                                         << LireFichier(ADossier + "/commandes.log");
}

::testing::AssertionResult ExecuterPython(const std::string& ADossier, const std::string& AScript) {
    EcrireFichier(ADossier + "/script.py", AScript);
    return ExecuterDans(ADossier, "/usr/bin/python3 script.py");
}

::testing::AssertionResult CertificatServeurLocal(const std::string& ADossier) {
    // The order matters: the authority signs itself first, then the server's key and request are
    // made, and the last command signs that request with the authority's key. The address goes in
    // subjectAltName, where TLS clients look for it.
    return ExecuterDans(
        ADossier,
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=AC-essai "
        "-keyout ac.key -out ac.pem 2>/dev/null && "
        "openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout cle.pem "
        "-out demande.csr 2>/dev/null && "
        "printf 'subjectAltName=IP:127.0.0.1\\nextendedKeyUsage=serverAuth\\n' > ext.cnf && "
        "openssl x509 -req -in demande.csr -CA ac.pem -CAkey ac.key -CAcreateserial "
        "-days 2 -extfile ext.cnf -out certificat.pem 2>/dev/null");
}

::testing::AssertionResult UnzipAccepte(const std::string& AArchive) {
    const std::filesystem::path chemin(AArchive);
    return ExecuterDans(chemin.parent_path().string(),
                        "/usr/bin/unzip -t '" + chemin.filename().string() + "'");
}

String NomTubeDuTest(const char* ASuffixe) {
    // A parameterised test's name has a '/', which no pipe name of the suite may have.
    std::string nom = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(nom.begin(), nom.end(), '/', '_');
    return u"\\\\.\\pipe\\Essai-" + plateforme::DeUtf8(nom) + plateforme::DeUtf8(ASuffixe);
}

pid_t PidTermine() {
    const pid_t pid = ::fork();
    // _exit skips the exit handlers and the stdio flush that the child has inherited from the test
    // process.
    if (pid == 0) ::_exit(0);
    // Until it is waited for, an ended child stays a zombie and keeps its pid.
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    return pid;
}

void EssaiAvecFuseau::DefinirFuseau(const char* AFuseau) {
    setenv("TZ", AFuseau, 1);
    tzset();
}

// FAncien is read when the fixture is built, before the test body can change TZ. A variable that
// was not set is removed again, which differs from setting it to "".
void EssaiAvecFuseau::TearDown() {
    if (FAncien)
        setenv("TZ", FAncien->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

std::optional<std::string> EssaiAvecFuseau::Lire() {
    const char* valeur = std::getenv("TZ");
    return valeur ? std::optional<std::string>(valeur) : std::nullopt;
}

size_t NombreThreads() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

std::string NomsThreads() {
    std::string noms;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream f(e.path() / "comm");
        std::string nom;
        std::getline(f, nom);
        noms += nom + " ";
    }
    return noms;
}

// Builds the local header, the central directory and the end record in memory, and writes them
// around a gap of AOctets bytes that stands for the entry's data.
void EcrireArchiveCreuse(const std::string& AChemin, const std::string& AEntree, uint32_t AOctets) {
    const std::vector<unsigned char> zeros(1u << 20, 0);
    uLong crc = crc32(0, nullptr, 0);
    // The checksum has to cover the zeros although they are never written. It goes by blocks of 1
    // MiB: 2.5 MiB take two full blocks and one of 524288 bytes.
    for (uint32_t fait = 0; fait < AOctets;) {
        const uint32_t n = std::min<uint32_t>(AOctets - fait, static_cast<uint32_t>(zeros.size()));
        crc = crc32(crc, zeros.data(), n);
        fait += n;
    }
    // Lowest byte first, as zip wants it: 0x04034b50 on 4 bytes gives 50 4B 03 04, "PK" and then
    // 3, 4.
    const auto mot = [](std::string& ASortie, uint32_t AValeur, int AOctetsMot) {
        for (int i = 0; i < AOctetsMot; ++i)
            ASortie.push_back(static_cast<char>((AValeur >> (8 * i)) & 0xFF));
    };
    // The run of fields that both headers share. The central one has a further version field
    // before it, so that one is written separately.
    const auto commun = [&](std::string& ASortie) { // version to method, times, sizes, name
        mot(ASortie, 20, 2);
        mot(ASortie, 0, 2);
        mot(ASortie, 0, 2); // stored
        mot(ASortie, 0, 2);
        mot(ASortie, 0x21, 2); // 1 January 1980
        mot(ASortie, static_cast<uint32_t>(crc), 4);
        mot(ASortie, AOctets, 4);
        mot(ASortie, AOctets, 4);
        mot(ASortie, static_cast<uint32_t>(AEntree.size()), 2);
        mot(ASortie, 0, 2);
    };
    std::string local;
    mot(local, 0x04034b50, 4);
    commun(local);
    local += AEntree;
    std::string central;
    mot(central, 0x02014b50, 4);
    mot(central, 20, 2);
    commun(central);
    mot(central, 0, 2);
    mot(central, 0, 2);
    mot(central, 0, 2);
    mot(central, 0, 4);
    mot(central, 0, 4); // the local header's offset
    central += AEntree;
    // With the entry "a" and 1000 octets, the local header takes 30 + 1 bytes and the directory
    // starts at 1031. The sum has to fit in the 32 bits of the end record's field.
    const uint32_t debutCentral = static_cast<uint32_t>(local.size()) + AOctets;
    // Taken before the end record is appended to the same string, since the size it declares
    // excludes the record itself.
    const uint32_t tailleCentral = static_cast<uint32_t>(central.size());
    mot(central, 0x06054b50, 4);
    mot(central, 0, 2);
    mot(central, 0, 2);
    mot(central, 1, 2);
    mot(central, 1, 2);
    mot(central, tailleCentral, 4);
    mot(central, debutCentral, 4);
    mot(central, 0, 2);
    std::ofstream f(AChemin, std::ios::binary | std::ios::trunc);
    f.write(local.data(), static_cast<std::streamsize>(local.size()));
    // Writing past the end leaves a gap that reads back as zeros, which is the data the checksum
    // was computed for.
    f.seekp(debutCentral);
    f.write(central.data(), static_cast<std::streamsize>(central.size()));
}

} // namespace essais

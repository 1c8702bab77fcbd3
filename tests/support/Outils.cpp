#include "tests/support/Outils.h"

#include "tests/support/Essais.h"
#include <sys/wait.h>
#include <unistd.h>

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
    o << f.rdbuf();
    return o.str();
}

void EcrireFichier(const std::string& AChemin, std::string_view AOctets) {
    const std::filesystem::path dossier = std::filesystem::path(AChemin).parent_path();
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

::testing::AssertionResult ExecuterDans(const std::string& ADossier, const std::string& ACommande) {
    const std::string c = "cd '" + ADossier + "' && (" + ACommande + ") >>commandes.log 2>&1";
    if (std::system(c.c_str()) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ACommande << "\n"
                                         << LireFichier(ADossier + "/commandes.log");
}

::testing::AssertionResult ExecuterPython(const std::string& ADossier, const std::string& AScript) {
    EcrireFichier(ADossier + "/script.py", AScript);
    return ExecuterDans(ADossier, "/usr/bin/python3 script.py");
}

::testing::AssertionResult UnzipAccepte(const std::string& AArchive) {
    const std::filesystem::path chemin(AArchive);
    return ExecuterDans(chemin.parent_path().string(),
                        "/usr/bin/unzip -t '" + chemin.filename().string() + "'");
}

String NomTubeDuTest(const char* ASuffixe) {
    return u"\\\\.\\pipe\\Essai-" +
           plateforme::DeUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
           plateforme::DeUtf8(ASuffixe);
}

pid_t PidTermine() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    return pid;
}

void EssaiAvecFuseau::DefinirFuseau(const char* AFuseau) {
    setenv("TZ", AFuseau, 1);
    tzset();
}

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

} // namespace essais

#include "tests/support/Outils.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace essais {

std::string LireFichier(const std::string& AChemin) {
    std::ifstream f(AChemin, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

::testing::AssertionResult ExecuterDans(const std::string& ADossier, const std::string& ACommande) {
    const std::string c = "cd '" + ADossier + "' && (" + ACommande + ") >>commandes.log 2>&1";
    if (std::system(c.c_str()) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ACommande << "\n"
                                         << LireFichier(ADossier + "/commandes.log");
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

} // namespace essais

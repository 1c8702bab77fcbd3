#include "platform/system/ProcessusCourant.h"

#include "platform/system/SectionVersion.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <string>

#include <unistd.h>

namespace plateforme {

namespace {

std::atomic<int32_t> gCodeSortie{0};

std::mutex& VerrouIdentifiant() {
    static std::mutex verrou;
    return verrou;
}

String& IdentifiantProcessus() {
    static String* const identifiant = new String; // read until the very end
    return *identifiant;
}

// The shell's own check: a text too long is refused and nothing changes.
bool EssayerDefinirIdentifiant(const String& AIdentifiant) {
    if (AIdentifiant.size() > kLongueurMaxIdentifiantApplication) return false;
    std::lock_guard verrou(VerrouIdentifiant());
    IdentifiantProcessus() = AIdentifiant;
    return true;
}

} // namespace

int32_t CodeSortieProcessus() noexcept {
    return gCodeSortie.load();
}

void DefinirCodeSortieProcessus(int32_t ACode) noexcept {
    gCodeSortie.store(ACode);
}

namespace {

bool EcrireLigne(int ADescripteur, const String& ALigne) {
    std::string octets = EnUtf8(ALigne);
    octets.push_back('\n');
    size_t ecrits = 0;
    while (ecrits < octets.size()) {
        const ssize_t n = ::write(ADescripteur, octets.data() + ecrits, octets.size() - ecrits);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        ecrits += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool EcrireLigneSortieStandard(const String& ALigne) {
    return EcrireLigne(STDOUT_FILENO, ALigne);
}

bool EcrireLigneSortieErreur(const String& ALigne) {
    return EcrireLigne(STDERR_FILENO, ALigne);
}

String CalculerAppUserModelID() {
    // No folder of this platform stands for another (no Program Files known folder): the
    // path itself identifies the installation.
    return CheminExecutable();
}

String LireAppUserModelIDProcessus() {
    std::lock_guard verrou(VerrouIdentifiant());
    return IdentifiantProcessus();
}

void EcrireAppUserModelIDProcessus(const String& AIdentifiant) {
    if (EssayerDefinirIdentifiant(AIdentifiant)) return;
    // Both ends are kept: the start names the maker's folder, the end the program.
    EssayerDefinirIdentifiant(AIdentifiant.substr(0, 63) +
                              AIdentifiant.substr(AIdentifiant.size() - 64));
}

} // namespace plateforme

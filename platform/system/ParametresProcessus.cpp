/*
 * Serves the command line from a list read at the first need and kept, or from a replacement that
 * hides it until it is withdrawn. Everything sits in one state object behind a mutex, which each
 * public function takes before touching the lists.
 */
#include "platform/system/ParametresProcessus.h"

#include "platform/system/SectionVersion.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>

namespace plateforme {

namespace {

// The program's path, then the parameters.
std::vector<String> LireLigneDeCommande() {
    std::ifstream f("/proc/self/cmdline", std::ios::binary);
    const std::string contenu((std::istreambuf_iterator<char>(f)),
                              std::istreambuf_iterator<char>());
    std::vector<String> mots;
    size_t debut = 0;
    // Each argument ends with a zero byte, so "a\0\0b\0" gives "a", "" and "b": empty parameters
    // keep their place, and the last terminator adds none.
    while (debut < contenu.size()) {
        size_t fin = contenu.find('\0', debut);
        if (fin == std::string::npos) fin = contenu.size();
        mots.push_back(DeUtf8(std::string_view(contenu).substr(debut, fin - debut)));
        debut = fin + 1;
    }
    // The run time gives the executable's full path, not argv[0], which may be relative.
    if (mots.empty()) mots.emplace_back();
    mots[0] = CheminExecutable();
    return mots;
}

struct TEtat {
    std::mutex Verrou;
    std::optional<std::vector<String>> Reels;
    std::optional<std::vector<String>> Remplacants;

    // The caller must hold Verrou and finish with the reference before releasing it, as a
    // replacement may free the list.
    const std::vector<String>& Parametres() {
        if (Remplacants) return *Remplacants;
        if (!Reels) Reels = LireLigneDeCommande();
        return *Reels;
    }
};

TEtat& Etat() {
    static TEtat etat;
    return etat;
}

} // namespace

int32_t ParamCount() {
    TEtat& e = Etat();
    std::lock_guard verrou(e.Verrou);
    const size_t n = e.Parametres().size();
    // An empty replacement counts as 0, not -1.
    return n == 0 ? 0 : static_cast<int32_t>(n - 1);
}

String ParamStr(int32_t AIndex) {
    TEtat& e = Etat();
    std::lock_guard verrou(e.Verrou);
    const std::vector<String>& p = e.Parametres();
    if (AIndex < 0 || static_cast<size_t>(AIndex) >= p.size()) return String();
    return p[static_cast<size_t>(AIndex)];
}

void RemplacerParametres(std::vector<String> AParametres) {
    TEtat& e = Etat();
    std::lock_guard verrou(e.Verrou);
    e.Remplacants = std::move(AParametres);
}

void RetablirParametres() {
    TEtat& e = Etat();
    std::lock_guard verrou(e.Verrou);
    e.Remplacants.reset();
}

} // namespace plateforme

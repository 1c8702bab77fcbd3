#include "platform/system/ScriptsConfigProxy.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include <pacparser.h>

namespace plateforme {

namespace {

std::mutex gVerrouMoteur;
std::string* gErreurs = nullptr; // the current evaluation's, under the lock

// The engine writes its errors through this printer instead of the error output.
int NoterErreur(const char* AFormat, va_list AArguments) {
    char tampon[1024];
    const int n = std::vsnprintf(tampon, sizeof tampon, AFormat, AArguments);
    if (gErreurs != nullptr && n > 0) gErreurs->append(tampon);
    return n;
}

} // namespace

bool EvaluerScriptConfigProxy(const std::string& AScript, const std::string& AUrl,
                              const std::string& AHote, std::string& AReponse,
                              std::string& AErreur) {
    std::lock_guard<std::mutex> verrou(gVerrouMoteur);
    std::string erreurs;
    gErreurs = &erreurs;
    pacparser_set_error_printer(NoterErreur);
    bool ok = false;
    AReponse.clear();
    if (pacparser_init() != 0) {
        if (pacparser_parse_pac_string(AScript.c_str()) != 0) {
            // The answer is the engine's, valid until its clean-up.
            const char* reponse = pacparser_find_proxy(AUrl.c_str(), AHote.c_str());
            if (reponse != nullptr) {
                AReponse = reponse;
                ok = true;
            }
        }
        pacparser_cleanup();
    }
    gErreurs = nullptr;
    if (!ok) {
        while (!erreurs.empty() && (erreurs.back() == '\n' || erreurs.back() == '\r'))
            erreurs.pop_back();
        AErreur = erreurs;
    }
    return ok;
}

} // namespace plateforme

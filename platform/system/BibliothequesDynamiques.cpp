/*
 * Wraps the dynamic loader: a library is loaded, its entry points are looked up by name, and it is
 * released, while two look-ups go from an address back to its file. Failures come back as null,
 * false or an empty text. No state is kept here, so the caller pairs each load with one release.
 */
#include "platform/system/BibliothequesDynamiques.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace plateforme {

bool FichierRegulierExiste(const std::string& AChemin) {
    struct stat s {};
    return ::stat(AChemin.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

THandleBibliotheque ChargerBibliotheque(const std::string& ACheminAbsolu) {
    if (ACheminAbsolu.empty() || ACheminAbsolu[0] != '/' || !FichierRegulierExiste(ACheminAbsolu))
        return nullptr;
    // RTLD_NOW makes an unresolved function fail here rather than at its first call.
    void* bibliotheque = dlopen(ACheminAbsolu.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (bibliotheque == nullptr) dlerror(); // clears the message
    return bibliotheque;
}

void* AdresseProcedure(THandleBibliotheque ABibliotheque, const std::string& ANom) {
    if (ABibliotheque == nullptr) return nullptr;
    // Clears any older message, so the one read after dlsym can only be its own.
    dlerror();
    void* adresse = dlsym(ABibliotheque, ANom.c_str());
    return dlerror() == nullptr ? adresse : nullptr;
}

void LibererBibliotheque(THandleBibliotheque ABibliotheque) {
    if (ABibliotheque != nullptr) dlclose(ABibliotheque);
}

std::string FichierContenant(const void* AAdresse) {
    Dl_info info{};
    if (dladdr(AAdresse, &info) == 0 || info.dli_fname == nullptr || info.dli_fname[0] != '/')
        return std::string();
    return info.dli_fname;
}

bool ModuleContenant(const void* AAdresse, std::string& AFichier, const void*& ABase) {
    AFichier.clear();
    ABase = nullptr;
    Dl_info info{};
    if (dladdr(AAdresse, &info) == 0 || info.dli_fname == nullptr || info.dli_fname[0] == 0)
        return false;
    AFichier = info.dli_fname;
    ABase = info.dli_fbase;
    return true;
}

} // namespace plateforme

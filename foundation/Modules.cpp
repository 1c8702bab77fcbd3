#include "foundation/Modules.h"

#include "foundation/containers/GenericsEnsemble.h"
#include "foundation/containers/GenericsListe.h"
#include "foundation/objects/ObjetInterfacable.h"

namespace {

// Runs last among the foundation's units at exit: the late finalisation of static
// singletons comes after the program's own unit finalisations.
void FinaliserObjetInterfacable() {
    TClasseFinalisable::FinaliserTout(cfFinalisationTardive);
    TClasseFinalisable::LibererListes();
}

constexpr plateforme::TModule kModules[] = {
    {"ObjetInterfacable", nullptr, &FinaliserObjetInterfacable},
    {"Generics.Liste", &GenericsListe::Initialiser, nullptr},
    {"Generics.Ensemble", &GenericsEnsemble::Initialiser, nullptr},
};

} // namespace

std::span<const plateforme::TModule> ModulesFoundation() {
    return kModules;
}

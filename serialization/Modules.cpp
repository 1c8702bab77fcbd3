#include "serialization/Modules.h"

#include "serialization/formats/Erreur.h"
#include "serialization/formats/ExceptionSerialisable.h"
#include "serialization/formats/NetException.h"
#include "serialization/formats/ObjetSerialisable.h"
#include "serialization/options/OptionsWrapper.h"

namespace {
constexpr plateforme::TModule kModules[] = {
    {"ObjetSerialisable", &ObjetSerialisable::Initialiser, nullptr},
    {"ExceptionSerialisable", &ExceptionSerialisable::Initialiser, nullptr},
    {"Erreur", &Erreur::Initialiser, nullptr},
    {"NetException", &NetException::Initialiser, nullptr},
    {"OptionsWrapper", &OptionsWrapper::Initialiser, &OptionsWrapper::Finaliser},
};
} // namespace

std::span<const plateforme::TModule> ModulesSerialization() {
    return kModules;
}

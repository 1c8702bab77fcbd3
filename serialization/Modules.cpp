#include "serialization/Modules.h"

#include "serialization/formats/Erreur.h"
#include "serialization/formats/ExceptionSerialisable.h"
#include "serialization/formats/NetException.h"
#include "serialization/formats/ObjetSerialisable.h"

namespace {
constexpr plateforme::TModule kModules[] = {
    {"ObjetSerialisable", &ObjetSerialisable::Initialiser, nullptr},
    {"ExceptionSerialisable", &ExceptionSerialisable::Initialiser, nullptr},
    {"Erreur", &Erreur::Initialiser, nullptr},
    {"NetException", &NetException::Initialiser, nullptr},
};
} // namespace

std::span<const plateforme::TModule> ModulesSerialization() {
    return kModules;
}

#include "communication/Modules.h"

namespace {
constexpr plateforme::TModule kModules[] = {
    {"Communication", nullptr, nullptr},
};
} // namespace

std::span<const plateforme::TModule> ModulesCommunication() {
    return kModules;
}

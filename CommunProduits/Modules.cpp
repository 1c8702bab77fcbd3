#include "CommunProduits/Modules.h"

namespace {
constexpr plateforme::TModule kModules[] = {
    {"CommunProduits", nullptr, nullptr},
};
} // namespace

std::span<const plateforme::TModule> ModulesCommunProduits() {
    return kModules;
}

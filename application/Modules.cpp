#include "application/Modules.h"

#include "application/ChangementDeLangue.h"

namespace {
constexpr plateforme::TModule kModules[] = {
    {"ApplicationKorva", nullptr, nullptr},
    {"ChangementDeLangue", &ChangementDeLangue::InstallerLiens, &ChangementDeLangue::Liberer},
};
} // namespace

std::span<const plateforme::TModule> ModulesApplication() {
    return kModules;
}

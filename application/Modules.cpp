#include "application/Modules.h"

#include "application/ChangementDeLangue.h"
#include "application/InstanciateursCommunsApplicationsServeurHttpVellary.h"

namespace {
constexpr plateforme::TModule kModules[] = {
    {"ApplicationKorva", nullptr, nullptr},
    {"ChangementDeLangue", &ChangementDeLangue::InstallerLiens, &ChangementDeLangue::Liberer},
    {"InstanciateursCommunsApplicationsServeurHttpVellary",
     &InstanciateursCommunsApplicationsServeurHttpVellary::InitialiserOptionsFamille, nullptr},
};
} // namespace

std::span<const plateforme::TModule> ModulesApplication() {
    return kModules;
}

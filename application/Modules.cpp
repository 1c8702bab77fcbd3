#include "application/Modules.h"

#include "application/ChangementDeLangue.h"
#include "application/HooksTraduction.h"
#include "application/InstanciateursCommunsApplicationsServeurHttpVellary.h"

namespace {
constexpr plateforme::TModule kModules[] = {
    {"ApplicationKorva", nullptr, nullptr},
    {"ChangementDeLangue", &ChangementDeLangue::InstallerLiens, &ChangementDeLangue::Liberer},
    {"InstanciateursCommunsApplicationsServeurHttpVellary",
     &InstanciateursCommunsApplicationsServeurHttpVellary::InitialiserOptionsFamille, nullptr},
    // Installed by the program's entry for every mode, and by the graphical application's
    // start (its start check needs the language module, which most tests do not have); taken
    // away at the end.
    {"HooksTraduction", nullptr, &HooksTraduction::Desinstaller},
};
} // namespace

std::span<const plateforme::TModule> ModulesApplication() {
    return kModules;
}

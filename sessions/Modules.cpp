#include "sessions/Modules.h"

namespace {
constexpr plateforme::TModule kModules[] = {
    {"Sessions", nullptr, nullptr},
};
} // namespace

std::span<const plateforme::TModule> ModulesSessions() {
    return kModules;
}

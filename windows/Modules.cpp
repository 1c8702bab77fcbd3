#include "windows/Modules.h"

namespace {
constexpr plateforme::TModule kModules[] = {
    {"KtTickCount", nullptr, nullptr},
};
} // namespace

std::span<const plateforme::TModule> ModulesWindows() {
    return kModules;
}

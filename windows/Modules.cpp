#include "windows/Modules.h"

#include "windows/KtTessFontCodes.h"

namespace {
constexpr plateforme::TModule kModules[] = {
    {"KtTessFontCodes", &KtTessFontCodes::Initialiser, nullptr},
};
} // namespace

std::span<const plateforme::TModule> ModulesWindows() {
    return kModules;
}

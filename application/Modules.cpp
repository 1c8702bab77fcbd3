#include "application/Modules.h"

namespace {
constexpr plateforme::TModule kModules[] = {
    {"ApplicationKorva", nullptr, nullptr},
};
} // namespace

std::span<const plateforme::TModule> ModulesApplication() {
    return kModules;
}

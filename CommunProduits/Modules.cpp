#include "CommunProduits/Modules.h"

#include "CommunProduits/Affichage/base/KtJeuxCouleurs.h"
#include "CommunProduits/Affichage/base/KtJeuxCouleursContrastes.h"

namespace {
constexpr plateforme::TModule kModules[] = {
    {"CommunProduits", nullptr, nullptr},
    {"KtJeuxCouleurs", &KtJeuxCouleurs::Initialiser, nullptr},
    {"KtJeuxCouleursContrastes", &KtJeuxCouleursContrastes::Initialiser, nullptr},
};
} // namespace

std::span<const plateforme::TModule> ModulesCommunProduits() {
    return kModules;
}

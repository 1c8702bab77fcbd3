#pragma once
// The image cache that windows take their pictures from, for the test grounds that open
// windows: made and registered when no other ground has one, unregistered by the ground that
// made it.

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "CommunProduits/Affichage/base/ImplGestionCacheImages.h"
#include "foundation/objects/DictionnaireExtensions.h"

namespace essais {

// The cache made here, for RetirerCacheImages; null when one was already registered.
inline Ref<IGestionCacheImages> InstallerCacheImages() {
    if (TSingletonDictionnaireExtensions::Connait(GuidDeTypeInterface<IGestionCacheImages>()))
        return {};
    Ref<IGestionCacheImages> cache(Creer<TGestionCacheImages>(false, false));
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {GuidDeTypeInterface<IGestionCacheImages>()}, cache.Get());
    return cache;
}

// Unregisters ACache when InstallerCacheImages made it, and forgets it.
inline void RetirerCacheImages(Ref<IGestionCacheImages>& ACache) {
    if (!ACache) return;
    TSingletonDictionnaireExtensions::SupprimerExtension(
        GuidDeTypeInterface<IGestionCacheImages>());
    ACache = nullptr;
}

} // namespace essais

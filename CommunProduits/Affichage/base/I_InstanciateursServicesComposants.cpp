/*
 * Holds one process-wide reference to the service factories, read and replaced through the two
 * public functions.
 */
#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"

namespace I_InstanciateursServicesComposants {

namespace {

Ref<IInstanciateursServicesComposants>& Reference() {
    // Built on first call, so it does not depend on static initialisation order.
    static Ref<IInstanciateursServicesComposants> reference;
    return reference;
}

} // namespace

Ref<IInstanciateursServicesComposants> InstanciateursServicesComposants() {
    return Reference();
}

void DefinirInstanciateursServicesComposants(
    const Ref<IInstanciateursServicesComposants>& AValeur) {
    Reference() = AValeur;
}

} // namespace I_InstanciateursServicesComposants

/*
 * Keeps one process-wide reference to the list-service factories, which free functions read and
 * replace.
 */
#include "lists/grid/I_InstanciateursServicesListe.h"

#include "CommunProduits/Affichage/base/I_InstanciateursServicesComposants.h"

namespace I_InstanciateursServicesListe {

namespace {

// The local static is built at the first call, so the reference exists even for a caller running
// during static initialization.
Ref<IInstanciateursServicesListe>& Reference() {
    static Ref<IInstanciateursServicesListe> reference;
    return reference;
}

} // namespace

Ref<IInstanciateursServicesListe> InstanciateursServicesListe() {
    return Reference();
}

void DefinirInstanciateursServicesListe(const Ref<IInstanciateursServicesListe>& AValeur) {
    Reference() = AValeur;
}

Ref<IInstanciateursServicesListe> InstanciateursServicesListeOfferts() {
    if (!I_InstanciateursServicesComposants::InstanciateursServicesComposants()) return nullptr;
    return Reference();
}

} // namespace I_InstanciateursServicesListe

/*
 * Keeps one replaceable factory for the inspector and calls it on request.
 */
#include "CommunProduits/Application/I_InstanciateurFicheEspionStructureF11.h"

#include <utility>

namespace I_InstanciateurFicheEspionStructureF11 {

namespace {
TFabrique& Fabrique() {
    // Built on first use, so registration works even during static initialisation.
    static TFabrique fabrique;
    return fabrique;
}
} // namespace

void DefinirFabrique(TFabrique AFabrique) {
    Fabrique() = std::move(AFabrique);
}

Ref<IInstanciateurFicheEspionStructureF11> CreerInstanciateur() {
    // Tested first because calling an empty std::function throws.
    return Fabrique() ? Fabrique()() : Ref<IInstanciateurFicheEspionStructureF11>();
}

} // namespace I_InstanciateurFicheEspionStructureF11

#pragma once
// The component-services holder of the programs that carry the developer windows: the
// toolkit's holder, which cannot name this floor, with the source memo's and the tree
// debugger's factories added. The application setup sets this one.

#include "CommunProduits/Application/InstanciateursServicesComposants.h"

class TInstanciateursServicesDebug : public TInstanciateursServicesComposants {
    KT_CLASSE(TInstanciateursServicesDebug, TInstanciateursServicesComposants)
public:
    // Freed with its last reference.
    TInstanciateursServicesDebug() = default;

    Ref<IInstanciateurMemoDebugger> GetInstanciateurMemoDebugger() override;
    Ref<IInstanciateurTVDebugger> GetInstanciateurTVDebugger() override;
};

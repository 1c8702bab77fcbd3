/*
 * Supplies the factories of the developer windows. Each getter builds a new factory on every call
 * and keeps none, so two calls give two distinct objects.
 */
#include "debug/InstanciateursServicesDebug.h"

#include "debug/InstanciateurMemoDebugger.h"
#include "debug/KtHtmlDebugger.h"

KT_DEFINIR_CLASSE(TInstanciateursServicesDebug, TInstanciateursServicesComposants)

Ref<IInstanciateurMemoDebugger> TInstanciateursServicesDebug::GetInstanciateurMemoDebugger() {
    return Ref<IInstanciateurMemoDebugger>(Creer<TInstanciateurMemoDebugger>());
}

Ref<IInstanciateurTVDebugger> TInstanciateursServicesDebug::GetInstanciateurTVDebugger() {
    return Ref<IInstanciateurTVDebugger>(Creer<TInstanciateurTVDebugger>());
}

/*
 * Creates a source memo for the given owner and hands it out through its interface, so callers
 * never name the concrete class.
 */
#include "debug/InstanciateurMemoDebugger.h"

#include "debug/KtHTMLMemoDebug.h"

KT_DEFINIR_CLASSE(TInstanciateurMemoDebugger, TObjetInterfacable, IInstanciateurMemoDebugger)

TInstanciateurMemoDebugger::TInstanciateurMemoDebugger() : TObjetInterfacable(true) {}

Ref<IHTMLMemoDebug> TInstanciateurMemoDebugger::Instancier(TComponent* AOwner) {
    return static_cast<IHTMLMemoDebug*>(Creer<TKtHTMLMemoDebug>(AOwner));
}

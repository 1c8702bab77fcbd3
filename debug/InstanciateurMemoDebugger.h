#pragma once
// The source-memo factory the component-services holder hands out, so that the HTML viewer
// reaches the memo without including its unit.

#include "CommunProduits/Affichage/html/I_KtHtmlDebugger.h"
#include "foundation/objects/ObjetInterfacable.h"

class TInstanciateurMemoDebugger : public TObjetInterfacable,
                                   public virtual IInstanciateurMemoDebugger {
    KT_CLASSE(TInstanciateurMemoDebugger, TObjetInterfacable)
public:
    // Freed with its last reference.
    TInstanciateurMemoDebugger();

    // A new source memo owned (and freed) by AOwner.
    Ref<IHTMLMemoDebug> Instancier(TComponent* AOwner) override;
};

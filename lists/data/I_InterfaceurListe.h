#pragma once
// The interfaces through which a grid, its display table and its drawn controls meet. Their
// operations come with the classes that implement them; the selection managers' two are here.

#include "foundation/containers/GenericsEnsemble.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/TypesBase.h"

// The link between a grid and its display table.
class IInterfaceurListe : public virtual IInterface {
    KT_INTERFACE(IInterfaceurListe, "{8BD3F39C-2CE9-4328-ACB5-D2FEF0A30E02}")
};

// The grid's manager of drawn controls.
class IDrawControlManager : public virtual IInterface {
    KT_INTERFACE(IDrawControlManager, "{8A359B96-55B7-437C-A25D-4A513AE6C697}")
};

// The selection of a grid as its display table sees it.
class ISelectionManagerListe : public virtual IInterface {
    KT_INTERFACE(ISelectionManagerListe, "{05BF2379-A0B4-408B-8652-9782DBBFEEA4}")
public:
    // Adds the lines to the grid's selection.
    virtual void AjouterLignesSelection(const TypeEnsemble<Cardinal>& ALignes) = 0;
    // The lines the grid holds selected.
    virtual TypeEnsemble<Cardinal> GetLignesSelection() = 0;
};

#pragma once
// The table-viewer factory that the list-service holder hands to the lists: it opens the
// overview window on the Xi table behind a list's interfacer, or says why it cannot.

#include "foundation/objects/ObjetInterfacable.h"
#include "lists/grid/I_VisualisateurTableAffXi.h"

class TInstanciateurVisualisateurTableAffXi : public TObjetInterfacable,
                                              public virtual IInstanciateurVisuTableAff {
    KT_CLASSE(TInstanciateurVisualisateurTableAffXi, TObjetInterfacable)
public:
    TInstanciateurVisualisateurTableAffXi() : TObjetInterfacable(true) {}

    // The window owned by AControle's form (the main form without one), at APosition. An
    // interfacer missing, without its table or whose table is gone: an information box and
    // no window. A modal window has closed when this returns: no window either.
    Ref<IKtForm> CreerFicheVisualisation(TControl* AControle, const TPoint& APosition,
                                         IInterfaceurListe* AInterfaceur,
                                         IHandlerEventFicheVisuTableAff* AGestionnaire,
                                         TKtSkinData* ASkin, bool ANonModal) override;
};

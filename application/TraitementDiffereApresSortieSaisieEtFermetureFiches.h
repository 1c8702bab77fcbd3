#pragma once
// A deferred treatment that runs only once no other window stays open and no input is in
// progress: from its creation, and each time it is asked, it closes the other windows and
// abandons the input; it waits while that still found something to do. Descendants do the
// work in Executer.

#include "application/I_GestionTraitementDiffere.h"

class TComponent;

class TTraitementDiffereApresSortieSaisieEtFermetureFiches : public TTraitementDiffere {
    KT_CLASSE(TTraitementDiffereApresSortieSaisieEtFermetureFiches, TTraitementDiffere)
public:
    // Without a control nothing is closed and the treatment is ready at once.
    explicit TTraitementDiffereApresSortieSaisieEtFermetureFiches(TComponent* AControle,
                                                                  String ANom = String());

    int32_t EtatExecution(bool ATermine) override;

protected:
    TComponent* FControle; // not owned
};

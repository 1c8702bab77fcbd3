#include "application/TraitementDiffereApresSortieSaisieEtFermetureFiches.h"

#include "application/GestionSaisies.h"

#include <utility>

KT_DEFINIR_CLASSE(TTraitementDiffereApresSortieSaisieEtFermetureFiches, TTraitementDiffere)

TTraitementDiffereApresSortieSaisieEtFermetureFiches::
    TTraitementDiffereApresSortieSaisieEtFermetureFiches(TComponent* AControle, String ANom)
    : TTraitementDiffere(std::move(ANom)), FControle(AControle) {
    if (FControle) Fiche::FermerFichesEtSortirSaisie(FControle);
}

int32_t TTraitementDiffereApresSortieSaisieEtFermetureFiches::EtatExecution(bool ATermine) {
    if (ATermine) return eeAbandonner;
    if (FControle && Fiche::FermerFichesEtSortirSaisie(FControle)) return eePasEncore;
    return eeExecuter;
}

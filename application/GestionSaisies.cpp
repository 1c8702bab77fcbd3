#include "application/GestionSaisies.h"

#include "platform/vcl/Application.h"

namespace {
TRoutinesGestionSaisies gRoutines;
} // namespace

void GestionSaisies::Enregistrer(const TRoutinesGestionSaisies& ARoutines) {
    gRoutines = ARoutines;
}

TRoutinesGestionSaisies GestionSaisies::Routines() {
    return gRoutines;
}

bool TSingletonGestionSaisies::EstEnSaisie() {
    return gRoutines.EstEnSaisie ? gRoutines.EstEnSaisie() : false;
}

bool TSingletonGestionSaisies::SortirSiEnSaisie(bool AAbandonner) {
    return gRoutines.SortirSiEnSaisie ? gRoutines.SortirSiEnSaisie(AAbandonner) : false;
}

bool Fiche::FermerFichesEtSortirSaisie(TComponent* AControle) {
    if (gRoutines.FermerFichesEtSortirSaisie)
        return gRoutines.FermerFichesEtSortirSaisie(AControle);
    // Without the toolkit no window can be closed from here: an open modal window counts
    // as one still to close.
    const bool fenetreModale = Application && Application->ModalLevel() > 0;
    const bool saisieQuittee = TSingletonGestionSaisies::SortirSiEnSaisie(true);
    return fenetreModale || saisieQuittee;
}

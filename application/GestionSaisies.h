#pragma once
// The toolkit's input manager and window closing, as the application framework reaches
// them. The toolkit sits on a floor above this one: its module hands its routines in here.
// Until then no input is ever in progress and no window is closed; the closing routine then
// only reports the modal windows still open, which the caller must wait for.

#include <functional>

class TComponent;

struct TRoutinesGestionSaisies {
    // Whether an in-place input is in progress.
    std::function<bool()> EstEnSaisie;
    // Leaves the input in progress (abandoned or validated); True when one was left.
    std::function<bool(bool AAbandonner)> SortirSiEnSaisie;
    // Ends the menus, cancels the hint, closes the visible windows other than the form of
    // the control and the main form, then abandons the input in progress; True when a
    // window had to be closed or an input was left.
    std::function<bool(TComponent* AControle)> FermerFichesEtSortirSaisie;
};

namespace GestionSaisies {
// A routine left empty keeps its default. Registering empty routines restores them all.
void Enregistrer(const TRoutinesGestionSaisies& ARoutines);
} // namespace GestionSaisies

class TSingletonGestionSaisies {
public:
    TSingletonGestionSaisies() = delete;
    static bool EstEnSaisie();
    static bool SortirSiEnSaisie(bool AAbandonner);
};

namespace Fiche {
bool FermerFichesEtSortirSaisie(TComponent* AControle);
} // namespace Fiche

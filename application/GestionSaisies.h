#pragma once
// The input in progress and the closing of the open windows, as the application framework
// reaches them. The toolkit sits on a floor above this one: its input unit defines the
// class's other operations and, when it starts, hands its routines in here. Until then no
// input is ever in progress and no window is closed; the closing routine then only reports
// the modal windows still open, which the caller must wait for.

#include "platform/rtl/Interfaces.h"

#include <cstdint>
#include <functional>

class TComponent;
class IControleDynamiqueSaisie;
// The state of the input in progress; the toolkit's input unit lists its values.
enum TEtatSaisie : uint8_t;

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
// The routines registered now (to put them back after a test changed them).
TRoutinesGestionSaisies Routines();
} // namespace GestionSaisies

// The one input in progress of the application; never instantiated. EstEnSaisie and
// SortirSiEnSaisie go through the registered routines, so that every floor can ask; the
// other operations belong to the toolkit and are defined by its input unit
// (CommunProduits/Affichage/controls/I_Saisies), which only its callers include.
class TSingletonGestionSaisies {
public:
    TSingletonGestionSaisies() = delete;
    static bool EstEnSaisie();
    static bool SortirSiEnSaisie(bool AAbandonner);

    static void SetEtatSaisie(TEtatSaisie AEtat);
    // Registers (not null) or unregisters (null) the in-place field and installs or removes
    // the mouse hook that ends the input on a click outside it.
    static void AffecterControleDynamiqueSaisie(const Ref<IControleDynamiqueSaisie>& AControle);
    // True when a field is registered and shown.
    static bool TestEnSaisieParDefaut();
};

namespace Fiche {
bool FermerFichesEtSortirSaisie(TComponent* AControle);
} // namespace Fiche

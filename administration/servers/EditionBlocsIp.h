#pragma once
// The editable list of address blocks a screen keeps: the blocks, with the text shown for
// each ("192.168.1.0/24") and its hint (the range it covers). A block is added or changed
// through the address-range dialog (TFicheAjoutePlageIP); what it gives is merged into the
// list, sorted, with overlapping or touching ranges joined.

#include "communication/AdresseIp.h"
#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <functional>
#include <vector>

class TComponent;
class TFicheAjoutePlageIP;

struct TypeEditionBlocsIp {
    std::vector<TypeBlocIp> BlocsIp;
    int32_t NombreBlocsIp = 0;
    std::vector<String> NomsBlocsIp;
    std::vector<String> HintsBlocsIp;

    // The count, the texts and the hints again from BlocsIp.
    void ConstruireDonneesAffichage();
    // The dialog above AOwner for the block at AIndiceBloc (outside the blocks: a new one);
    // True when it was validated and the list changed.
    bool EditerBlocIp(TComponent* AOwner, int32_t AIndiceBloc);
    // For a valid index: the block, its text and its hint go.
    void SupprimerBlocIp(int32_t AIndiceBloc);

    // What validating the dialog does to the list: a designated block (0 <= AIndiceBloc <
    // NombreBlocsIp) is removed, the dialog's blocks are merged in, the texts rebuilt.
    void AppliquerSaisie(int32_t AIndiceBloc, const std::vector<TypeBlocIp>& ABlocs);

    // Tests stand in for the user here: called with the dialog once it is filled and before
    // it is shown; the modal result it gives replaces the showing.
    static inline std::function<int32_t(TFicheAjoutePlageIP&)> SimulerDialogue;
};
